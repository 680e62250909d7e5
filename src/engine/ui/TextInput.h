#pragma once
// A single line of typed text: UTF-8 throughout, with a caret, paste, an optional mask for passwords and a
// limit in characters. A click focuses it; a press elsewhere lets go of it.

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

#include <optional>
#include <string>

namespace gf {

class TextInput final : public Selectable, public EditHandler {
public:
    std::string text;
    /// Shown while empty.
    std::string placeholder;
    bool masked = false;
    std::string maskCharacter = "\xE2\x80\xA2"; // a bullet
    /// The most characters (code points) it takes; 0 for no limit.
    int characterLimit = 0;
    OperationName submit;
    /// Shows DisplayText(), always literally: players type what they like.
    Ref<Label> label;
    /// A thin bar, a child of the label's node, put at the caret and blinking while focused.
    Ref<RectTransform> caretBar;
    FIELDS_EXTEND(Selectable, text, placeholder, masked, maskCharacter, characterLimit, submit, label, caretBar)

    Signal<const std::string&> onChanged;
    Signal<const std::string&> onSubmit;

    const std::string& Text() const { return text; }
    /// Replaces the text (cut to the limit) and puts the caret at its end.
    void SetText(std::string_view utf8, bool notify = true);
    /// What is drawn: the text, masked when asked, or the placeholder when empty.
    std::string DisplayText() const;
    /// The caret, in characters from the start.
    int Caret() const { return caret; }
    bool Focused() const { return focused; }

    void OnPointerClick(const PointerEvent& e) override;
    void OnFocus() override;
    void OnBlur() override;
    void OnEdit(const EditInput& edit) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show();
    void Insert(std::string_view utf8);
    void Changed();
    void Scroll(Label& label, float caretX);

    int caret = 0;
    bool focused = false;
    double blinkFrom = 0;
    /// How far a line longer than the field has slid left, and where the label stood before any slide.
    float scroll = 0;
    std::optional<float> scrollBase;
};

} // namespace gf

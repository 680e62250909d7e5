#pragma once
// A single line of typed text: UTF-8 throughout, with a caret, paste, an optional mask for passwords and a
// limit in characters. A click focuses it; a press elsewhere lets go of it.

#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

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
    FIELDS_EXTEND(Selectable, text, placeholder, masked, maskCharacter, characterLimit, submit)

    Signal<const std::string&> onChanged;
    Signal<const std::string&> onSubmit;

    const std::string& Text() const { return text; }
    /// Replaces the text (cut to the limit) and puts the caret at its end.
    void SetText(std::string_view utf8, bool notify = true);
    /// What is drawn: the text, masked when asked, or the placeholder when empty.
    std::string DisplayText() const;
    /// The caret, in characters from the start.
    int Caret() const { return caret; }
    void SetCaret(int characters);
    bool Focused() const { return focused; }

    void OnPointerClick(const PointerEvent& e) override;
    void OnFocus() override;
    void OnBlur() override;
    void OnEdit(const EditInput& edit) override;

private:
    void Insert(std::string_view utf8);
    void Changed();

    int caret = 0;
    bool focused = false;
};

namespace Utf8 {
/// The number of code points; malformed bytes count one each.
int Length(std::string_view text);
/// The byte offset of the code point at this index (the end when past it).
size_t Offset(std::string_view text, int index);
/// Keeps well-formed code points only, dropping control characters (and newlines unless asked).
std::string Clean(std::string_view text, bool keepNewlines = false);
} // namespace Utf8

} // namespace gf

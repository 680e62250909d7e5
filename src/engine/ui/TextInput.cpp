/*
 * Edits one UTF-8 string and shows it through a label and a caret bar. Edits arrive at OnEdit
 * while the field holds focus, change the text and caret, and end in Changed, which redraws before
 * it tells listeners. The caret counts code points while the string is indexed in bytes, so
 * Utf8::Offset converts at each cut or insertion. LateUpdate then reads the label's layout to
 * place the bar and slide a long line.
 */
#include "engine/ui/TextInput.h"

#include "engine/content/Registry.h"
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace gf {
void TextInput::SetText(std::string_view utf8, bool notify) {
    std::string clean = Utf8::Clean(utf8);
    if (characterLimit > 0) clean.resize(Utf8::Offset(clean, characterLimit));
    // Set before the comparison, so that setting the same text again still moves the caret to the
    // end.
    caret = Utf8::CountCodePoints(clean);
    if (clean == text) return;
    text = std::move(clean);
    if (notify)
        Changed();
    else
        Show();
}

std::string TextInput::DisplayText() const {
    if (text.empty()) return placeholder;
    if (!masked) return text;
    std::string out;
    // One mask per code point, not per byte, keeps glyph positions in step with the caret.
    for (int i = Utf8::CountCodePoints(text); i > 0; --i) out += maskCharacter;
    return out;
}

void TextInput::OnPointerClick(const PointerEvent&) {
    if (UiSystem* ui = UiSystem::Current()) ui->Focus(this);
}

void TextInput::OnFocus() {
    focused = true;
    if (auto* input = InputSystem::Current()) input->SetTextInput(true);
    blinkFrom = Time::UnscaledTime();
    // Focusing puts the caret at the end, wherever the click landed.
    caret = Utf8::CountCodePoints(text);
}

void TextInput::OnBlur() {
    focused = false;
    if (auto* input = InputSystem::Current()) input->SetTextInput(false);
}

void TextInput::Insert(std::string_view utf8) {
    std::string add = Utf8::Clean(utf8);
    if (characterLimit > 0) {
        // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2; a full
        // field takes nothing and tells nobody.
        int room = characterLimit - Utf8::CountCodePoints(text);
        if (room <= 0) return;
        add.resize(Utf8::Offset(add, room));
    }
    if (add.empty()) return;
    text.insert(Utf8::Offset(text, caret), add);
    caret += Utf8::CountCodePoints(add);
    Changed();
}

void TextInput::OnEdit(const EditInput& edit) {
    if (!interactable) return;
    if (edit.kind == EditInput::Text || edit.kind == EditInput::Paste) {
        Insert(edit.text);
        return;
    }
    const std::string& key = edit.text;
    int length = Utf8::CountCodePoints(text);
    // The text may have been replaced directly since the last key, leaving the caret past its end.
    caret = std::clamp(caret, 0, length);
    if (key == "backspace" && caret > 0) {
        // The bytes between two neighbouring code point offsets are one whole character, so a
        // two-byte letter goes in one piece.
        size_t from = Utf8::Offset(text, caret - 1), to = Utf8::Offset(text, caret);
        text.erase(from, to - from);
        --caret;
        Changed();
    } else if (key == "delete" && caret < length) {
        size_t from = Utf8::Offset(text, caret), to = Utf8::Offset(text, caret + 1);
        text.erase(from, to - from);
        Changed();
    } else if (key == "left") {
        blinkFrom = Time::UnscaledTime();
        caret = std::max(0, caret - 1);
    } else if (key == "right") {
        blinkFrom = Time::UnscaledTime();
        caret = std::min(length, caret + 1);
    } else if (key == "home") {
        caret = 0;
    } else if (key == "end") {
        caret = length;
    } else if (key == "return" || key == "keypad enter") {
        onSubmit.Emit(text);
        if (!submit.name.empty()) InvokeOperation(submit, node());
    } else if (key == "escape") {
        // Dropping focus comes back here through OnBlur; the text stays as typed.
        if (UiSystem* ui = UiSystem::Current()) ui->Focus(nullptr);
    }
}

void TextInput::Changed() {
    Show();
    onChanged.Emit(text);
}

void TextInput::Start() {
    Selectable::Start();
    Show();
}

void TextInput::LateUpdate() {
    Label* l = label.Get();
    if (!l || !TextSystem::Current()) {
        // Without a label or text system there is no layout to place the bar against, so it is
        // hidden.
        if (RectTransform* bar = caretBar.Get()) bar->node().SetActive(false);
        return;
    }
    const TextLayoutResult& layout = l->CurrentLayout();
    // Steady while typing, then blinking twice a second.
    bool on = focused && std::fmod(Time::UnscaledTime() - blinkFrom, 1.0) < 0.5;
    if (layout.lines.empty()) {
        // An empty field without a placeholder lays out no line: the caret stands at its left edge, and an
        // unfocused one shows none, or every empty field of a form would look focused.
        if (RectTransform* bar = caretBar.Get()) {
            bar->node().SetActive(on);
            bar->anchorMin = bar->anchorMax = {0, 0.5f};
            bar->pivot = {0.5f, 0.5f};
            bar->at = {0, 0};
        }
        return;
    }
    // Only a placeholder can be laid out while the text is empty, and the caret then stands before
    // it. Otherwise it starts from the end of the last line and moves to the first glyph at or
    // after the caret: caret 1 in "abc" stands at the pen of "b".
    const TextLine* line = &layout.lines.front();
    float x = line->x;
    if (!text.empty()) {
        line = &layout.lines.back();
        x = line->x + line->width;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (g.character >= caret) {
                line = &layout.lines[size_t(g.line)];
                x = g.pen.x;
                break;
            }
        }
    }
    // Runs before the bar is looked up, so a field without one still scrolls.
    Scroll(*l, x);

    RectTransform* bar = caretBar.Get();
    if (!bar) return;
    bar->node().SetActive(on);
    if (!on) return;
    // Layout runs from the label's top-left, y down.
    float top = line->top, bottom = line->baseline + line->descent;
    // Anchored to the top-left with y up, the bar takes the negated middle of the line: top 0 and
    // bottom 20 give y -10 and height 20.
    bar->anchorMin = bar->anchorMax = {0, 1};
    bar->pivot = {0.5f, 0.5f};
    bar->at = {x, -(top + bottom) * 0.5f};
    bar->size.y = bottom - top;
}

void TextInput::Scroll(Label& l, float caretX) {
    auto* rect = l.node().Get<RectTransform>();
    if (!rect) return;
    // Remembered once, before the first slide, since the label's own position is overwritten
    // below.
    if (!scrollBase) scrollBase = rect->at.x;
    // A line longer than the field slides left so that the caret stays in sight; the field's mask cuts
    // off what slid out.
    float width = rect->LocalRect().width;
    float left = 0, right = 0;
    for (const TextLine& line : l.CurrentLayout().lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    // A slide changes only as far as the caret demands. In a field 100 wide with a line of 150, a
    // caret at 150 slides it by 50; moving back to 20 brings the slide down to 20, while a caret
    // at 80 would leave it at 50.
    if (right - left <= width || width <= 0)
        scroll = 0;
    else
        scroll = std::clamp(scroll, std::max(left, caretX - width), std::min(caretX, right - width));
    rect->at.x = *scrollBase - scroll;
}

void TextInput::Show() {
    // Restarting the blink makes the bar visible straight after a change.
    blinkFrom = Time::UnscaledTime();
    if (Label* l = label.Get()) {
        l->literal = true;
        l->SetText(DisplayText());
    }
}

GF_BEHAVIOUR(TextInput);

} // namespace gf

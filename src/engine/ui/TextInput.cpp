#include "engine/ui/TextInput.h"

#include "engine/content/Registry.h"
#include "engine/ui/UiSystem.h"

namespace gf {
namespace Utf8 {
namespace {

/// The length of the well-formed sequence at i, or 0 when malformed.
size_t SequenceAt(std::string_view s, size_t i, uint32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3f);
    }
    static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

} // namespace

int Length(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        uint32_t cp;
        size_t n = SequenceAt(text, i, cp);
        i += n ? n : 1;
    }
    return count;
}

size_t Offset(std::string_view text, int index) {
    size_t i = 0;
    for (int k = 0; k < index && i < text.size(); ++k) {
        uint32_t cp;
        size_t n = SequenceAt(text, i, cp);
        i += n ? n : 1;
    }
    return i;
}

std::string Clean(std::string_view text, bool keepNewlines) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        size_t n = SequenceAt(text, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        bool control = cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0);
        if (!control || (keepNewlines && cp == '\n')) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace Utf8

void TextInput::SetText(std::string_view utf8, bool notify) {
    std::string clean = Utf8::Clean(utf8);
    if (characterLimit > 0) clean.resize(Utf8::Offset(clean, characterLimit));
    caret = Utf8::Length(clean);
    if (clean == text) return;
    text = std::move(clean);
    if (notify) Changed();
}

std::string TextInput::DisplayText() const {
    if (text.empty()) return placeholder;
    if (!masked) return text;
    std::string out;
    for (int i = Utf8::Length(text); i > 0; --i) out += maskCharacter;
    return out;
}

void TextInput::SetCaret(int characters) {
    caret = std::clamp(characters, 0, Utf8::Length(text));
}

void TextInput::OnPointerClick(const PointerEvent&) {
    if (UiSystem* ui = UiSystem::Current()) ui->Focus(this);
}

void TextInput::OnFocus() {
    focused = true;
    caret = Utf8::Length(text);
}

void TextInput::OnBlur() {
    focused = false;
}

void TextInput::Insert(std::string_view utf8) {
    std::string add = Utf8::Clean(utf8);
    if (characterLimit > 0) {
        int room = characterLimit - Utf8::Length(text);
        if (room <= 0) return;
        add.resize(Utf8::Offset(add, room));
    }
    if (add.empty()) return;
    text.insert(Utf8::Offset(text, caret), add);
    caret += Utf8::Length(add);
    Changed();
}

void TextInput::OnEdit(const EditInput& edit) {
    if (!interactable) return;
    if (edit.kind == EditInput::Text || edit.kind == EditInput::Paste) {
        Insert(edit.text);
        return;
    }
    const std::string& key = edit.text;
    int length = Utf8::Length(text);
    caret = std::clamp(caret, 0, length);
    if (key == "backspace" && caret > 0) {
        size_t from = Utf8::Offset(text, caret - 1), to = Utf8::Offset(text, caret);
        text.erase(from, to - from);
        --caret;
        Changed();
    } else if (key == "delete" && caret < length) {
        size_t from = Utf8::Offset(text, caret), to = Utf8::Offset(text, caret + 1);
        text.erase(from, to - from);
        Changed();
    } else if (key == "left") {
        caret = std::max(0, caret - 1);
    } else if (key == "right") {
        caret = std::min(length, caret + 1);
    } else if (key == "home") {
        caret = 0;
    } else if (key == "end") {
        caret = length;
    } else if (key == "return" || key == "keypad enter") {
        onSubmit.Emit(text);
        if (!submit.name.empty()) InvokeOperation(submit, node());
    } else if (key == "escape") {
        if (UiSystem* ui = UiSystem::Current()) ui->Focus(nullptr);
    }
}

void TextInput::Changed() {
    onChanged.Emit(text);
}

GF_BEHAVIOUR(TextInput);

} // namespace gf

/*
 * Converts between UTF-8 bytes and code points, and cuts or filters text at code point boundaries.
 * Next does the decoding for all the reading functions and moves the offset by at least one byte
 * per call, which ends their loops even on broken input. Callers keep the offset inside the text,
 * because Next reads the lead byte without a bounds check.
 */
#include "engine/text/Utf8.h"

namespace gf::Utf8 {

char32_t Next(std::string_view t, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    unsigned char lead = byte(at);
    // The lead byte's high bits give the number of continuation bytes; a stray continuation byte,
    // or 0xF8 and above, gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC, `extra` is 2 and the mask 0x0F: c
    // goes 0x2, 0x82, then 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (at + i >= t.size() || (byte(at + i) & 0xC0) != 0x80) {
            at += i; // resume at the byte that broke the sequence
            return 0xFFFD;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += extra + 1;
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms (C0 80 would give 0, below the two-byte minimum of 0x80), surrogates and
    // values past U+10FFFF are refused. `at` is already past the sequence, so it yields a single
    // U+FFFD.
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) out.push_back(Next(text, at));
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) Append(out, c);
    return out;
}

int CountCodePoints(std::string_view text) {
    int n = 0;
    for (std::size_t at = 0; at < text.size(); ++n) Next(text, at);
    return n;
}

std::string Prefix(std::string_view text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) Next(text, at);
    return std::string(text.substr(0, at));
}

std::string Shorten(std::string_view text, int maxCount) {
    if (maxCount < 1) return "";
    if (CountCodePoints(text) <= maxCount) return std::string(text);
    // One place is held back for the ellipsis: "hello world" with room for 7 is cut to "hello ",
    // then loses its space and becomes "hello…".
    std::string cut = Prefix(text, maxCount - 1);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "\u2026";
}

std::size_t Offset(std::string_view text, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) Next(text, at);
    return at;
}

std::string Clean(std::string_view text, bool keepNewlines) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t from = at;
        char32_t c = Next(text, at);
        // A broken sequence also decodes as U+FFFD; only the real character's three bytes are kept.
        if (c == 0xFFFD && text.substr(from, at - from) != "\xEF\xBF\xBD") continue;
        bool control = c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0);
        if (!control || (keepNewlines && c == '\n')) out.append(text.substr(from, at - from));
    }
    return out;
}

} // namespace gf::Utf8

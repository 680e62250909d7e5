/*
 * Turns hex colour text into a Color and packs a Color into one premultiplied 32-bit value.
 */
#include "engine/base/Math.h"

namespace gf {
namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool Color::Parse(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float c[4] = {1, 1, 1, 1};
    // "#rrggbb" takes three rounds and leaves alpha at 1; "#rrggbbaa" takes four.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Color Color::Hex(std::string_view text) {
    Color c;
    // A failed Parse leaves c untouched, so bad text gives opaque white.
    Parse(text, c);
    return c;
}

uint32_t Color::PackPremultiplied() const {
    // White at alpha 0.5 gives 127.5 in every channel, which rounds to the even 128: 0x80808080.
    auto byte = [](float v) { return uint32_t(RoundToInt(Clamp01(v) * 255.0f)); };
    return byte(r * a) | byte(g * a) << 8 | byte(b * a) << 16 | byte(a) << 24;
}

} // namespace gf

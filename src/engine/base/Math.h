#pragma once
// Numbers as the game's rules use them: float, halves to even, no NaN cast to an integer.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace gf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

/// Nearest integer, halves to the even one; NaN gives 0 and infinities saturate.
inline int RoundToInt(float v) {
    if (std::isnan(v)) return 0;
    float r = std::nearbyint(v); // the default rounding mode takes halves to even
    if (r >= 2147483647.0f) return INT32_MAX;
    if (r <= -2147483648.0f) return INT32_MIN;
    return int(r);
}
inline int FloorToInt(float v) {
    return RoundToInt(std::floor(v));
}
inline int CeilToInt(float v) {
    return RoundToInt(std::ceil(v));
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// An angle in degrees brought into [0, 360).
inline float WrapDegrees(float degrees) {
    // fmod leaves an angle under a turn as it is, and costs more than the rest: this runs for every body
    // every step.
    float r = std::abs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}
/// The shortest signed difference from a to b, in degrees within [-180, 180].
inline float DeltaAngle(float a, float b) {
    float d = b - a;
    if (!(std::abs(d) < 360.0f)) d = std::fmod(d, 360.0f); // as in WrapDegrees
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

/// Linear colour with straight alpha, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    /// "#rrggbb" or "#rrggbbaa"; false when the text is no colour.
    static bool Parse(std::string_view text, Color& out);
    static Color Hex(std::string_view text);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// Packed as 0xAABBGGRR with alpha premultiplied, the renderer's vertex format.
    uint32_t PackPremultiplied() const;
};

} // namespace gf

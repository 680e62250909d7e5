/*
 * Finds the first key at or after the given time and interpolates from the key before it; a curve
 * without keys reads 0.
 */
#include "core/ambience/Curve.h"

namespace gf {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Vec2 a = keys[i - 1], b = keys[i];
        if (time > b.x) continue;
        float span = b.x - a.x;
        // With keys (0.5, 1) and (1, 0), time 0.75 is halfway along and gives 0.5.
        return span > 0 ? a.y + (b.y - a.y) * ((time - a.x) / span) : b.y;
    }
    return keys.back().y;
}

} // namespace gf

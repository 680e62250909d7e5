#pragma once
// Angles in degrees counter-clockwise from +x, distances in world units.

#include "engine/base/Math.h"

namespace gf {

class VectorUtilities {
public:
    static float ConvertToRadians(float angle);
    /// The direction of v in [0, 360): (1, 0) is 0, (0, 1) is 90, (0, -1) is 270.
    static float ConvertVetor2ToAngle(Vec2 vector);
    static float GetDistance(Vec2 vector1, Vec2 vector2);
    /// The angle from +x to vec2 - vec1, in [-180, 180]; negative when vec2 lies below vec1; 0 for equal points.
    static float AngleBetweenVector2(Vec2 vec1, Vec2 vec2);
};

} // namespace gf

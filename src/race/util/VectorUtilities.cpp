/*
 * Converts between vectors and angles and measures distances, without keeping state.
 */
#include "race/util/VectorUtilities.h"

#include <algorithm>
#include <cmath>

namespace gf {

float VectorUtilities::ConvertToRadians(float angle) {
    return angle * 0.017453292f;
}

float VectorUtilities::ConvertVetor2ToAngle(Vec2 v) {
    // Measured from straight down, hence the 90 subtracted below: (0, -1) gives 0, then -90, which
    // wraps to 270.
    float a = std::atan2(v.x, -v.y);
    while (a < 0) a += 2 * float(M_PI);
    float degrees = a * 57.295776f - 90;
    if (degrees < 0) degrees += 360;
    return degrees;
}

float VectorUtilities::GetDistance(Vec2 a, Vec2 b) {
    return glm::length(b - a);
}

float VectorUtilities::AngleBetweenVector2(Vec2 vec1, Vec2 vec2) {
    Vec2 d = vec2 - vec1;
    float length = glm::length(d);
    if (length < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 57.295776f;
    return vec2.y < vec1.y ? -angle : angle;
}

} // namespace gf

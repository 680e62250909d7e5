/*
 * Computes decorative transforms from noise, sine waves or elapsed time. The wiggles, the sine and
 * the drift store a starting scale or position in Start and rebuild the result from it on each
 * update, so errors do not pile up but moves made by other code are overwritten. The steady turn
 * instead adds to the current rotation, and RotationLerp works from two other nodes' rotations.
 */
#include "core/ambience/Motion.h"

#include "core/ambience/Noise.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(ScaleWiggle);
GF_BEHAVIOUR(PositionWiggle);
GF_BEHAVIOUR(PositionSine);
GF_BEHAVIOUR(PositionOverTime);
GF_BEHAVIOUR(RotateOverTime);
GF_BEHAVIOUR(RotationLerp);

namespace {

float now() {
    return float(Time::TimeSinceStart());
}

/// base − size + 2 × size × clamp01(noise): within size of base either way.
float wiggle(float base, float size, float seed, float speed) {
    return base - size + 2 * size * Clamp01(PerlinNoise(seed, now() * speed));
}

// Drawn separately for each axis, so that axes with equal speed do not wander together.
float seed() {
    return Random::Global().Range(0.0f, 1000.0f);
}

} // namespace

void ScaleWiggle::Start() {
    x = node().localScale.x;
    y = node().localScale.y;
    z = node().localScale.z;
    xRandom = seed();
    yRandom = seed();
    zRandom = seed();
}

void ScaleWiggle::Update() {
    // Starting at 1 with size 0.2, noise of 0.75 gives 1 - 0.2 + 0.4 * 0.75 = 1.1.
    node().localScale = {wiggle(x, size.x, xRandom, velocity.x), wiggle(y, size.y, yRandom, velocity.y),
                         wiggle(z, size.z, zRandom, velocity.z)};
}

void PositionWiggle::Start() {
    start = node().Position();
    xRandom = seed();
    yRandom = seed();
    zRandom = seed();
}

void PositionWiggle::Update() {
    node().SetPosition(Vec3(wiggle(start.x, distance.x, xRandom, velocity.x),
                            wiggle(start.y, distance.y, yRandom, velocity.y),
                            wiggle(start.z, distance.z, zRandom, velocity.z)));
}

void PositionSine::Start() {
    start = node().Position();
    random = Random::Global().Range(0.0f, 360.0f);
}

void PositionSine::Update() {
    float t = now();
    // With velocity 2 and distance 0.5 an axis swings half a unit either way, about once every
    // 3.14 s. Axes of equal velocity move in step because they share the phase.
    node().SetPosition(start + Vec3(std::sin(t * velocity.x + random), std::sin(t * velocity.y + random),
                                    std::sin(t * velocity.z + random)) *
                                   distance);
}

void PositionOverTime::Start() {
    start = node().Position();
}

void PositionOverTime::Update() {
    distance += Time::DeltaTime();
    node().SetPosition(start + velocity * distance);
}

void RotateOverTime::Update() {
    // Wrapping keeps the angle small; a value growing for hours would lose float precision and
    // turn jerkily.
    node().localRotation = WrapDegrees(node().localRotation + velocity.z * Time::DeltaTime());
}

void RotationLerp::Update() {
    // The start is read from `from`, not from this node: 0 to 90 degrees at 0.02 s and smoothTime
    // 8 gives 14.4. It therefore closes in on `to` over time only as `from` itself turns.
    node().SetRotation(LerpAngle(from->Rotation(), to->Rotation(), Time::DeltaTime() * smoothTime));
}

} // namespace gf

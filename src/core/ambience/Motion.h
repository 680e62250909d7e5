#pragma once
// Decorative motion: noise wiggles, sine bobs, steady drift and turning, and turning between two objects.
// Each runs on its own from its start; time is the game's scaled time.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// Scale that wanders by noise, per axis, within `size` of the scale it started with.
class ScaleWiggle final : public Behaviour {
public:
    Vec3 size{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    FIELDS(size, velocity)

protected:
    void Start() override;
    void Update() override;

private:
    float x = 1, y = 1, z = 1;
    float xRandom = 0, yRandom = 0, zRandom = 0;
};

/// World position that wanders by noise, per axis, within `distance` of where it started.
class PositionWiggle final : public Behaviour {
public:
    Vec3 distance{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    FIELDS(distance, velocity)

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 start{0, 0, 0};
    float xRandom = 0, yRandom = 0, zRandom = 0;
};

/// A sine bob about the start, one random phase for all axes; velocity in radians a second.
class PositionSine final : public Behaviour {
public:
    Vec3 distance{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    FIELDS(distance, velocity)

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 start{0, 0, 0};
    float random = 0;
};

/// Drifts from its start at a steady velocity.
class PositionOverTime final : public Behaviour {
public:
    Vec3 velocity{0, 0, 0};
    FIELDS(velocity)

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 start{0, 0, 0};
    float distance = 0; // seconds travelled
};

/// Turns steadily, degrees a second per axis; a flat scene turns about z only.
class RotateOverTime final : public Behaviour {
public:
    Vec3 velocity{0, 0, 0};
    FIELDS(velocity)

protected:
    void Update() override;
};

/// Eases its rotation from one object's towards another's, frame by frame.
class RotationLerp final : public Behaviour {
public:
    Ref<Node> from;
    Ref<Node> to;
    float smoothTime = 8;
    FIELDS(from, to, smoothTime)

protected:
    void Update() override;
};

} // namespace gf

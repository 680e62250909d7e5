#pragma once
// A wheel graphic hangs on the body but shows where the physical wheel really is: the tyre follows the wheel
// body in the world, and the spring between the body and the hub stretches and squeezes with the
// suspension.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// Keeps its node on another node in the world, after every update.
class RaceCarWheelFollower final : public Behaviour {
public:
    Ref<Node> target;
    bool followRotation = true;
    FIELDS(target, followRotation)

    /// Follows this node from now on, and moves onto it at once.
    void SetTarget(Ref<Node> node);
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};

/// A sprite drawn upwards from its foot, stretched from the hub to a mount fixed in its parent's space.
class RaceCarWheelSpring final : public Behaviour {
public:
    Ref<Node> hub;
    /// The spring's top, in the parent's space.
    Vec2 mount{0, 1};
    /// Units the sprite spans at scale 1.
    float length = 1;
    FIELDS(hub, mount, length)

    void Stretch();

protected:
    void LateUpdate() override { Stretch(); }
};

} // namespace gf

#pragma once
// What a behaviour learns about a collision that began or ended.

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace gf {

class Collider;
class Rigidbody;

struct Collision {
    /// The collider that was hit (the other one).
    Ref<Collider> collider;
    /// The receiver's own collider.
    Ref<Collider> ownCollider;
    /// The other collider's body; null for a collider without one.
    Ref<Rigidbody> rigidbody;
    /// Points of contact in the world; empty on exit.
    std::vector<Vec2> points;
    /// Unit normal pointing from the other collider towards the receiver's; zero on exit.
    Vec2 normal{0, 0};
    /// The other side's velocity minus the receiver's at the contact, in units a second.
    Vec2 relativeVelocity{0, 0};
};

} // namespace gf

#pragma once
// What a track object's blast does to the scenery around it, run from its scene event: debris thrown from
// the blast point and spun, bodies woken, colliders switched on, objects switched off, and chain blasts.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class RaceElementObjectUtilities final : public Behaviour {
public:
    float explosionTorque = 0;
    /// Times 100, pushing out to a radius of 100 from the blast point.
    float explosionForce = 0;
    Ref<Node> PhysicExplosionPoint;
    std::vector<Ref<Node>> gameObjects;
    FIELDS(explosionTorque, explosionForce, PhysicExplosionPoint, gameObjects)

    void DisableGameObjects();
    void DynamicRigidBody();
    void TurnOnCollider();
    /// Sets off every listed object that still stands (chain blasts).
    void Explode();
    /// Throws every listed body from the blast point and spins it.
    void ExplodeEffect();
};

} // namespace gf

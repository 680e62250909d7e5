/*
 * Offers scenery effects as operations that a scene event can name. They share one list and pass
 * over entries that are empty or lack the component they need, so debris, colliders and further
 * explosives may be mixed in it. An event runs its operations in listed order, so bodies that
 * start out static have to be made dynamic before they are thrown.
 */
#include "race/elements/RaceElementObjectUtilities.h"

#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/elements/RaceElementExplosion.h"
#include "race/elements/RaceElementObject.h"

namespace gf {

GF_BEHAVIOUR(RaceElementObjectUtilities);
GF_OPERATION(RaceElementObjectUtilities, DisableGameObjects);
GF_OPERATION(RaceElementObjectUtilities, DynamicRigidBody);
GF_OPERATION(RaceElementObjectUtilities, TurnOnCollider);
GF_OPERATION(RaceElementObjectUtilities, Explode);
GF_OPERATION(RaceElementObjectUtilities, ExplodeEffect);

void RaceElementObjectUtilities::DisableGameObjects() {
    for (auto& object : gameObjects)
        if (object) object->SetActive(false);
}

void RaceElementObjectUtilities::DynamicRigidBody() {
    for (auto& object : gameObjects)
        if (auto* body = object ? object->Get<Rigidbody>() : nullptr) {
            body->SetBodyType(BodyType::Dynamic);
            body->WakeUp();
        }
}

void RaceElementObjectUtilities::TurnOnCollider() {
    for (auto& object : gameObjects)
        if (auto* collider = object ? object->Get<Collider>() : nullptr) collider->SetEnabled(true);
}

void RaceElementObjectUtilities::Explode() {
    for (auto& object : gameObjects) {
        // An object switched off, by itself or through a parent, is passed over.
        if (!object || !object->ActiveInHierarchy()) continue;
        if (auto* element = object->Get<RaceElementObject>()) element->Explode();
    }
}

void RaceElementObjectUtilities::ExplodeEffect() {
    // Throws nothing unless this very node carries a RaceElementObject.
    if (!node().Get<RaceElementObject>()) return;
    // With no blast point set, the push starts from this node.
    Vec3 from = PhysicExplosionPoint ? PhysicExplosionPoint->Position() : node().Position();
    for (auto& object : gameObjects)
        if (auto* body = object ? object->Get<Rigidbody>() : nullptr) {
            // An explosionForce of 2 is passed on as 200, while the torque goes in unscaled.
            Rigidbody2DExtension::AddExplosionForce(*body, explosionForce * 100, from, 100);
            body->AddTorque(explosionTorque);
        }
}

} // namespace gf

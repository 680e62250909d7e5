/*
 * Filters trigger contacts down to one call per car and activation. SetValues comes first and
 * binds owner and callback; Active and Disable then switch the node and its following on and off.
 * A contact passes from ColliderTriggers to TouchEnter, which finds the car's root and calls the
 * skill.
 */
#include "race/car/skill/RaceCarSkillTouch.h"

#include "core/ambience/ColliderTriggers.h"
#include "core/ambience/Followers.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillTouch);

void RaceCarSkillTouch::SetValues(RaceCar& owner, Method method) {
    raceCarScript = &owner;
    car = owner.Car();
    // Beside the body under the root, so that following it in local space places the field on it.
    node().SetParent(&owner.node());
    auto* forward = node().Get<ColliderTriggers>();
    if (!forward) forward = &node().Add<ColliderTriggers>();
    forward->SetMethod([this](Collider& other) { TouchEnter(other); });
    touchMethod = std::move(method);
}

void RaceCarSkillTouch::Active() {
    // Without this, a car touched in an earlier activation would never be reported again.
    listCars.clear();
    if (auto* follow = node().Get<FollowObject>()) {
        follow->SetRotateStatus(true);
        follow->SetObject(car, true);
    }
    node().SetActive(true);
    // Must follow SetActive: IgnoreOwner gives up while the field's collider is not enabled.
    IgnoreOwner();
}

void RaceCarSkillTouch::IgnoreOwner() {
    // Pairs are made between enabled colliders, so the first activation makes them.
    auto* physics = PhysicsSystem::Current();
    auto* field = node().Get<Collider>();
    if (!physics || !field || !car || !field->IsActiveAndEnabled()) return;
    // Runs on each activation, so pairs that are already ignored are skipped and newly enabled
    // body colliders are picked up.
    for (auto* own : car->GetAll<Collider>())
        if (own->IsActiveAndEnabled() && !physics->IsIgnoringCollision(*field, *own))
            physics->IgnoreCollision(*field, *own);
}

void RaceCarSkillTouch::Disable() {
    if (auto* follow = node().Get<FollowObject>()) follow->SetObject(nullptr, true);
    node().SetActive(false);
}

void RaceCarSkillTouch::TouchEnter(Collider& other) {
    auto* owner = raceCarScript.Get();
    if (!owner || owner->DestroyIsDestroyed()) return;
    // The collider hit may sit on a child of the body. Anything that is not a car runs out of
    // parents and ends as null.
    const Node* body = &other.node();
    while (body && body->tag != RaceGame::CAR_BODY_TAG) body = body->Parent();
    if (!body || !body->Parent()) return;
    if (car && other.node().layer == car->layer) return;
    Node* root = body->Parent();
    // A car with several colliders enters several times; insert reports false from the second one
    // on.
    if (!listCars.insert(root).second) return;
    if (touchMethod) touchMethod(*root);
}

} // namespace gf

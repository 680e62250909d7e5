/*
 * Handles two track objects that end with a scene event: a gate broken by a car or opened by an
 * operation, and a trigger ended by its shield's callback or by Disable. All these paths meet in
 * DestroyBody, which acts only while the status is Active.
 */
#include "race/elements/RaceElementGate.h"

#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementColliders.h"
#include "race/elements/RaceElementDamage.h"

namespace gf {

GF_BEHAVIOUR(RaceElementGate);
GF_BEHAVIOUR(RaceElementTrigger);
GF_OPERATION(RaceElementGate, OpenGate);
GF_OPERATION(RaceElementTrigger, Disable);

void RaceElementGate::Awake() {
    damageScript = &node().Add<RaceElementDamage>();
    damageScript->Setup(0, nullptr);
    if (Node* b = body.Get()) {
        collidersScript = &b->Add<RaceElementColliders>();
        collidersScript->Setup(nullptr, -1, [this](std::optional<RaceElementTarget> t) { ElementCollided(t); });
    }
}

void RaceElementGate::ElementCollided(std::optional<RaceElementTarget> target) {
    if (!target || target->type != RaceElementTargetTypes::Car || !target->gameObject) return;
    auto* car = target->gameObject->Get<RaceCar>();
    if (!car) return;
    // The damage is computed from the car that hit, so it must be set before DestroyBody deals it.
    damageScript->Setup(car->ShieldGetPercentage(1.1f), nullptr);
    carTarget = target->gameObject;
    DestroyBody();
}

void RaceElementGate::OpenGate() {
    // Forgetting the car first makes DestroyBody skip the hit, so opening the gate costs no one
    // damage.
    carTarget = nullptr;
    DestroyBody();
}

// The car is hit first, then the body is destroyed, and the scene event runs last.
void RaceElementGate::DestroyBody() {
    if (status != RaceElementStatus::Active) return;
    if (Node* car = carTarget.Get()) {
        RaceElementTarget hit;
        hit.type = RaceElementTargetTypes::Car;
        hit.gameObject = car;
        hit.damagePercentage = 1;
        damageScript->Hit(hit);
    }
    RaceElementBody::DestroyBody();
    RunSceneEvent(onExplode, node());
}

void RaceElementTrigger::Awake() {
    damageScript = &node().Add<RaceElementDamage>();
    damageScript->Setup(0, nullptr);
    node().Add<RaceElementShield>().Setup(shieldProps, [this] { DestroyBody(); });
}

void RaceElementTrigger::Disable() {
    DestroyBody();
}

void RaceElementTrigger::DestroyBody() {
    if (status != RaceElementStatus::Active) return;
    RaceElementBody::DestroyBody();
    RunSceneEvent(onExplode, node());
}

} // namespace gf

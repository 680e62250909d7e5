/*
 * Gives the node a shield and an explosion, a damage dealer and, on request, a contact listener on
 * the body, and leads a spent shield, a touching car and an outside call alike into DestroyBody.
 * The damage dealer carries the cost between these steps: it starts at 0 and a car's contact sets
 * it just before the blast.
 */
#include "race/elements/RaceElementObject.h"

#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementColliders.h"
#include "race/elements/RaceElementDamage.h"

namespace gf {

GF_BEHAVIOUR(RaceElementObject);
GF_OPERATION(RaceElementObject, Explode);

void RaceElementObject::Awake() {
    ArmShield();
    explosionScript = &node().Add<RaceElementExplosion>();
    explosionScript->Setup(explosionProps);
    damageScript = &node().Add<RaceElementDamage>();
    damageScript->Setup(0, nullptr);
    // Without a body or the flag no contact is listened for, and collidersScript stays empty.
    if (Node* b = body.Get(); b && explodeByCarCollider) {
        collidersScript = &b->Add<RaceElementColliders>();
        collidersScript->Setup(nullptr, -1, [this](std::optional<RaceElementTarget> t) { ElementCollided(t); });
    }
}

// An existing shield is set up again rather than joined by a second one, whose callback would also
// call DestroyBody.
void RaceElementObject::ArmShield() {
    auto* shield = node().Get<RaceElementShield>();
    if (!shield) shield = &node().Add<RaceElementShield>();
    // Shot down, it blows with the damage it has: none, unless a car has touched it.
    shield->Setup(shieldProps, [this] { DestroyBody(); });
}

void RaceElementObject::ElementCollided(std::optional<RaceElementTarget> target) {
    if (!target || target->type != RaceElementTargetTypes::Car || !target->gameObject) return;
    auto* car = target->gameObject->Get<RaceCar>();
    if (!car) return;
    if (resetCarMotor) car->MotorRestartMotor();
    // Must precede DestroyBody, which deals this amount to its targets before it returns.
    damageScript->Setup(car->ShieldGetPercentage(damagePercentage), nullptr);
    DestroyBody();
}

void RaceElementObject::Explode() {
    DestroyBody();
}

void RaceElementObject::UpdateShieldPropsValue(float newValue) {
    shieldProps.value = newValue;
    // The shield counts down its own copy of the strength, so the new value takes effect only
    // here; hits taken so far are forgotten.
    ArmShield();
}

void RaceElementObject::DestroyBody() {
    if (status != RaceElementStatus::Active || !body) return;
    // Read while the body is still there; the blast is shown at this point even when the next step
    // moves the search for targets to the explosion's centre node.
    Vec2 at = BodyPosition();
    // No pool holds it: once its blast has played it leaves the scene.
    explosionScript->Explode(at, [this] { Behaviour::Destroy(node()); });
    if (Node* center = explosionProps.centerExplosion.Get()) at = Vec2(center->Position());
    for (const RaceElementTarget& target : explosionScript->GetTargets(at)) damageScript->Hit(target);
    RaceElementBody::DestroyBody();
    RunSceneEvent(onExplode, node());
}

} // namespace gf

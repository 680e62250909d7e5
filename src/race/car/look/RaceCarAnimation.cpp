/*
 * Polls the car once per frame and passes what changed to its animators. UpdateMotor runs for
 * every car, menu cars included; rotation, shield and skill readiness are skipped in the menu, and
 * the weapon is followed for the main car alone. The last value sent is held in members and
 * compared with the new one, which is what keeps a trigger from repeating. Body and pole animators
 * are looked up in Start, while wheels and weapon arrive through the RaceCar forwarders at the
 * end, which also carry skill, hack, lights and hit.
 */
#include "race/car/look/RaceCarAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"

namespace gf {

GF_BEHAVIOUR(RaceCarAnimation);

void RaceCarAnimation::Awake() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
}

void RaceCarAnimation::Start() {
    isSkill = isImmortal = isTurbo = isLightsOn = prefireStatus = shootStatus = false;
    motorStats = TURN_OFF;
    rotateStats = STOP;
    if (!raceCarScript) return;
    auto& configurations = raceCarScript->configurations;
    if (Node* n = configurations.body.Get())
        if (auto* animator = n->Get<Animator>()) body = Ref<Animator>(*animator);
    if (Node* n = configurations.pole.Get())
        if (auto* animator = n->Get<Animator>()) pole = Ref<Animator>(*animator);
}

void RaceCarAnimation::Update() {
    if (!raceCarScript) return;
    UpdateMotor();
    if (raceCarScript->IsMenu()) return;
    UpdateRotation();
    if (raceCarScript->IsMain()) UpdateWeapon();
    UpdateImmortal();
    UpdateSkillReady();
}

void RaceCarAnimation::UpdateMotor() {
    RaceCar& car = *raceCarScript;
    bool turbo = car.MotorIsTurbo();
    RaceCarMotorStatus status = car.MotorStatus();
    std::string name;
    // The order of the cases decides ties: a finished or stopped car gets STOP even with turbo on,
    // and braking wins over turbo.
    if (car.IsMenu() || car.StatisticsIsFinished() || status == RaceCarMotorStatus::None || car.MotorIsStopped())
        name = STOP;
    else if (status == RaceCarMotorStatus::Brake)
        name = BRAKE;
    else if (turbo)
        name = TURBO;
    else
        name = RUN;

    if (name != motorStats) {
        motorStats = name;
        SetMotorTrigger(body.Get(), name);
        SetMotorTrigger(pole.Get(), name);
        // Wheels know two triggers, so a change from RUN to BRAKE sends them WHEELS_NORMAL again.
        for (auto& wheel : wheels)
            if (wheel) wheel->SetTrigger(name == TURBO ? WHEELS_TURBO : WHEELS_NORMAL);
    }
    // Turbo is tracked apart from the trigger name. A car that brakes with turbo on shows BRAKE,
    // yet its turbo items stay on until the motor itself leaves turbo.
    if (turbo != isTurbo) {
        isTurbo = turbo;
        car.ItemsSetTurboEffects(turbo);
    }
}

void RaceCarAnimation::SetMotorTrigger(Animator* animator, const std::string& name) {
    if (!animator) return;
    // All four are reset first, so a trigger still pending from an earlier change can't fire after
    // the new one.
    for (const char* trigger : {STOP, RUN, TURBO, BRAKE}) animator->ResetTrigger(trigger);
    animator->SetTrigger(name);
}

void RaceCarAnimation::UpdateRotation() {
    RaceCarRotateStatus status = raceCarScript->RotateStatus();
    const char* name = status == RaceCarRotateStatus::TurnFront  ? TURN_FRONT
                       : status == RaceCarRotateStatus::TurnBack ? TURN_BACK
                                                                 : TURN_OFF;
    // rotateStats is a std::string, so this compares text, not pointers.
    if (name == rotateStats) return;
    rotateStats = name;
    raceCarScript->ItemsSetRotateEffects(rotateStats != TURN_OFF);
    for (Animator* animator : {body.Get(), pole.Get()})
        if (animator) animator->SetTrigger(name);
}

void RaceCarAnimation::UpdateWeapon() {
    RaceCarWeaponStatus status = raceCarScript->WeaponGetStatus();
    bool prefire = status == RaceCarWeaponStatus::Prefire;
    bool shoot = status == RaceCarWeaponStatus::Shoot;
    // Any status other than Prefire or Shoot makes both flags false, which returns the weapon to
    // rest.
    if (prefire == prefireStatus && shoot == shootStatus) return;
    prefireStatus = prefire;
    shootStatus = shoot;
    if (auto* animator = weapon.Get()) {
        animator->SetBool(PREFIRE, prefire);
        animator->SetBool(SHOOT, shoot);
    }
}

void RaceCarAnimation::UpdateImmortal() {
    bool immortal = raceCarScript->ProgressStatusShield().status == RaceCarStatusShieldStatus::Immortal;
    if (immortal == isImmortal) return;
    isImmortal = immortal;
    SetBodyBool(IMMORTAL, immortal);
}

void RaceCarAnimation::UpdateSkillReady() {
    // The animator's own flag is the memory here, so no member mirrors it. ActiveSkill(true)
    // lowers it again.
    if (raceCarScript->ProgressStatusSkill().actived && body && !body->GetBool(SKILL_READY))
        body->SetBool(SKILL_READY, true);
}

void RaceCarAnimation::SetBodyBool(const char* name, bool value) {
    if (body) body->SetBool(name, value);
}

void RaceCarAnimation::ActiveSkill(bool active) {
    if (active == isSkill) return;
    isSkill = active;
    SetBodyBool(SKILL, active);
    if (active) SetBodyBool(SKILL_READY, false);
}

void RaceCarAnimation::SetHack(bool active) {
    SetBodyBool(HACK, active);
}

void RaceCarAnimation::ActiveLights(bool active) {
    // Recorded even when there is no body animator, so IsLightsOn still answers with what was
    // asked for.
    isLightsOn = active;
    SetBodyBool(LIGHTS_ON, active);
}

void RaceCarAnimation::ActiveHit() {
    if (body) body->SetTrigger(HIT);
}

// --- Facade ---

void RaceCar::AnimationSetWheels(std::vector<Ref<Animator>> wheels) {
    animationScript->wheels = std::move(wheels);
}
void RaceCar::AnimationSetWeapon(Ref<Animator> weapon) {
    animationScript->weapon = weapon;
}
void RaceCar::AnimationActiveSkill(bool active) {
    animationScript->ActiveSkill(active);
}
void RaceCar::AnimationActiveHack(bool active) {
    animationScript->SetHack(active);
}
void RaceCar::AnimationActiveLights(bool active) {
    animationScript->ActiveLights(active);
}
bool RaceCar::AnimationIsLightsOn() {
    return animationScript->IsLightsOn();
}
void RaceCar::AnimationActiveHit() {
    animationScript->ActiveHit();
}

} // namespace gf

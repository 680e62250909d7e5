/*
 * Runs the field on a countdown: Active opens it, Update counts down and Disable closes it. In
 * between, the touch field calls back into HackCar for the cars it meets, through the callback
 * bound in Initialize.
 */
#include "race/car/skill/RaceCarSkillHack.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/skill/RaceCarSkillTouch.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillHack);

RaceCarSkillTouch* RaceCarSkillHack::Touch() const {
    return boxCollider ? boxCollider->Get<RaceCarSkillTouch>() : nullptr;
}

void RaceCarSkillHack::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkill::Initialize(_raceCarScript);
    controllerHackTimeSeconds = RaceCarUtilities::CalculateLevelMaxValue(level, controllerHackSettings);
    durantionSeconds = RaceCarUtilities::CalculateLevelMaxValue(level, timeSeconds);
    // The callback holds a bare pointer to this skill, so the skill has to live as long as the
    // field can call it.
    if (auto* touch = Touch()) touch->SetValues(_raceCarScript, [this](Node& car) { HackCar(car); });
    Disable();
}

void RaceCarSkillHack::Active() {
    raceCarScript->AnimationActiveSkill(true);
    SetParticles(true);
    PlayEffectSound();
    if (auto* touch = Touch()) touch->Active();
    isActive = true;
    // Firing again while the field is on restarts the full time; it does not add to it.
    activeDate = durantionSeconds;
}

void RaceCarSkillHack::Disable() {
    if (raceCarScript) raceCarScript->AnimationActiveSkill(false);
    SetParticles(false);
    if (auto* touch = Touch()) touch->Disable();
    isActive = false;
    activeDate = 0;
}

void RaceCarSkillHack::Update() {
    if (!isActive) return;
    // Tested before the subtraction, so the field closes one Update after the time is used up: 0.1
    // left and a 0.25 frame give -0.15, and the next Update disables.
    if (activeDate <= 0)
        Disable();
    else
        activeDate -= Time::DeltaTime();
}

void RaceCarSkillHack::HackCar(Node& carHitted) {
    auto* owner = raceCarScript.Get();
    auto* victim = carHitted.Get<RaceCar>();
    // The hack is passed on only where the owner is local.
    if (!owner || !victim || !owner->IsLocal()) return;
    victim->HackActive(controllerHackTimeSeconds);
}

bool RaceCarSkillHack::BotCheck() {
    if (!raceCarScript->TerrainIsInGround()) return false;
    float d = botSettings.distance;
    return AnyOtherCar([d](RaceCar& other, float dx) { return other.TerrainIsInGround() && -d < dx && dx < d; });
}

} // namespace gf

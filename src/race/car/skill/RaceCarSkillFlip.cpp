/*
 * Hands the car's rotation two multipliers and a duration, all set by level in Initialize, and
 * lets the rotation run the clock. Update then waits for the turbo to end before it takes back the
 * animation and the particles.
 */
#include "race/car/skill/RaceCarSkillFlip.h"

#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCar.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillFlip);

void RaceCarSkillFlip::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkill::Initialize(_raceCarScript);
    maxSpeedMultiplier = RaceCarUtilities::CalculateLevelMaxValue(level, maxSpeedMultiplierSettings);
    accelerationMultiplier = RaceCarUtilities::CalculateLevelMaxValue(level, accelerationMultiplierSettings);
    timeSeconds = RaceCarUtilities::CalculateLevelMaxValue(level, timeSettings);
}

void RaceCarSkillFlip::Active() {
    raceCarScript->AnimationActiveSkill(true);
    raceCarScript->RotateSetMultiplier(maxSpeedMultiplier, accelerationMultiplier, timeSeconds);
    SetParticles(true);
    PlayEffectSound();
    isActive = true;
}

void RaceCarSkillFlip::Update() {
    // Clearing isActive below makes the clean-up run once per firing.
    if (!isActive || !raceCarScript || raceCarScript->RotateIsTurbo()) return;
    raceCarScript->AnimationActiveSkill(false);
    SetParticles(false);
    isActive = false;
}

bool RaceCarSkillFlip::BotCheck() {
    if (raceCarScript->TerrainIsInGround()) return false;
    auto* body = raceCarScript->CarBody();
    // With yVelocity 2, a body climbing at 3 fires and one at 1 or falling does not.
    return body && body->Velocity().y > botSettings.yVelocity;
}

} // namespace gf

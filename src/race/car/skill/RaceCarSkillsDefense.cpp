/*
 * Passes a level-scaled share and duration to the car's shield, which runs the defence itself.
 * Update watches the shield's status and removes the animation and particles when it changes.
 */
#include "race/car/skill/RaceCarSkillsDefense.h"

#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillsDefense);

void RaceCarSkillsDefense::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkill::Initialize(_raceCarScript);
    defensePercentage = RaceCarUtilities::CalculateLevelMaxValue(level, defensePercentageSettings);
    timeSeconds = RaceCarUtilities::CalculateLevelMaxValue(level, timeSettings);
}

void RaceCarSkillsDefense::Active() {
    raceCarScript->AnimationActiveSkill(true);
    raceCarScript->ShieldSetDefense(defensePercentage, timeSeconds);
    SetParticles(true);
    PlayEffectSound();
    isActive = true;
}

void RaceCarSkillsDefense::Update() {
    if (!isActive || !raceCarScript) return;
    // Any status other than Resistant ends the effects, whether or not the time has run out.
    if (raceCarScript->ProgressStatusShield().status == RaceCarStatusShieldStatus::Resistant) return;
    raceCarScript->AnimationActiveSkill(false);
    SetParticles(false);
    isActive = false;
}

bool RaceCarSkillsDefense::BotCheck() {
    float low = botSettings.minDistance, high = botSettings.maxDistance;
    // The ground is not asked for, so a bot may also fire this in a jump.
    return AnyOtherCar([=](RaceCar&, float dx) { return low < dx && dx < high; });
}

} // namespace gf

/*
 * Scales the push by level once, then hands each firing to the car's motor, which times the dash.
 * Update polls the motor and ends the skill through the virtual Disable, so a subclass's clean-up
 * runs too.
 */
#include "race/car/skill/RaceCarSkillDash.h"

#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCar.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillDash);

void RaceCarSkillDash::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkill::Initialize(_raceCarScript);
    force = RaceCarUtilities::CalculateLevelMaxValue(level, forceSettings);
}

void RaceCarSkillDash::Active() {
    // Kept for the whole dash, because the car soon leaves the ground and the jump still asks
    // later where it started.
    activeInFloor = raceCarScript->TerrainIsInGround();
    float push = activeInFloor ? force : force * airForcePercentage;
    raceCarScript->MotorSetDash(Vec2(dashDirection), push, timeSeconds, RaceCarMotorDashPart::Body);
    isActive = true;
    SetParticles(true);
    PlayEffectSound();
}

void RaceCarSkillDash::Disable() {
    SetParticles(false);
    isActive = false;
}

void RaceCarSkillDash::Update() {
    if (isActive && raceCarScript && !raceCarScript->MotorIsDash()) Disable();
}

bool RaceCarSkillDash::BotCheck() {
    if (!raceCarScript->TerrainIsInGround()) return false;
    if (botSettings.minVelocity > 0) {
        Rigidbody* body = raceCarScript->CarBody();
        if (!body || body->Velocity().x < botSettings.minVelocity) return false;
    }
    float low = -botSettings.distance, high = botSettings.distance;
    // With distance 5, xDistance 10 and a direction x of 1 the window is -5 to 15; with -1 it is
    // -15 to 5; straight up it stays -5 to 5.
    if (dashDirection.x > 0) high = botSettings.distance + dashDirection.x * botSettings.xDistance;
    if (dashDirection.x < 0) low = dashDirection.x * botSettings.xDistance - botSettings.distance;
    return AnyOtherCar([&](RaceCar& other, float dx) { return other.TerrainIsInGround() && dx > low && dx < high; });
}

} // namespace gf

/*
 * Takes a homing missile from a pool, sets it up at the launch point and gives it the target found
 * at that moment. Nothing here tracks the missile afterwards, so the skill has no running state
 * and no Update.
 */
#include "race/car/skill/RaceCarSkillShoot.h"

#include "core/util/ItemsPool.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarTerrain.h"
#include "race/elements/RaceElementBombs.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillShoot);

void RaceCarSkillShoot::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkill::Initialize(_raceCarScript);
    damage = RaceCarUtilities::CalculateLevelMaxValue(level, damageSettings);
    if (auto* pool = poolContainer.Get()) pool->node().SetParent(&_raceCarScript.node(), true);
}

void RaceCarSkillShoot::Active() {
    auto* pool = poolContainer.Get();
    if (!pool || !pool->IsAvailable()) return;
    raceCarScript->AnimationActiveSkill(true);
    // Switched off in the same call, since no later step of this skill would do it.
    raceCarScript->AnimationActiveSkill(false);
    PlayEffectSound();
    SetParticles(true);
    Node* target = GetTarget(*raceCarScript, 20);
    // A skill without a launch point fires from the car's body, with the body's rotation.
    Node* from = direction ? direction.Get() : car.Get();
    auto* missile = dynamic_cast<RaceElementMissileHoming*>(pool->getObject());
    if (!missile) return;
    missile->Setup(*raceCarScript, Vec2(from->Position()), from->Rotation(), damage,
                   RaceCarTerrain::GetDisableTerrainLayer(*raceCarScript));
    // The target may be null here, when GetTarget found nothing.
    missile->SetHoming(target);
}

Node* RaceCarSkillShoot::GetTarget(RaceCar& carShooting, float backDistance) {
    // The missile asks the same question when it has to pick for itself.
    return RaceElementMissileHoming::FindTarget(carShooting, backDistance);
}

bool RaceCarSkillShoot::BotCheck() {
    // Tilt counts only in the air: with maxAngle 30, a car at 40 degrees is refused in a jump but
    // goes on to the distance check on the ground.
    if (!raceCarScript->TerrainIsInGround() && car && car->Rotation() > botSettings.maxAngle) return false;
    float low = botSettings.minDistance, high = botSettings.maxDistance;
    return AnyOtherCar([=](RaceCar&, float dx) { return low < dx && dx < high; });
}

} // namespace gf

/*
 * Extends the dash with an effect, an animation and a damaging touch field. The inherited Update
 * notices the end of the motor's dash and calls this Disable, while touches arrive at HitCarByJump
 * through the callback bound in Initialize.
 */
#include "race/car/skill/RaceCarSkillJump.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/skill/RaceCarSkillTouch.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillJump);

RaceCarSkillTouch* RaceCarSkillJump::Touch() const {
    return boxCollider ? boxCollider->Get<RaceCarSkillTouch>() : nullptr;
}

void RaceCarSkillJump::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkillDash::Initialize(_raceCarScript);
    // Replaces any authored direction. With x at 0 the inherited bot check uses an even window,
    // -distance to distance.
    dashDirection = Vec3(0, 1, 0);
    damageFloor = RaceCarUtilities::CalculateLevelMaxValue(level, damageFloorSettings);
    damageAir = RaceCarUtilities::CalculateLevelMaxValue(level, damageAirSettings);
    if (auto* touch = Touch()) touch->SetValues(_raceCarScript, [this](Node& car) { HitCarByJump(car); });
    Disable();
}

void RaceCarSkillJump::Active() {
    raceCarScript->AnimationActiveSkill(true);
    currentEffect = raceCarScript->TerrainIsInGround() ? floorEffect : airEffect;
    if (auto* effect = currentEffect.Get()) effect->Play();
    if (auto* touch = Touch()) touch->Active();
    // The base stores activeInFloor, which later picks the damage in HitCarByJump and the effect
    // that Disable stops.
    RaceCarSkillDash::Active();
}

void RaceCarSkillJump::Disable() {
    if (raceCarScript) raceCarScript->AnimationActiveSkill(false);
    if (auto* effect = (activeInFloor ? floorEffect : airEffect).Get()) effect->Stop();
    if (auto* touch = Touch()) touch->Disable();
    isActive = false;
}

void RaceCarSkillJump::HitCarByJump(Node& carHitted) {
    auto* owner = raceCarScript.Get();
    auto* victim = carHitted.Get<RaceCar>();
    // As with the hack, a touch counts only where the owner is local.
    if (!owner || !victim || !owner->IsLocal()) return;
    victim->DamageHitCar(owner, activeInFloor ? damageFloor : damageAir);
}

} // namespace gf

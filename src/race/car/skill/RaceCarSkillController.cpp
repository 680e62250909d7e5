/*
 * Keeps the car's skill gauge and fires the skill. Time, flips, damage and direct additions all
 * fill it through Updatevalues, which marks it ready at MAX_VALUE; Active empties it and runs the
 * car's RaceCarSkill. The charge itself lives in the car's progress status, not here. The RaceCar
 * methods at the end forward to this controller.
 */
#include "race/car/skill/RaceCarSkillController.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "race/car/look/RaceCarSounds.h"
#include "race/car/skill/RaceCarSkill.h"
#include "race/util/RaceCarUtilities.h"
#include "race/weapon/RaceCarWeapon.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillController);

void RaceCarSkillController::Awake() {
    if (node().Parent()) raceCarScript = node().Parent()->Get<RaceCar>();
}

void RaceCarSkillController::Start() {
    Initialize();
}

void RaceCarSkillController::Initialize() {
    // Start, Active and BotCheck all call this, so whichever comes first does the setup and the
    // rest return here.
    if (initialized || !raceCarScript) return;
    initialized = true;
    RaceCar& car = *raceCarScript;
    const auto& settings = car.Settings().skill;
    timeToComplete = settings.timeToComplete;
    percentageFlip = settings.percentageFlip;
    percentageDamage = settings.percentageDamage;
    if (auto& player = car.Player(); player && player->car) {
        int rotateLevel = player->car->level.rotate;
        const auto& spin = car.Settings().rotate.speed;
        int atLevel = RaceCarUtilities::CalculateLevelMaxValue(rotateLevel, spin);
        // Scales the flip bonus by the level 1 spin value over the current one, so faster spin
        // earns less per flip: 200 against 250 gives 0.8. A zero value is skipped, as it would be
        // the divisor.
        if (rotateLevel != 1 && atLevel != 0)
            rotateLevelMultiplier = float(RaceCarUtilities::CalculateLevelMaxValue(1, spin)) / float(atLevel);
        int damageLevel = player->car->level.damage;
        // The same ratio for damage, taken from the weapon's curve and therefore only with a
        // weapon.
        if (damageLevel != 1 && car.weaponScript) {
            const auto& curve = car.WeaponSettings().damage;
            int damageAt = RaceCarUtilities::CalculateLevelMaxValue(damageLevel, curve);
            if (damageAt != 0)
                damageLevelMultiplier = float(RaceCarUtilities::CalculateLevelMaxValue(1, curve)) / float(damageAt);
        }
    }
    if (Node* skill = car.configurations.skill.Get()) skillScript = skill->Get<RaceCarSkill>();
    if (auto* skill = skillScript.Get()) skill->Initialize(car);
}

RaceCarStatusSkill& RaceCarSkillController::Status() const {
    // Dereferences the car unchecked, so callers test raceCarScript first.
    return raceCarScript->ProgressStatusSkill();
}

void RaceCarSkillController::Update() {
    // A time of zero or less turns off charging by time. At 20 seconds, a 0.02 s frame adds 0.001.
    if (timeToComplete > 0) Updatevalues(Time::DeltaTime() / timeToComplete);
}

void RaceCarSkillController::Updatevalues(float value) {
    if (!started || !raceCarScript || raceCarScript->HackIsHacked()) return;
    RaceCarStatusSkill& status = Status();
    // A full gauge takes no more until Active clears it, so the ready sound plays once per charge.
    if (status.actived) return;
    status.current += value;
    if (status.current >= MAX_VALUE) {
        status.actived = true;
        status.current = MAX_VALUE;
        if (raceCarScript->soundsScript) raceCarScript->SoundsSkillReady();
    }
}

void RaceCarSkillController::Active() {
    if (!raceCarScript) return;
    Initialize();
    RaceCarStatusSkill& status = Status();
    // The gauge is emptied before the skill runs, so anything the skill adds counts towards the
    // next charge. Whether it was full isn't tested here.
    status.actived = false;
    status.current = 0;
    if (raceCarScript->soundsScript) raceCarScript->SoundsSkillActive();
    if (auto* skill = skillScript.Get()) skill->Active();
}

bool RaceCarSkillController::BotCheck() {
    Initialize();
    auto* skill = skillScript.Get();
    return skill && skill->BotCheck();
}

void RaceCarSkillController::FlipBonus(int flips) {
    // With percentageFlip 0.1, two flips at multiplier 0.8 add 0.16.
    Updatevalues(percentageFlip * float(flips) * rotateLevelMultiplier);
}

void RaceCarSkillController::DamageBonus(int damage) {
    Updatevalues(percentageDamage * float(damage) * damageLevelMultiplier);
}

// --- RaceCar facade: skill. Every entry does nothing on a car without the gauge (the garage's). ---

void RaceCar::SkillAtive() {
    // On RaceCar, skillScript is this controller; the controller's own skillScript is the
    // RaceCarSkill.
    if (auto* skill = skillScript.Get()) skill->Active();
    // Only a local car passes its skill use on to the sync game.
    if (auto* sync = Sync(); sync && IsLocal()) sync->Game().CarSkill();
}

bool RaceCar::SkillBotCheck() {
    auto* skill = skillScript.Get();
    return skill && skill->BotCheck();
}

void RaceCar::SkillFlipBonus(int flips) {
    if (auto* skill = skillScript.Get()) skill->FlipBonus(flips);
}

void RaceCar::SkillDamageBonus(int damage) {
    if (auto* skill = skillScript.Get()) skill->DamageBonus(damage);
}

void RaceCar::SkillAddValue(float value) {
    // Added as given, without the level multipliers of the flip and damage bonuses.
    if (auto* skill = skillScript.Get()) skill->Updatevalues(value);
}

void RaceCar::SkillStartSkill() {
    if (auto* skill = skillScript.Get()) skill->StartSkill();
}

void RaceCar::SkillDisableSkill() {
    if (auto* skill = skillScript.Get()) skill->DisableSkill();
}

} // namespace gf

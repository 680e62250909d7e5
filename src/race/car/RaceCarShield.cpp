/*
 * Applies hits, refills and timed resistance to a car's shield gauge, a record that belongs to the
 * car and is reached through a pointer taken in Awake. Hits enter through the RaceCar methods at
 * the bottom and go to one of two Damage versions: the local one lowers the fraction and reports
 * it, the enemy one only plays the hit animation. An empty shield destroys nothing here; the
 * caller has to ask for that separately.
 */
#include "race/car/RaceCarShield.h"

#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceCarShieldLocal);
GF_BEHAVIOUR(RaceCarShieldEnemy);

// The car is looked up on the parent node, so this component must sit directly below it. Without a
// car, shieldStatus stays null.
void RaceCarShield::Awake() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
    if (!raceCarScript) return;
    shieldStatus = &raceCarScript->ProgressStatusShield();
    immortality = raceCarScript->settings.shield.immortality;
}

void RaceCarShield::Update() {
    // Zero means no resistance is running, so the reset below happens once, in the step that uses
    // up the time.
    if (dateResistance <= 0) return;
    dateResistance -= Time::DeltaTime();
    if (dateResistance > 0) return;
    dateResistance = 0;
    resistance = 0;
    shieldStatus->status = RaceCarStatusShieldStatus::None;
}

void RaceCarShield::SetCurrentShield(float value) {
    if (raceCarScript->DestroyIsDestroyed()) return;
    // With 0.4 left, an incoming 0.7 changes nothing and 0.3 is taken; refills go through Revival
    // or ResetCurrent.
    shieldStatus->current = std::min(shieldStatus->current, value);
}

void RaceCarShield::ResetCurrent() {
    shieldStatus->current = 1;
}

void RaceCarShield::SetImortality() {
    resistance = 1;
    dateResistance = immortality;
    shieldStatus->status = RaceCarStatusShieldStatus::Immortal;
}

void RaceCarShield::Revival() {
    SetImortality();
    shieldStatus->current = 1;
}

// Replaces whatever resistance and time are running; nothing is added up.
void RaceCarShield::SetDefense(float resistanceValue, float resistanceSeconds) {
    resistance = resistanceValue;
    dateResistance = resistanceSeconds;
    shieldStatus->status = RaceCarStatusShieldStatus::Resistant;
}

int RaceCarShield::GetPercentage(float pct) const {
    return FloorToInt(float(shieldStatus->max) * pct);
}

void RaceCarShieldLocal::Damage(int value, RaceCar* carShootingScript) {
    auto& car = *raceCarScript;
    if (car.StatisticsIsFinished() || car.DestroyIsDestroyed()) return;
    // Another machine's car reports the hits it finds on its own machine.
    if (carShootingScript && !carShootingScript->IsLocal()) return;
    // With resistance 0.25 a hit of 40 costs 30 points, which is 0.15 of a shield of 200. At
    // resistance 1 the loss is 0, yet the animation and the report still follow.
    int loss = RoundToInt((1 - resistance) * float(value));
    if (shieldStatus->max > 0) shieldStatus->current -= float(loss) / float(shieldStatus->max);
    if (shieldStatus->current <= 0)
        shieldStatus->current = 0;
    else
        car.AnimationActiveHit();
    // Here, where every hit the owner takes lands, also those reported by the shooter's machine: the copies
    // elsewhere show the shield this machine decides.
    if (auto* sync = car.Sync()) sync->Game().CarShield(shieldStatus->current);
}

// The fraction is left alone here: it changes when the owner's report arrives through
// SetCurrentShield.
void RaceCarShieldEnemy::Damage(int value, RaceCar* carShootingScript) {
    if (!carShootingScript || !carShootingScript->IsLocal()) return;
    raceCarScript->AnimationActiveHit();
}

// --- Facade ---

void RaceCar::ShieldHitCar(int value, RaceCar* carShootingScript) {
    shieldScript->Damage(value, carShootingScript);
}
void RaceCar::ShieldSetCurrentShield(float value) {
    shieldScript->SetCurrentShield(value);
}
void RaceCar::ShieldResetCurrent() {
    shieldScript->ResetCurrent();
}
void RaceCar::ShieldRevival() {
    shieldScript->Revival();
}
void RaceCar::ShieldSetDefense(float value, float seconds) {
    shieldScript->SetDefense(value, seconds);
}
bool RaceCar::ShieldIsWithResistance() {
    return shieldScript->IsWithMaxResistance();
}
int RaceCar::ShieldGetPercentage(float pct) {
    return shieldScript->GetPercentage(pct);
}

} // namespace gf

/*
 * Runs the ammunition gauge, a share from 0 to 1 kept in the car's progress status. Shoot() takes
 * one round off and starts a pause; Update() counts the pause down, refills the gauge and sets
 * `canShot`. Neither does anything until StartWeapon() has run and the car is known.
 */
#include "race/weapon/RaceCarAmmunition.h"

#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/weapon/RaceCarWeapon.h"

#include <algorithm>

namespace gf {

void RaceCarAmmunition::Start() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
    if (auto* car = raceCarScript.Get(); car && car->weaponScript) {
        // The car's weapon has to be set by now; otherwise both times keep their 0 and the gauge
        // refills in a single update.
        timeToReload = car->weaponScript->Settings().timeToStartReload;
        reloadTime = car->weaponScript->Settings().fullReloadTime;
    }
}

void RaceCarAmmunition::Shoot() {
    auto* car = raceCarScript.Get();
    if (!started || !car) return;
    auto& status = car->ProgressStatusAmmunition();
    // One round is 1/max of the gauge: with max 20 a shot takes 0.05.
    if (status.max > 0) status.current = std::max(status.current - 1.0f / float(status.max), 0.0f);
    dateReload = timeToReload;
}

void RaceCarAmmunition::Revival() {
    dateReload = 0;
    if (auto* car = raceCarScript.Get()) car->ProgressStatusAmmunition().canShot = false;
}

void RaceCarAmmunition::Update() {
    auto* car = raceCarScript.Get();
    if (!started || !car) return;
    auto& status = car->ProgressStatusAmmunition();
    float dt = Time::DeltaTime();
    if (status.current < 1) {
        // An empty gauge locks the weapon and refills at once, to the full.
        if (RoundToInt(status.current * float(status.max)) == 0 && status.canShot) {
            // Clearing the flag makes this happen once per emptying, so the pause is skipped only
            // then.
            status.canShot = false;
            dateReload = 0;
        }
        if (dateReload <= 0)
            status.current = reloadTime > 0 ? std::min(status.current + dt / reloadTime, 1.0f) : 1.0f;
        else
            dateReload -= dt;
    }
    if (status.current >= 1) status.canShot = true;
    // Comes last, so a wrecked car stays locked even with a full gauge.
    if (car->DestroyIsDestroyed()) status.canShot = false;
}

// --- RaceCar facade: ammunition ---

void RaceCar::AmmunitionShoot() {
    if (auto* ammunition = ammunitionScript.Get()) ammunition->Shoot();
}
void RaceCar::AmmunitionRevival() {
    if (auto* ammunition = ammunitionScript.Get()) ammunition->Revival();
}
void RaceCar::AmmunitionStartWeapon() {
    if (auto* ammunition = ammunitionScript.Get()) ammunition->StartWeapon();
}

} // namespace gf

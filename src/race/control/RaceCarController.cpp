/*
 * Turns a controller's requests into calls on the car beside it, passing the trigger on only when
 * its state changes, and gives RaceCar the methods that reach its controller and its bot.
 */
#include "race/control/RaceCarController.h"

#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "race/control/RaceCarBot.h"

namespace gf {

void RaceCarController::Awake() {
    raceCarScript = node().Get<RaceCar>();
}

void RaceCarController::ActiveController(bool value) {
    active = value;
}

void RaceCarController::SkillController() {
    auto* car = raceCarScript.Get();
    if (car && car->ProgressStatusSkill().actived && !car->DestroyIsDestroyed()) car->SkillAtive();
}

void RaceCarController::ShootController(const GameControllerShootCurrent& shootAction, bool force) {
    auto* car = raceCarScript.Get();
    if (!car) return;
    bool wanted = shootAction.shootActive;
    if (!force) {
        // Repeated on each unforced step without a request, not only at the release.
        if (!shootAction.shootActive) car->WeaponControllerOut(true);
        bool canShot = car->ProgressStatusAmmunition().canShot;
        if (!car->WeaponCanShoot() || !canShot || car->HackIsHacked() || car->DestroyIsDestroyed()) {
            // A trigger held on an empty gauge comes here on every step, while the weapon itself
            // is switched off just once, thanks to the comparison below.
            if (shootAction.shootActive && !canShot) car->WeaponNoBullets();
            wanted = false;
        }
    }
    if (wanted == shootActive) return;
    shootActive = wanted;
    car->WeaponSetShot(shootActive);
    if (auto* sync = car->Sync()) sync->Game().CarShooting(shootActive);
}

// --- RaceCar facade: controller and bot ---

void RaceCar::ControllerActive(bool value) {
    if (auto* controller = controllerScript.Get()) controller->ActiveController(value);
}

void RaceCar::BotStartRace() {
    if (auto* bot = botScript.Get()) bot->StartRace();
}

} // namespace gf

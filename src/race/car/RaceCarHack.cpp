/*
 * Holds a car in the hacked state for a time: ActiveHack sets the clock and starts the show,
 * Update counts it down, and DisableHack undoes it at 0 or when the car is destroyed. A copy of
 * another machine's car only forwards the hack and keeps no state here.
 */
#include "race/car/RaceCarHack.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "session/hud/effects/GameInterfaceEffects.h"

namespace gf {

GF_BEHAVIOUR(RaceCarHack);

void RaceCarHack::Awake() {
    raceCarScript = node().Get<RaceCar>();
    if (!raceCarScript) return;
    if (Node* sparks = raceCarScript->configurations.effects.hacked.Get())
        for (auto* system : sparks->GetAllInChildren<ParticleSystem>(true)) effect.emplace_back(*system);
}

void RaceCarHack::ActiveHack(float timeSeconds) {
    auto& car = *raceCarScript;
    // Another machine's car: its owner hacks the real one.
    if (auto* sync = car.Sync(); sync && !car.IsLocal()) {
        sync->Game().SendHack(timeSeconds);
        return;
    }
    if (car.ShieldIsWithResistance()) return;
    bool wasHacked = hacked;
    hacked = true;
    timeOn = timeSeconds;
    // Already hacked, so only the clock changes: the effects are playing and the bot's driver is
    // off. The new time replaces the old, even when it is shorter.
    if (wasHacked) return;
    car.AnimationActiveHack(true);
    for (auto& system : effect)
        if (system) system->Play();
    // The bot's driver lets go; the player's controls are the HUD's to lock.
    if (car.IsLocalBot()) car.ControllerActive(false);
    if (car.IsMain())
        if (auto* screen = GameInterfaceEffectsHack::data.Get()) screen->ActiveHack();
}

void RaceCarHack::Update() {
    if (!hacked) return;
    timeOn -= Time::DeltaTime();
    if (timeOn <= 0) DisableHack();
}

void RaceCarHack::DisableHack() {
    // Destroying a car calls this whether it was hacked or not; without the test a bot's driver
    // would be switched on for no reason.
    if (!hacked) return;
    auto& car = *raceCarScript;
    hacked = false;
    timeOn = 0;
    car.AnimationActiveHack(false);
    for (auto& system : effect)
        if (system) system->Stop();
    // A bot that finished while hacked does not get its driver back.
    if (car.IsLocalBot() && !car.StatisticsIsFinished()) car.ControllerActive(true);
    if (car.IsMain())
        if (auto* screen = GameInterfaceEffectsHack::data.Get()) screen->DisableHack();
}

// --- Facade ---

void RaceCar::HackActive(float timeSeconds) {
    hackScript->ActiveHack(timeSeconds);
}
void RaceCar::HackDisable() {
    hackScript->DisableHack();
}
bool RaceCar::HackIsHacked() {
    return hackScript->IsHacked();
}

} // namespace gf

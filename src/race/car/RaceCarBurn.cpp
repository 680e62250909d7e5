/*
 * Runs a burn as two falling clocks: the time left, and the remaining time at which the next tick
 * is due. ActivateBurn starts or prolongs it, Update spends the time and deals the ticks through
 * the car's damage, and DisableBurn clears everything when time runs out or the car is destroyed.
 */
#include "race/car/RaceCarBurn.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "session/hud/effects/GameInterfaceEffects.h"

namespace gf {

GF_BEHAVIOUR(RaceCarBurn);

void RaceCarBurn::Awake() {
    raceCarScript = node().Get<RaceCar>();
    if (!raceCarScript) return;
    settings = raceCarScript->settings.burned;
    if (Node* fire = raceCarScript->configurations.effects.burned.Get())
        for (auto* system : fire->GetAllInChildren<ParticleSystem>(true)) effect.emplace_back(*system);
}

void RaceCarBurn::Start() {
    // With 3 seconds and 2 times the gap is 1, so ticks fall with 2 and 1 seconds left.
    burnFrequency = settings.seconds / float(settings.times + 1);
}

void RaceCarBurn::ActivateBurn(RaceCar* _agressorRaceCar) {
    agressorRaceCar = _agressorRaceCar;
    if (burning) {
        // Longer, but on the same beat: the next tick stays as far off as it was.
        float added = settings.seconds - timeCountdown;
        timeCountdown = settings.seconds;
        // With 1.5 seconds left and the tick due at 1, added is 1.5: the clocks become 3 and 2.5,
        // and the tick is still half a second off.
        burnDamageCountdown += added;
        return;
    }
    if (raceCarScript->ShieldIsWithResistance()) return;
    // Another machine's car burns there; the copy only shows the flames.
    if (auto* sync = raceCarScript->Sync(); sync && !raceCarScript->IsLocal()) sync->Game().SendBurn();
    burning = true;
    timeCountdown = settings.seconds;
    burnDamageCountdown = settings.seconds - burnFrequency;
    for (auto& system : effect)
        if (system) system->Play();
    if (raceCarScript->IsMain())
        if (auto* screen = GameInterfaceEffectsFire::data.Get()) screen->ActiveFire();
}

void RaceCarBurn::Update() {
    if (!burning) return;
    if (timeCountdown > 0) {
        timeCountdown -= Time::DeltaTime();
        // The test above 0 keeps a tick from falling at the very end of the burn.
        if (timeCountdown > 0 && timeCountdown <= burnDamageCountdown) {
            auto& car = *raceCarScript;
            // A copy's flames are for show: its owner's machine burns the real car.
            if (car.IsLocal() || !car.Sync())
                car.DamageHitCar(agressorRaceCar.Get(), car.ShieldGetPercentage(settings.damagePercentage));
            burnDamageCountdown -= burnFrequency;
        }
    }
    // The tick may have destroyed the car, which already ran DisableBurn; burning is read again so
    // that it does not run twice.
    if (burning && timeCountdown <= 0) DisableBurn();
}

void RaceCarBurn::DisableBurn() {
    burning = false;
    agressorRaceCar = nullptr;
    timeCountdown = 0;
    burnDamageCountdown = 0;
    if (raceCarScript && raceCarScript->IsMain())
        if (auto* screen = GameInterfaceEffectsFire::data.Get()) screen->DisableFire();
    for (auto& system : effect)
        if (system) system->Stop();
}

// --- Facade ---

void RaceCar::BurnActivate(RaceCar* agressor) {
    burnScript->ActivateBurn(agressor);
}
void RaceCar::BurnDisable() {
    burnScript->DisableBurn();
}
bool RaceCar::BurnIsBurning() {
    return burnScript->IsBurning();
}

} // namespace gf

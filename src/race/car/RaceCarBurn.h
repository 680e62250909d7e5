#pragma once
// Burning: a flame's touch sets the car on fire for `seconds`, and every `burnFrequency` seconds it loses a
// share of its shield's maximum, caused by whoever lit it. Each new touch makes the fire last `seconds`
// again without moving the ticks, so a car held in a flame keeps ticking. A car at its maximum resistance
// (just respawned) does not catch fire, but one already burning burns on.

#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarSettings.h"

#include <vector>

namespace gf {

class ParticleSystem;
class RaceCar;

class RaceCarBurn final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    RaceCarSettingsBurned settings;
    /// Seconds between ticks: `seconds` / (`times` + 1), so the ticks sit inside the burn with a gap at
    /// each end.
    float burnFrequency = 1;
    bool burning = false;
    /// Seconds of burning left.
    float timeCountdown = 0;
    /// The remaining time at which the next tick falls.
    float burnDamageCountdown = 0;
    /// The car that set it on fire, or none.
    Ref<RaceCar> agressorRaceCar;

    /// Called every frame a flame touches the car.
    void ActivateBurn(RaceCar* _agressorRaceCar);
    void DisableBurn();
    bool IsBurning() const { return burning; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<Ref<ParticleSystem>> effect;
};

} // namespace gf

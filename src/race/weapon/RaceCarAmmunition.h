#pragma once
// The ammunition gauge: empty and locked until the car arms at the weapons line; then it refills, fires down
// to empty, locks until it has refilled completely, and resumes refilling a pause after the last shot.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class RaceCarAmmunition final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    bool started = false;
    float timeToReload = 0;
    float reloadTime = 0;
    /// Seconds left before refilling resumes.
    float dateReload = 0;

    /// One shot's use.
    void Shoot();
    /// After a respawn: locked until full.
    void Revival();
    /// Armed at the weapons line.
    void StartWeapon() { started = true; }

protected:
    void Start() override;
    void Update() override;
};

} // namespace gf

#pragma once
// Hacking: the hack skill's field takes a car's controls away for a time. The car's weapon takes no new shot
// and its skill does not charge meanwhile. A car at its maximum resistance refuses it.

#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class ParticleSystem;
class RaceCar;

class RaceCarHack final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    bool hacked = false;
    /// Seconds left.
    float timeOn = 0;

    /// A new hack while hacked runs for the new time.
    void ActiveHack(float timeSeconds);
    void DisableHack();
    bool IsHacked() const { return hacked; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Ref<ParticleSystem>> effect;
};

} // namespace gf

#pragma once
// A car's special move, on the car's authored skill object. Its numbers grow with the skill level, the
// floor of the mean of the car's five levels. A kind says what firing does, and when a bot should fire it.

#include "engine/scene/Behaviour.h"

#include <functional>

namespace gf {

class RaceCar;

class RaceCarSkill : public Behaviour {
public:
    /// The car body.
    Ref<Node> car;
    Ref<RaceCar> raceCarScript;
    int level = 1;

    virtual void Initialize(RaceCar& _raceCarScript);
    virtual void Active() = 0;
    virtual bool BotCheck() = 0;

protected:
    /// Plays or stops the particles below the skill object.
    void SetParticles(bool active);
    /// The kind's own sound, from the skill object's audio source, over the car's skill surge.
    void PlayEffectSound();
    /// Whether some other car of the race passes `test` (its RaceCar, and its x minus this car's x).
    bool AnyOtherCar(const std::function<bool(RaceCar& other, float xOffset)>& test) const;
};

} // namespace gf

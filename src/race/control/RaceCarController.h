#pragma once
// The one component that drives a car: the player's input on the player's car, the bot's brain on a bot this
// machine simulates. Remote and showcase cars have none. The race switches it on at the start and off at
// the finish (and while a bot is hacked) through RaceCar::ControllerActive.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class RaceCarController : public Behaviour {
public:
    /// Whether the controller drives the car now.
    bool active = false;
    /// The car, on the same object.
    Ref<RaceCar> raceCarScript;

    virtual void ActiveController(bool value);
    /// Fires the car's skill when it is charged and the car is still in one piece.
    void SkillController();

protected:
    void Awake() override;
};

} // namespace gf

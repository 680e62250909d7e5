#pragma once
// The one component that drives a car: the player's input on the player's car, the bot's brain on a bot this
// machine simulates. Remote and showcase cars have none. The race switches it on at the start and off at
// the finish (and while a bot is hacked) through RaceCar::ControllerActive.

#include "engine/scene/Behaviour.h"
#include "race/control/ControllerActions.h"

namespace gf {

class RaceCar;

class RaceCarController : public Behaviour {
public:
    /// The firing state this controller last applied to the weapon.
    bool shootActive = false;
    /// Whether the controller drives the car now.
    bool active = false;
    /// The car, on the same object.
    Ref<RaceCar> raceCarScript;

    virtual void ActiveController(bool value);
    /// Shoot arbitration, every physics step: the weapon fires only while the request holds and the car can
    /// (armed, loaded, neither hacked nor destroyed); `force` follows the request whatever the car can do.
    /// A request held on an empty gauge signals the empty gun.
    void ShootController(const GameControllerShootCurrent& shootAction, bool force);

protected:
    void Awake() override;
};

} // namespace gf

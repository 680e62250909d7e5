#pragma once
// The player's car, driven by the HUD's commands (GameInterfaceController), copied into the car every
// physics step: tilt in the air, brake, and brake on the ground while the player is idle.

#include "race/control/RaceCarController.h"

#include <functional>

namespace gf {

class RaceCarInterfaceController final : public RaceCarController {
public:
    /// True while something above the race (the menu's tutorial car) keeps the player's car on the brake.
    static inline std::function<bool()> holdBrake;
    /// True while something above the race (the tutorial's weapon lesson) makes the car fire exactly while the
    /// fire control is held, whatever the gun's ammunition or readiness.
    static inline std::function<bool()> forceShoot;

    /// Switched off, the car lets go of the tilt and the brake, so that nothing stays held while it is not
    /// driven (finish, hack).
    void ActiveController(bool value) override;

protected:
    void FixedUpdate() override;
};

} // namespace gf

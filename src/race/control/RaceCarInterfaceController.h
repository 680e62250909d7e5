#pragma once
// The player's car, driven by the HUD's commands (GameInterfaceController), copied into the car every
// physics step: tilt in the air, brake, and brake on the ground while the player is idle.

#include "race/control/RaceCarController.h"

namespace gf {

class RaceCarInterfaceController final : public RaceCarController {
public:
    /// Switched off, the car lets go of the tilt and the brake, so that nothing stays held while it is not
    /// driven (finish, hack).
    void ActiveController(bool value) override;

protected:
    void FixedUpdate() override;
};

} // namespace gf

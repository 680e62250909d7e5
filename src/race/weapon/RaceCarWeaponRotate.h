#pragma once
// The barrels' aim: follows the request while it is held, returns to rest ever faster once it is let go,
// and folds angles beyond a limit back inside it instead of sticking at the limit.

#include "engine/scene/Node.h"
#include "race/control/ControllerActions.h"
#include "race/weapon/RaceCarWeaponSettings.h"

#include <vector>

namespace gf {

class RaceCar;
class RaceCarWeaponAutoAim;

class RaceCarWeaponRotate {
public:
    Ref<RaceCar> raceCarScript;
    /// The car body.
    Ref<Node> car;
    std::vector<RaceCarConfigurationsWeaponFire> fires;
    RaceCarSettingsWeapon settings;
    /// Degrees from `baseAngle`, applied last.
    float lastAngle = 0;
    /// Seconds since the shoot control was released.
    float timing = 0;

    /// One physics step of aim. `autoAim` replaces the request's angle when the weapon has it.
    void SetRotate(GameControllerShootCurrent shootAction, RaceCarWeaponAutoAim* autoAim);
    /// Folds an angle past `upAngle` or `downAngle` back inside the limits.
    static float Limit(float a, float upAngle, float downAngle);
};

} // namespace gf

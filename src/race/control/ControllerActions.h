#pragma once
// The player's commands as the controls hand them to a car (the rotation's own sits with the rotation), and
// the aim command that both the HUD's fire widgets and a bot's aiming produce. Plain values, read by the car
// every physics step.

#include "engine/content/Fields.h"
#include "race/car/RaceCarRotateTypes.h"

namespace gf {

enum class ControllerBrakeAction : int { None = 0, Active = 1 };
enum class ControllerShootAction : int { None = 0, Active = 1 };
enum class ControllerSkillAction : int { None = 0, Active = 1 };

/// How a fire widget turns a drag into an aim: a free stick, a vertical slider, or the weapon's own aim.
enum class ControllerShootTypes : int { Analogic = 0, Slider = 1, Fixed = 2 };

/// One aim command: where to point (degrees counter-clockwise from +x, in (-180, 180]) and whether to fire.
struct GameControllerShootCurrent {
    float shootAngle = 0;
    bool shootActive = false;
    ControllerShootTypes shootType = ControllerShootTypes::Analogic;
    FIELDS(shootAngle, shootActive, shootType)
};

} // namespace gf

GF_ENUM_NAMES(gf::ControllerBrakeAction, None, Active);
GF_ENUM_NAMES(gf::ControllerShootAction, None, Active);
GF_ENUM_NAMES(gf::ControllerSkillAction, None, Active);
GF_ENUM_NAMES(gf::ControllerShootTypes, Analogic, Slider, Fixed);

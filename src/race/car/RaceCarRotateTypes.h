#pragma once
// Small rotation types that controllers and the animation name without the rotation itself.

#include "engine/content/Fields.h"

namespace gf {

/// Which way the car turned in the last physics step, in the air: TurnBack when its angle grew by more than
/// a degree, TurnFront when it shrank by more.
enum class RaceCarRotateStatus { None = 0, TurnBack = 1, TurnFront = 2 };
/// What the rotation does this step. None: on the ground.
enum class RaceCarRotateAction { None = 0, Decelerate = 1, TurnLeft = 2, TurnRight = 3 };
/// The rotation command of a controller (player or bot).
enum class ControllerRotateAction { None = 0, Left = 1, Right = 2 };

} // namespace gf

GF_ENUM_NAMES(gf::RaceCarRotateStatus, None, TurnBack, TurnFront);
GF_ENUM_NAMES(gf::RaceCarRotateAction, None, Decelerate, TurnLeft, TurnRight);
GF_ENUM_NAMES(gf::ControllerRotateAction, None, Left, Right);

#pragma once
// Small motor types that callers name without the motor itself (RaceCarMotor::Status, RaceCarMotor::DashPart).

#include "engine/content/Fields.h"

namespace gf {

/// What the motor did in the last physics step. None: no wheel on the ground.
enum class RaceCarMotorStatus { None = 0, Brake = 1, Run = 2, Turbo = 3, Dash = 4 };
/// What a dash pushes.
enum class RaceCarMotorDashPart { Body = 0, FirstWheel = 1 };

} // namespace gf

GF_ENUM_NAMES(gf::RaceCarMotorStatus, None, Brake, Run, Turbo, Dash);
GF_ENUM_NAMES(gf::RaceCarMotorDashPart, Body, FirstWheel);

/*
 * Copies the HUD's commands into the player's car on each physics step; while switched off it
 * still steps the commands and passes on the aim, but leaves tilt, brake, skill and trigger alone.
 */
#include "race/control/RaceCarInterfaceController.h"

#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "session/hud/controls/GameInterfaceController.h"

namespace gf {

GF_BEHAVIOUR(RaceCarInterfaceController);

void RaceCarInterfaceController::ActiveController(bool value) {
    if (!value) {
        if (auto* car = raceCarScript.Get()) {
            car->RotateSetController(ControllerRotateAction::None);
            car->MotorBraking(false);
        }
    }
    RaceCarController::ActiveController(value);
}

void RaceCarInterfaceController::FixedUpdate() {
    auto* controls = GameInterfaceController::data.Get();
    auto* car = raceCarScript.Get();
    if (!controls || !car) return;
    const GameControllerShootCurrent& shoot = controls->GetShootInfo();
    // Taken before StepReadCommands, so the skill decision below rests on the command as it stood
    // before that call.
    bool skill = controls->GetSkillAction() == ControllerSkillAction::Active;
    controls->StepReadCommands();
    if (!active) {
        car->WeaponSetRotate(shoot);
        return;
    }
    car->RotateSetController(controls->GetRotateAction());
    // The control, the hook and the idle check below can each put the brake on; a hook that is not
    // set counts as no.
    bool brake = controls->GetBrakeAction() == ControllerBrakeAction::Active || (holdBrake && holdBrake());
    if (skill) SkillController();
    // A player who has let go for a while gets held on the road rather than driven on by the motor.
    if (controls->IsIdle() && car->TerrainIsInGround()) brake = true;
    car->MotorBraking(brake);
    ShootController(shoot, forceShoot && forceShoot());
    car->WeaponSetRotate(shoot);
}

} // namespace gf

/*
 * Merges button operations and polled keys into command values that stay set until something
 * changes them. A button operation writes its command at once and, except for shooting, marks it
 * as held; Update then polls the keys and clears a command that neither a key nor a mark holds.
 * Shooting has no key here and is passed on to the chosen fire widget, so Initialization has to
 * run before a widget can hear it. Disable releases the commands and stops the polling until
 * Active is called.
 */
#include "session/hud/controls/GameInterfaceController.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceControllerShoot.h"

#include <utility>

namespace gf {

GF_BEHAVIOUR(GameInterfaceController);
GF_OPERATION(GameInterfaceController, RotateLeftBtn);
GF_OPERATION(GameInterfaceController, RotateRightBtn);
GF_OPERATION(GameInterfaceController, NoneRotateBtn);
GF_OPERATION(GameInterfaceController, BrakeBtn);
GF_OPERATION(GameInterfaceController, NoneBrakeBtn);
GF_OPERATION(GameInterfaceController, SkillBtn);
GF_OPERATION(GameInterfaceController, NoneSkillBtn);
GF_OPERATION(GameInterfaceController, ShootBtn);
GF_OPERATION(GameInterfaceController, NoneShootBtn);
GF_OPERATION(GameInterfaceController, ResetIdle);

void GameInterfaceController::Awake() {
    data = this;
}

void GameInterfaceController::RotateLeftBtn() {
    isRotateBtn = true;
    rotateAction = ControllerRotateAction::Left;
    ResetIdle();
}

void GameInterfaceController::RotateRightBtn() {
    isRotateBtn = true;
    rotateAction = ControllerRotateAction::Right;
    ResetIdle();
}

void GameInterfaceController::NoneRotateBtn() {
    isRotateBtn = false;
    ResetIdle();
}

void GameInterfaceController::BrakeBtn() {
    isBrakeBtn = true;
    brakeAction = ControllerBrakeAction::Active;
    ResetIdle();
}

void GameInterfaceController::NoneBrakeBtn() {
    isBrakeBtn = false;
    // Cleared at once, even with S down; the next keyboard read then sets it again.
    brakeAction = ControllerBrakeAction::None;
    ResetIdle();
}

void GameInterfaceController::SkillBtn() {
    isSkillAction = true;
    // Outlives the release of the button, until ReadKeyboard consumes it.
    isSkillTap = true;
    skillAction = ControllerSkillAction::Active;
    ResetIdle();
}

void GameInterfaceController::NoneSkillBtn() {
    isSkillAction = false;
    // Released in the frame of its press: the next read of the commands still sees the tap.
    if (!isSkillTap && !isSkillKept) skillAction = ControllerSkillAction::None;
    ResetIdle();
}

void GameInterfaceController::KeepSkillUntilStep() {
    // NoneSkillBtn checks this flag, so a release before the step leaves the command Active.
    isSkillKept = true;
    skillAction = ControllerSkillAction::Active;
}

void GameInterfaceController::StepReadCommands() {
    // Drops only the flag; the command itself goes back to None in a later ReadKeyboard, once
    // nothing else holds it.
    isSkillKept = false;
}

void GameInterfaceController::ShootBtn() {
    shootAction = ControllerShootAction::Active;
    if (auto* widget = chosen.Get()) widget->ActiveController();
    ResetIdle();
}

void GameInterfaceController::NoneShootBtn() {
    shootAction = ControllerShootAction::None;
    if (auto* widget = chosen.Get()) widget->DisableController();
    ResetIdle();
}

void GameInterfaceController::ResetIdle() {
    isIdle = false;
    idleTimeCount = 0;
}

void GameInterfaceController::Initialization(ControllerShootTypes shootType) {
    for (auto& entry : shoots) {
        // An entry of the right kind without a node is passed over, so a later one can still
        // match. With no match, the chosen widget stays as it was.
        if (entry.type != shootType || !entry.prefab) continue;
        entry.prefab->SetActive(true);
        chosen = entry.prefab->Get<GameInterfaceControllerShoot>();
        if (auto* widget = chosen.Get()) GameInterfaceControllerShoot::data = widget;
        return;
    }
}

void GameInterfaceController::Active() {
    active = true;
    if (auto* group = controlGroup.Get()) group->interactable = true;
}

void GameInterfaceController::Disable() {
    // The marks go along with the commands. A held mark left set would stop ReadKeyboard from
    // clearing a key's command after Active, and a leftover tap would fire the skill then.
    isRotateBtn = isBrakeBtn = isSkillAction = isSkillTap = isSkillKept = false;
    active = false;
    rotateAction = ControllerRotateAction::None;
    brakeAction = ControllerBrakeAction::None;
    shootAction = ControllerShootAction::None;
    skillAction = ControllerSkillAction::None;
    if (auto* group = controlGroup.Get()) group->interactable = false;
}

GameControllerShootCurrent& GameInterfaceController::GetShootInfo() {
    if (auto* widget = chosen.Get()) return widget->GetShootCurrent();
    // Returned by reference, so the fallback is a member that lives as long as the controller.
    return noWidget;
}

void GameInterfaceController::Update() {
    // While disabled, idle time stands still as well as the keys.
    if (!active) return;
    ReadKeyboard();
    CheckIdleUser();
}

void GameInterfaceController::ReadKeyboard() {
    // Reads and clears the tap in one go, ahead of the input check, so that a tap counts for
    // exactly one read on either path.
    bool skillTapped = std::exchange(isSkillTap, false);
    auto* input = InputSystem::Current();
    if (!input) {
        // NoneSkillBtn leaves a tapped command Active, so it has to be ended here even when there
        // are no keys to poll.
        if (!skillTapped && !isSkillAction && !isSkillKept) skillAction = ControllerSkillAction::None;
        return;
    }
    auto held = [&](const char* key) { return input->KeyHeld(key) && (!keyAllowed || keyAllowed(key)); };
    bool left = held("a"), right = held("d");
    if (left || right) {
        // With both keys down, left wins.
        rotateAction = left ? ControllerRotateAction::Left : ControllerRotateAction::Right;
        ResetIdle();
    } else if (!isRotateBtn) {
        rotateAction = ControllerRotateAction::None;
    }

    bool brake = held("s");
    if (brake && !isBrakeBtn) {
        brakeAction = ControllerBrakeAction::Active;
        ResetIdle();
    } else if (!brake && !isBrakeBtn) {
        brakeAction = ControllerBrakeAction::None;
    }

    // A tap whose release comes in the same frame as its press (quick fingers at a low frame rate) still
    // fires the skill for that frame; a kept press stays until a physics step has read it.
    bool skill = held("w") || (input->KeyDown("w") && (!keyAllowed || keyAllowed("w"))) || skillTapped || isSkillKept;
    // A press and release before this read arrive as a tap with no held mark: the command is
    // Active after this read and None after the next. While the button is held, neither branch
    // touches the command.
    if (skill && !isSkillAction) {
        skillAction = ControllerSkillAction::Active;
        ResetIdle();
    } else if (!skill && !isSkillAction) {
        skillAction = ControllerSkillAction::None;
    }
}

void GameInterfaceController::CheckIdleUser() {
    // Idleness counts only in a race that runs, and on unscaled time, so that a paused story race still counts.
    auto* race = RaceGame::race.Get();
    // Once idle, counting stops until ResetIdle clears the flag and the count together.
    if (!race || !race->raceStarted || isIdle) return;
    idleTimeCount += Time::UnscaledDeltaTime();
    if (idleTimeCount >= maxIdleTime) isIdle = true;
}

} // namespace gf

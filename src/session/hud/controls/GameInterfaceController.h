#pragma once
// The player's four commands, as the on-screen controls and the keyboard set them. The player's car reads
// them every physics step; a value written between two steps is seen by the next one.
//
// The on-screen buttons call the press and release operations (press="GameInterfaceController.BrakeBtn");
// keys A and D tilt, S brakes, W fires the skill. A key never releases what a held button keeps.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "race/control/ControllerActions.h"

#include <functional>
#include <string_view>
#include <vector>

namespace gf {

class GameInterfaceControllerShoot;

struct GameInterfaceControllerShootConfigurations {
    ControllerShootTypes type = ControllerShootTypes::Analogic;
    /// The fire widget of this kind, switched off until the race picks it.
    Ref<Node> prefab;
    FIELDS(type, prefab)
};

class GameInterfaceController final : public Behaviour {
public:
    static inline Ref<GameInterfaceController> data;
    /// When set, a key counts only while this allows it (the tutorial keeps locked controls' keys quiet).
    static inline std::function<bool(std::string_view key)> keyAllowed;

    /// Unscaled seconds without input after which the player counts as idle.
    float maxIdleTime = 20;
    std::vector<GameInterfaceControllerShootConfigurations> shoots;
    /// The group of the on-screen controls, which stops taking touches while the controls are disabled.
    Ref<CanvasGroup> controlGroup;
    FIELDS(maxIdleTime, shoots, controlGroup)

    ControllerRotateAction rotateAction = ControllerRotateAction::None;
    ControllerBrakeAction brakeAction = ControllerBrakeAction::None;
    ControllerShootAction shootAction = ControllerShootAction::None;
    ControllerSkillAction skillAction = ControllerSkillAction::None;
    bool isRotateBtn = false, isBrakeBtn = false, isSkillAction = false;
    /// The skill button was pressed since the commands were last read: a press and release within one frame
    /// still fires the skill for that frame.
    bool isSkillTap = false;
    /// The skill command stays Active until a physics step has read it (see KeepSkillUntilStep).
    bool isSkillKept = false;
    bool active = true;
    bool isIdle = false;
    float idleTimeCount = 0;

    // Bound to the on-screen controls; each one also counts as input and clears the idle state.
    void RotateLeftBtn();
    void RotateRightBtn();
    /// The rotate button let go; the command returns to None in the next frame unless a key holds it.
    void NoneRotateBtn();
    void BrakeBtn();
    void NoneBrakeBtn();
    void SkillBtn();
    void NoneSkillBtn();
    void ShootBtn();
    void NoneShootBtn();
    void ResetIdle();

    /// Keeps the skill command Active until the next physics step that runs has read it. For a press taken
    /// while the game stands still: no step runs in its frame, and a quick tap is gone by the time one does.
    void KeepSkillUntilStep();
    /// Called by the player's car in each physics step, once it has read the commands.
    void StepReadCommands();

    /// Switches on the fire widget of the first configuration of this kind; none when no entry has it.
    void Initialization(ControllerShootTypes shootType);
    /// Input again, after Disable.
    void Active();
    /// No input: every command released and the controls stop taking touches (while the car is hacked).
    void Disable();

    ControllerRotateAction GetRotateAction() const { return rotateAction; }
    ControllerBrakeAction GetBrakeAction() const { return brakeAction; }
    ControllerShootAction GetShootAction() const { return shootAction; }
    ControllerSkillAction GetSkillAction() const { return skillAction; }
    bool IsIdle() const { return isIdle; }
    /// The chosen fire widget's aim command; with no widget, a command that never aims nor fires.
    GameControllerShootCurrent& GetShootInfo();

protected:
    void Awake() override;
    void Update() override;

private:
    void ReadKeyboard();
    void CheckIdleUser();

    Ref<GameInterfaceControllerShoot> chosen;
    GameControllerShootCurrent noWidget;
};

} // namespace gf

#pragma once
// The tutorial race's control gate: shows, hides, locks and unlocks the on-screen rotate, brake, shoot and
// skill buttons lesson by lesson. While `shootActive` holds, the player's car fires exactly while the shoot
// control is held, with no ammunition or readiness checks, so that the weapon lesson cannot stall.
//
//   <TutorialControls turnLeftControl="HUD/Controls/Steering/RotateLeft" ... />

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace gf {

class TutorialControls final : public Behaviour {
public:
    static inline Ref<TutorialControls> data;

    Ref<Node> turnLeftControl, turnRightControl, shootControl, skillControl, breakControl;
    FIELDS(turnLeftControl, turnRightControl, shootControl, skillControl, breakControl)

    bool shootActive = false;

    void ShowRotateControls();
    void DisableRotateControls();
    void ShowShootControls(bool animate);
    void DisableWeaponControls();
    void ShowSkillControls();
    void DisableSkillControls();
    void HideAllControls();

    // For authored events.
    void HideRotateControls();
    void ShowBrakeControls();
    void DisableBrakeControls();
    bool CanShoot() const { return shootActive; }

    /// Shows or hides a control through its "GameControl" tween.
    static void ShowControl(const Ref<Node>& control, bool show);
    /// Locks (false) or unlocks (true): its button and image stop or start taking touches, and every image
    /// below it halves or doubles its alpha.
    static void DisableControl(const Ref<Node>& control, bool active);

    /// Whether a key's control is on screen and unlocked; keys of the other controls do nothing.
    bool KeyAllowed(std::string_view key) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Gate {
        bool shown = false, locked = false;
    };
    Gate* GateOf(const Ref<Node>& control);
    void Show(const Ref<Node>& control, bool show);
    void Lock(const Ref<Node>& control, bool active);

    Gate left, right, shoot, skill, brake;
};

} // namespace gf

/*
 * Keeps a shown and a locked flag for each of five controls, in step with what is on screen.
 * Lesson calls go through Show and Lock, which change the widget and then its Gate; KeyAllowed
 * reads the same gates, so the keys follow the buttons. Awake installs two hooks that find the
 * current instance through `data`, and OnDestroy removes them. `shootActive` stands apart from the
 * gates and answers the firing hook.
 */
#include "flow/tutorial/TutorialControls.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/anim/Tween.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "race/control/RaceCarInterfaceController.h"
#include "session/hud/controls/GameInterfaceController.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(TutorialControls);
GF_OPERATION(TutorialControls, HideRotateControls);
GF_OPERATION(TutorialControls, ShowBrakeControls);
GF_OPERATION(TutorialControls, DisableBrakeControls);

namespace {
constexpr const char* kControlTag = "GameControl";
}

void TutorialControls::Awake() {
    data = this;
    // Both hooks look the instance up on each call rather than capture this one. With none alive,
    // firing is not forced and every key passes.
    RaceCarInterfaceController::forceShoot = [] {
        auto* gate = TutorialControls::data.Get();
        return gate && gate->shootActive;
    };
    GameInterfaceController::keyAllowed = [](std::string_view key) {
        auto* gate = TutorialControls::data.Get();
        return !gate || gate->KeyAllowed(key);
    };
}

void TutorialControls::Start() {
    // Every control starts off screen; the lessons bring them in one by one.
    for (const Ref<Node>* control :
         {&turnLeftControl, &turnRightControl, &shootControl, &skillControl, &breakControl}) {
        if (Node* n = control->Get()) {
            // Only tweens with the control tag are rewound, so others on the node keep their
            // state. Touches stay off until ShowControl turns them on.
            for (auto* t : n->GetAll<Tween>())
                if (t->Instance() && t->Instance()->Id() == kControlTag) t->Instance()->Rewind(true);
            if (auto* group = n->Get<CanvasGroup>()) group->blocksRaycasts = false;
        }
    }
}

void TutorialControls::OnDestroy() {
    // An instance that has been replaced must not clear the hooks its successor relies on.
    if (data.Get() != this) return;
    data = nullptr;
    RaceCarInterfaceController::forceShoot = nullptr;
    GameInterfaceController::keyAllowed = nullptr;
}

TutorialControls::Gate* TutorialControls::GateOf(const Ref<Node>& control) {
    Node* n = control.Get();
    // Without this check a null reference would equal the first unset field and return that
    // control's gate.
    if (!n) return nullptr;
    if (n == turnLeftControl.Get()) return &left;
    if (n == turnRightControl.Get()) return &right;
    if (n == shootControl.Get()) return &shoot;
    if (n == skillControl.Get()) return &skill;
    if (n == breakControl.Get()) return &brake;
    return nullptr;
}

bool TutorialControls::KeyAllowed(std::string_view key) const {
    // A key held under a pop-up drives nothing below it.
    if (TutorialRaceController::InputTakenByPopUp()) return false;
    // After ShowRotateControls "d" passes, while "a" is shown but locked and is refused. A key
    // outside these four has no gate and passes.
    const Gate* g = key == "a" ? &left : key == "d" ? &right : key == "s" ? &brake : key == "w" ? &skill : nullptr;
    return !g || (g->shown && !g->locked);
}

void TutorialControls::ShowControl(const Ref<Node>& control, bool show) {
    AnimatorUtilities::AnimateElementByObject(control, kControlTag, show);
    // A control on its way out stops taking touches at once.
    if (Node* n = control.Get())
        if (auto* group = n->Get<CanvasGroup>()) group->blocksRaycasts = show;
}

void TutorialControls::DisableControl(const Ref<Node>& control, bool active) {
    Node* n = control.Get();
    if (!n) return;
    // The fire control holds one widget per aiming kind, each with its own button.
    for (auto* button : n->GetAllInChildren<Button>(true)) button->interactable = active;
    if (auto* image = n->Get<Image>()) image->raycastTarget = active;
    // An alpha of 0.8 drops to 0.4 on a lock and returns to 0.8 on the unlock. The control's own
    // image keeps its alpha, since the loop starts at its children.
    float factor = active ? 2.0f : 0.5f;
    for (auto& child : n->Children())
        for (auto* image : child->GetAllInChildren<Image>(true))
            // Never brighter than authored: a control shown unlocked keeps its full colour.
            image->color.a = std::min(1.0f, image->color.a * factor);
}

// Leaves the lock alone: a control hidden while locked comes back locked.
void TutorialControls::Show(const Ref<Node>& control, bool show) {
    ShowControl(control, show);
    if (Gate* g = GateOf(control)) g->shown = show;
}

void TutorialControls::Lock(const Ref<Node>& control, bool active) {
    DisableControl(control, active);
    // `active` means usable, so the gate stores its opposite.
    if (Gate* g = GateOf(control)) g->locked = !active;
}

void TutorialControls::ShowRotateControls() {
    Show(turnLeftControl, true);
    Show(turnRightControl, true);
    // Left comes in locked, which leaves right as the only way to steer.
    Lock(turnLeftControl, false);
}

void TutorialControls::DisableRotateControls() {
    Lock(turnRightControl, false);
}

// Without `animate` the control is unlocked where it stands and its shown flag does not change.
void TutorialControls::ShowShootControls(bool animate) {
    shootActive = true;
    if (animate) Show(shootControl, true);
    Lock(shootControl, true);
}

void TutorialControls::DisableWeaponControls() {
    shootActive = false;
    Lock(shootControl, false);
}

void TutorialControls::ShowSkillControls() {
    Show(skillControl, true);
}

void TutorialControls::DisableSkillControls() {
    Lock(skillControl, false);
}

// Forced firing ends before the widgets leave. Only the fire control is locked as well; the other
// four keep the lock state they had.
void TutorialControls::HideAllControls() {
    shootActive = false;
    if (auto* controls = GameInterfaceController::data.Get()) controls->NoneShootBtn();
    Lock(shootControl, false);
    for (const Ref<Node>* control : {&turnLeftControl, &turnRightControl, &shootControl, &skillControl, &breakControl})
        Show(*control, false);
}

void TutorialControls::HideRotateControls() {
    Show(turnLeftControl, false);
    Show(turnRightControl, false);
}

void TutorialControls::ShowBrakeControls() {
    Show(breakControl, true);
}

void TutorialControls::DisableBrakeControls() {
    Lock(breakControl, false);
    // Ending the brake lesson hands firing back. The fire control is unlocked but not shown here,
    // so it appears only if an earlier step brought it in.
    shootActive = true;
    Lock(shootControl, true);
}

} // namespace gf

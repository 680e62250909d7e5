/*
 * Mirrors one key's held state onto the look of a control and its key cap, touching them only on
 * the frame the state changes.
 */
#include "session/hud/controls/GameInterfaceControllerKeyHint.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceControllerKeyHint);

void GameInterfaceControllerKeyHint::Awake() {
    if (auto* platform = Platform::Current(); platform && platform->IsMobile()) node().SetActive(false);
}

void GameInterfaceControllerKeyHint::Update() {
    auto* input = InputSystem::Current();
    // An empty key or a missing input system counts as not held, so a hint shown pressed springs
    // back.
    bool held = input && !key.empty() && input->KeyHeld(key);
    if (held == shownHeld) return;
    shownHeld = held;
    if (auto* target = control.Get()) target->localScale = held ? Vec3(0.94f, 0.94f, 1) : Vec3(1, 1, 1);
    if (auto* cap = node().Get<Image>()) cap->color = held ? litColor : Color{1, 1, 1, 1};
}

} // namespace gf

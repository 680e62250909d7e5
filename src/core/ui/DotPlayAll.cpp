/*
 * Polls the space key each frame and passes the group named by myAnimation to AnimatorUtilities;
 * without an input system nothing happens.
 */
#include "core/ui/DotPlayAll.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"

namespace gf {

GF_BEHAVIOUR(DotPlayAll);

void DotPlayAll::Update() {
    auto* input = InputSystem::Current();
    if (input && input->KeyDown("space")) AnimatorUtilities::AnimateElement(myAnimation, true);
}

} // namespace gf

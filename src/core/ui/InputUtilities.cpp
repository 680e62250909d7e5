/*
 * Looks for a pointer that has just gone down and accepts only the mouse pointer or the first
 * touch in the list; other fingers, or no input system, give false.
 */
#include "core/ui/InputUtilities.h"

#include "engine/input/InputSystem.h"

namespace gf {

bool InputUtilities::DetectClick() {
    auto* input = InputSystem::Current();
    if (!input) return false;
    const auto& touches = input->Touches();
    for (const auto& p : input->Pointers()) {
        if (p.phase != PointerPhase::Down) continue;
        if (p.id == InputSystem::mousePointer) return true;
        if (!touches.empty() && touches.front().id == p.id) return true;
    }
    return false;
}

} // namespace gf

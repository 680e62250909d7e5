/*
 * Update follows one pointer from press to release and raises a single direction flag once the
 * drag is long enough. The flags are cleared at the start of each update, so a swipe must be read
 * before the next one.
 */
#include "core/ui/Swipe.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(Swipe);

void Swipe::Reset() {
    isDraging = false;
    swipeDelta = startTouch = {0, 0};
}

void Swipe::Update() {
    swipeLeft = swipeRight = swipeUp = swipeDown = false;
    auto* input = InputSystem::Current();
    if (!input) return;
    const auto& touches = input->Touches();
    for (const auto& p : input->Pointers()) {
        // A press by a later finger does not take over the drag.
        bool first = p.id == InputSystem::mousePointer || (!touches.empty() && touches.front().id == p.id);
        if (p.phase == PointerPhase::Down && first) {
            isDraging = true;
            pointer = p.id;
            startTouch = p.position;
        } else if ((p.phase == PointerPhase::Up || p.phase == PointerPhase::Cancel) && isDraging && p.id == pointer) {
            Reset();
        }
    }

    swipeDelta = {0, 0};
    Vec2 now = input->MousePosition();
    if (isDraging) {
        // When no touch carries the followed id, the mouse position stands.
        for (const auto& t : touches)
            if (t.id == pointer) now = t.position;
        swipeDelta = now - startTouch;
    }
    if (glm::length(swipeDelta) <= threshold) return;
    // The longer axis decides: (-130, 40) is about 136 long and counts as left. A tie goes to
    // vertical.
    if (std::abs(swipeDelta.x) > std::abs(swipeDelta.y))
        (swipeDelta.x < 0 ? swipeLeft : swipeRight) = true;
    else
        (swipeDelta.y < 0 ? swipeDown : swipeUp) = true;
    lastPosition = now;
    Reset();
}

} // namespace gf

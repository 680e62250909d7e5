#pragma once
// Turns a drag of the finger or mouse into one swipe in one of four directions. A drag gives at most one
// swipe: the finger must go down again for the next.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class Swipe final : public Behaviour {
public:
    /// How far a drag must go, in screen pixels, before it counts.
    static constexpr float threshold = 125;

    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeUp() const { return swipeUp; }
    bool SwipeDown() const { return swipeDown; }
    Vec2 SwipeDelta() const { return swipeDelta; }
    /// Where the pointer was when the last swipe counted.
    Vec2 LastPosition() const { return lastPosition; }

    void Reset();

protected:
    void Update() override;

private:
    bool swipeLeft = false, swipeRight = false, swipeUp = false, swipeDown = false, isDraging = false;
    Vec2 startTouch{0, 0}, swipeDelta{0, 0}, lastPosition{0, 0};
    int pointer = 0; // the finger (or the mouse) being followed
};

} // namespace gf

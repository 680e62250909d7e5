#pragma once
// What an interface control receives from pointers. A behaviour takes part by deriving from PointerHandler too;
// the interface finds the nearest handler above the node a pointer hits.

#include "engine/base/Math.h"
#include "engine/input/InputSystem.h"

namespace gf {

struct PointerEvent {
    int pointer = 0;
    /// Where the pointer is, and where it went down, in drawable pixels.
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    /// Movement since the last event, in drawable pixels.
    Vec2 delta{0, 0};
    /// Set on a release that ends a press cut short: a scroll view took the drag, or the pointer was cancelled.
    bool cancelled = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// Which events it wants; the interface passes others on to handlers further up.
    virtual bool WantsPress() const { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual bool WantsScroll() const { return false; }
    /// False while the control is disabled: it still covers what lies below it, but nothing reaches it.
    virtual bool Interactable() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    /// Reaches the pressed control wherever the pointer is released.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// A release over the pressed control, with no drag taken by another.
    virtual void OnPointerClick(const PointerEvent&) {}

    /// A pointer went down on something inside this drag handler.
    virtual void OnDragCandidate(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    /// Mouse wheel notches over it: positive y is up.
    virtual void OnScroll(Vec2 notches) {}
};

/// A control that takes typed text once focused.
class EditHandler {
public:
    virtual ~EditHandler() = default;
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    virtual void OnEdit(const EditInput& edit) = 0;
};

} // namespace gf

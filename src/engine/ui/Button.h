#pragma once
// A button. Pressing and releasing are separate events; the release reaches the pressed button wherever the
// pointer lets go, and a click is a release over the button that no scroll view took for a drag.
//
// Content names operations to call: click="Pause.Resume" calls Resume() on the nearest Pause among the
// button's parents, or else on the first Pause in the scenes. Code listens through the signals, which drop a
// listener when its owner dies.

#include "engine/content/ContentReader.h"
#include "engine/content/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

#include <functional>

namespace gf {

/// An operation named in content, "Class.Method", checked when read.
struct OperationName {
    std::string name;
    const Operation* operation = nullptr;
    explicit operator bool() const { return operation != nullptr; }
};

template <>
struct FieldTraits<OperationName> {
    static bool Parse(std::string_view text, OperationName& out, const FieldParse& where);
};

/// Calls a named operation on the nearest behaviour of its class among `from` and its parents, then in the
/// scenes. False, with a logged error, when there is none.
bool InvokeOperation(const OperationName& operation, Node& from);

class Button : public Selectable {
public:
    OperationName click, press, release;
    /// The node's scale while held down, eased in and out on unscaled time so it also moves over a paused
    /// race. 1 keeps the button still (a held race control, a list row that scrolls).
    float pressScale = 0.94f;
    /// A quiet button makes no press sound: it has its own, or is held while racing.
    bool quiet = false;
    FIELDS_EXTEND(Selectable, click, press, release, pressScale, quiet)

    Signal<> onClick, onPress, onRelease;

    /// Heard on the press of every button that is not quiet; the game connects its click here.
    static inline std::function<void()> pressSound;

    /// What a click does, callable from code (keyboard shortcuts, the driver).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;

private:
    Task<> EaseScale();
    /// Multiplies the node's own scale, which tweens and layout may set meanwhile.
    void ApplyFactor(float to);

    float factor = 1;
    Vec3 written{};
    Vec3 base{1, 1, 1};
    bool easing = false;
};

} // namespace gf

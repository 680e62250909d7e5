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
    FIELDS_EXTEND(Selectable, click, press, release)

    Signal<> onClick, onPress, onRelease;

    Button() {
        pressScale = 0.94f;
        quiet = false;
    }

    /// What a click does, callable from code (keyboard shortcuts, the driver).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
};

} // namespace gf

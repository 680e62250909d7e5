#pragma once
// The base of controls a player presses: it can be switched off, and tints its graphic while pressed or disabled.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace gf {

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    /// The graphic that shows the state; the node's own graphic when not set.
    Ref<Graphic> targetGraphic;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    /// Its alpha fades the whole control, labels included.
    Color disabledTint{1, 1, 1, 0.5f};
    FIELDS(interactable, targetGraphic, pressedTint, disabledTint)

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool on);
    /// Held down by at least one pointer.
    bool Pressed() const { return pressCount > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void Start() override;
    void OnDisable() override;
    void RefreshTint();

private:
    int pressCount = 0;
};

} // namespace gf

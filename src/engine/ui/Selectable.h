#pragma once
// The base of controls a player presses: it can be switched off, and tints its graphic while pressed or disabled.
// Buttons and toggles also sink a little while held and click as they are pressed.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <functional>

namespace gf {

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    /// The graphic that shows the state; the node's own graphic when not set.
    Ref<Graphic> targetGraphic;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    /// Its alpha fades the whole control, labels included.
    Color disabledTint{1, 1, 1, 0.5f};
    /// The node's scale while held down, eased in and out on unscaled time so it also moves over a paused
    /// race. 1 keeps the control still (a slider, a held race control, a full-screen tap catcher).
    float pressScale = 1;
    /// A quiet control makes no press sound: it has its own, or is held while racing.
    bool quiet = true;
    FIELDS(interactable, targetGraphic, pressedTint, disabledTint, pressScale, quiet)

    /// Heard on the press of every control that is not quiet; the game connects its click here.
    static inline std::function<void()> pressSound;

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
    Task<> EaseScale();
    /// Multiplies the node's own scale, which tweens and layout may set meanwhile.
    void ApplyFactor(float to);

    int pressCount = 0;
    float factor = 1;
    Vec3 written{};
    Vec3 base{1, 1, 1};
    bool easing = false;
};

} // namespace gf

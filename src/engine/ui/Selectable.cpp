#include "engine/ui/Selectable.h"

namespace gf {

void Selectable::SetInteractable(bool on) {
    interactable = on;
    if (!on) pressCount = 0;
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    if (pressCount > 0) --pressCount;
    RefreshTint();
}

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = node().Get<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    // A control switched off mid-press would otherwise come back looking held.
    pressCount = 0;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // The disabled alpha fades the whole control as it is drawn; the graphic takes only its colour.
    g->stateTint = !interactable ? disabledTint.WithAlpha(1) : Pressed() ? pressedTint : Color{1, 1, 1, 1};
}

} // namespace gf

#include "engine/ui/Selectable.h"

#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace gf {

void Selectable::SetInteractable(bool on) {
    interactable = on;
    if (!on) pressCount = 0;
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount;
    RefreshTint();
    if (!IsInteractable(*this)) return;
    if (!quiet && pressSound) pressSound();
    if (pressScale != 1 && !easing) StartTask(EaseScale());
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
    // A control switched off mid-press would otherwise come back looking held, and pressed in.
    pressCount = 0;
    RefreshTint();
    if (factor != 1) ApplyFactor(1);
    easing = false;
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // The disabled alpha fades the whole control as it is drawn; the graphic takes only its colour.
    g->stateTint = !interactable ? disabledTint.WithAlpha(1) : Pressed() ? pressedTint : Color{1, 1, 1, 1};
}

void Selectable::ApplyFactor(float to) {
    Node& n = node();
    // Whatever else set the scale since the last write becomes the scale at rest.
    if (factor == 1 || n.localScale != written) base = n.localScale;
    factor = to;
    n.localScale = Vec3(base.x * to, base.y * to, base.z);
    written = n.localScale;
}

Task<> Selectable::EaseScale() {
    easing = true;
    // Down quickly while held, then back up with a small overshoot once let go.
    constexpr float downSeconds = 0.06f, upSeconds = 0.16f;
    float t = 0;
    bool wasHeld = true;
    float from = factor;
    while (true) {
        bool held = Pressed();
        if (held != wasHeld) {
            from = factor;
            t = 0;
            wasHeld = held;
        }
        t += Time::UnscaledDeltaTime();
        if (held) {
            float k = std::min(1.0f, t / downSeconds);
            ApplyFactor(from + (pressScale - from) * k);
        } else {
            float k = std::min(1.0f, t / upSeconds);
            // An out-back curve: past 1 a little, then settling.
            constexpr float c = 1.7f;
            float u = k - 1;
            float eased = 1 + (c + 1) * u * u * u + c * u * u;
            ApplyFactor(from + (1 - from) * eased);
            if (k >= 1) break;
        }
        co_await NextFrame();
    }
    ApplyFactor(1);
    easing = false;
}

} // namespace gf

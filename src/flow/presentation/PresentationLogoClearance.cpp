#include "flow/presentation/PresentationLogoClearance.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(PresentationLogoClearance);

bool PresentationLogoClearance::Covered() const {
    for (const auto& panel : panels) {
        const CanvasGroup* g = panel.Get();
        // A panel fading in already counts, so the logo is away before the plate lands on it.
        if (g && g->node().ActiveInHierarchy() && g->alpha > 0.01f) return true;
    }
    return false;
}

void PresentationLogoClearance::LateUpdate() {
    CanvasGroup* g = group.Get();
    if (!g) return;
    float target = Covered() ? 0.0f : 1.0f;
    float step = fadeSeconds > 0 ? Time::UnscaledDeltaTime() / fadeSeconds : 1.0f;
    g->alpha = target < g->alpha ? std::max(target, g->alpha - step) : std::min(target, g->alpha + step);
    for (const auto& other : others)
        if (CanvasGroup* o = other.Get()) o->alpha = g->alpha;
}

} // namespace gf

/*
 * Off and On both go through Set, which does nothing when no canvas is referenced.
 */
#include "core/ui/DisableCanvas.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(DisableCanvas);

void DisableCanvas::Set(bool enable) {
    if (!canvas) return;
    for (auto* c : canvas->node().GetAllInChildren<Canvas>(true)) c->SetEnabled(enable);
}

} // namespace gf

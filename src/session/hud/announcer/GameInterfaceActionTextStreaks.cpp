/*
 * Sets both streaks symmetrically about x = 0: a text 200 wide with a gap of 12 puts them at -112
 * and 112.
 */
#include "session/hud/announcer/GameInterfaceActionTextStreaks.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceActionTextStreaks);

void GameInterfaceActionTextStreaks::LateUpdate() {
    auto* label = text.Get();
    if (!label) return;
    float half = label->CurrentLayout().extent.x / 2 + gap;
    if (auto* l = left.Get()) l->at.x = -half;
    if (auto* r = right.Get()) r->at.x = half;
}

} // namespace gf

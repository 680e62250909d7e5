/*
 * Matches a CanvasGroup's touch flags to its alpha, treating 0.01 or less as invisible, and skips
 * nodes without one.
 */
#include "menus/common/MenuPanel.h"

#include "engine/content/Registry.h"
#include "engine/ui/Canvas.h"

namespace gf {

GF_BEHAVIOUR(MenuPanel);

void MenuPanel::Follow() {
    auto* group = node().Get<CanvasGroup>();
    if (!group) return;
    bool seen = group->alpha > 0.01f;
    group->blocksRaycasts = seen;
    group->interactable = seen;
}

} // namespace gf

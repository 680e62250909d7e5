/*
 * Listens for the view placing its scrollbars and sets the vertical bar's size to 0 each time, so
 * the setting is reapplied after each placement.
 */
#include "core/ui/ScrollRectFix.h"

#include "engine/content/Registry.h"
#include "engine/ui/ScrollView.h"

namespace gf {

GF_BEHAVIOUR(ScrollRectFix);

void ScrollRectFix::Awake() {
    auto* view = node().Get<ScrollView>();
    if (!view) return;
    view->onScrollbarsPlaced.Listen(*this, [view] {
        if (Scrollbar* bar = view->verticalScrollbar.Get()) bar->SetSize(0);
    });
}

} // namespace gf

#include "engine/ui/Scrollbar.h"

#include "engine/content/Registry.h"
#include "engine/ui/Layout.h"

namespace gf {

void Scrollbar::SetSize(float share) {
    size = Clamp01(share);
    Place();
}

void Scrollbar::SetValue(float position) {
    value = Clamp01(position);
    Place();
}

void Scrollbar::Place() {
    RectTransform* h = handle.Get();
    auto* bar = node().Get<RectTransform>();
    if (!h || !bar) return;
    float track = vertical ? bar->LocalRect().height : bar->LocalRect().width;
    float least = track > 0 ? Clamp01(minHandleLength / track) : 1;
    float share = std::max(Clamp01(size), least);
    float from = (1 - share) * Clamp01(value);
    // The handle stretches across the bar and spans its share along it.
    Vec2 lo = vertical ? Vec2(0, from) : Vec2(from, 0);
    Vec2 hi = vertical ? Vec2(1, from + share) : Vec2(from + share, 1);
    if (lo == h->anchorMin && hi == h->anchorMax && h->size == Vec2(0, 0) && h->at == Vec2(0, 0)) return;
    h->anchorMin = lo;
    h->anchorMax = hi;
    h->size = {0, 0};
    h->at = {0, 0};
    // Placed after the frame's layout: lay the handle out now, not a frame late.
    UiLayout::ForceRebuild(node());
}

GF_BEHAVIOUR(Scrollbar);

} // namespace gf

#include "engine/ui/ScrollView.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"

namespace gf {

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return node().Get<RectTransform>();
}

bool ScrollView::Measure(Rect& view, Rect& box, Vec2& range) const {
    RectTransform* v = Viewport();
    RectTransform* c = content.Get();
    if (!v || !c) return false;
    view = v->LocalRect();
    // A content drawn smaller or larger than its own units scrolls by what it shows.
    Vec2 scale = Vec2(c->node().localScale);
    box = c->LocalRect();
    box = {box.x * scale.x, box.y * scale.y, box.width * scale.x, box.height * scale.y};
    box.x += c->node().localPosition.x;
    box.y += c->node().localPosition.y;
    range = glm::max(box.Size() - view.Size(), Vec2(0, 0));
    return true;
}

Vec2 ScrollView::NormalizedPosition() {
    Rect view, box;
    Vec2 range;
    if (!Measure(view, box, range)) return {0, 0};
    Vec2 out;
    out.x = range.x > 0 ? Clamp01((view.x - box.x) / range.x) : 0;
    out.y = range.y > 0 ? Clamp01((view.y - box.y) / range.y) : 1;
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    // Lists are filled and then scrolled in one go: the range must count the rows just added.
    UiLayout::ForceRebuild(node());
    Rect view, box;
    Vec2 range;
    if (!Measure(view, box, range)) return;
    Vec2 n = glm::clamp(position, Vec2(0, 0), Vec2(1, 1));
    Vec2 want{view.x - n.x * range.x, view.y - n.y * range.y};
    Vec2 shift = want - box.Min();
    if (!horizontal) shift.x = 0;
    if (!vertical) shift.y = 0;
    if (shift == Vec2(0, 0)) return;
    content->at += shift;
    content->node().localPosition += Vec3(shift, 0);
    UiLayout::ForceRebuild(node());
    PlaceScrollbars();
    onValueChanged.Emit(NormalizedPosition());
}

Vec2 ScrollView::MoveBy(Vec2 delta) {
    Rect view, box;
    Vec2 range;
    if (!Measure(view, box, range)) return {0, 0};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // The content's minimum corner may go from view.min - range up to view.min.
    Vec2 lo = view.Min() - range, hi = view.Min();
    Vec2 target = glm::clamp(box.Min() + delta, lo, hi);
    Vec2 moved = target - box.Min();
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    if (moved != Vec2(0, 0)) {
        content->at += moved;
        content->node().localPosition += Vec3(moved, 0);
        UiLayout::ForceRebuild(node());
        PlaceScrollbars();
        onValueChanged.Emit(NormalizedPosition());
    }
    return delta - moved;
}

void ScrollView::PlaceScrollbars() {
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        Rect view, box;
        Vec2 range;
        if (!Measure(view, box, range)) return;
        bar->SetSize(box.height > 0 ? std::min(1.0f, view.height / box.height) : 1);
        bar->SetValue(NormalizedPosition().y);
    }
    onScrollbarsPlaced.Emit();
}

float ScrollView::CanvasUnitsPerPixel() const {
    RectTransform* v = Viewport();
    if (!v) return 1;
    float pixels = glm::length(v->node().TransformPoint({1, 0}) - v->node().TransformPoint({0, 0}));
    return pixels > 0 ? 1 / pixels : 1;
}

void ScrollView::OnDragCandidate(const PointerEvent&) {
    // A finger on gliding content stops it, as on a phone.
    velocity = {0, 0};
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    dragging = true;
    velocity = {0, 0};
    frameDrag = {0, 0};
}

void ScrollView::OnDrag(const PointerEvent& e) {
    Vec2 delta = e.delta * CanvasUnitsPerPixel();
    MoveBy(delta);
    if (dragFrame != Time::FrameCount()) {
        dragFrame = Time::FrameCount();
        frameDrag = {0, 0};
    }
    frameDrag += delta;
    float dt = Time::UnscaledDeltaTime();
    if (dt > 0) {
        Vec2 now = frameDrag / dt;
        velocity = glm::mix(velocity, now, 0.8f);
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging = false;
    // A finger that rested before lifting throws nothing.
    if (dragFrame < Time::FrameCount() - 2) velocity = {0, 0};
    if (!inertia) velocity = {0, 0};
}

void ScrollView::OnScroll(Vec2 notches) {
    velocity = {0, 0};
    Vec2 step = notches * wheelStep;
    // The wheel turned up shows what is above: the content moves down.
    if (vertical)
        MoveBy({0, -step.y});
    else
        MoveBy({step.y + step.x, 0});
}

void ScrollView::Update() {
    if (dragging || velocity == Vec2(0, 0)) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 stopped = MoveBy(velocity * dt);
    // Hitting an end stops the glide on that axis; rounding leaves crumbs that are no end.
    if (std::abs(stopped.x) > 0.01f) velocity.x = 0;
    if (std::abs(stopped.y) > 0.01f) velocity.y = 0;
    velocity *= std::pow(Clamp(decelerationRate, 0, 1), dt);
    if (glm::length(velocity) < 1) velocity = {0, 0};
}

GF_BEHAVIOUR(ScrollView);

} // namespace gf

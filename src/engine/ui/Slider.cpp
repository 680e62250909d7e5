/*
 * Keeps a number inside its range, turning pointer positions into the value and the value into
 * anchors. A press or drag passes through FollowPointer and SetNormalized to SetValue, which
 * clamps, stores and redraws before it tells anyone. ShowValue goes the other way, from the stored
 * value to the fill and handle.
 */
#include "engine/ui/Slider.h"

#include "engine/content/Registry.h"

namespace gf {

float Slider::Normalized() const {
    // An empty range has no fraction, and dividing by its zero width would put NaN into the
    // anchors.
    if (maxValue == minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalized(float t, bool notify) {
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t)), notify);
}

void Slider::SetValue(float v, bool notify) {
    if (std::isnan(v)) return;
    // The limits may run backwards: with 10 to 0 a value still clamps to 0..10, and 7 normalizes
    // to 0.3.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = float(RoundToInt(v));
    if (v == value) return;
    value = v;
    ShowValue();
    if (!notify) return;
    onValueChanged.Emit(value);
    if (!change.name.empty()) InvokeOperation(change, node());
}

void Slider::Start() {
    Selectable::Start();
    float v = value;
    // NaN equals nothing, so SetValue can't take its early return for an unchanged value.
    value = NAN; // force the clamp and the visuals without telling anyone
    SetValue(v, false);
    // SetValue refuses a NaN that was loaded as the value, so the minimum takes its place.
    if (std::isnan(value)) value = minValue;
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    FollowPointer(e.position);
}

void Slider::FollowPointer(Vec2 screen) {
    auto* rt = node().Get<RectTransform>();
    if (!rt) return;
    Rect r = rt->LocalRect();
    Vec2 local = rt->ScreenToLocal(screen);
    bool horizontal = direction == SliderDirection::leftToRight || direction == SliderDirection::rightToLeft;
    float t =
        horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    // The fraction is measured from the left or bottom edge; a quarter from the left is 0.75 when
    // running right to left.
    if (direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom) t = 1 - t;
    SetNormalized(t);
}

void Slider::ShowValue() {
    float t = Normalized();
    int axis = direction == SliderDirection::leftToRight || direction == SliderDirection::rightToLeft ? 0 : 1;
    bool reversed = direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom;
    if (RectTransform* f = fill.Get()) {
        f->anchorMin[axis] = reversed ? 1 - t : 0;
        f->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* h = handle.Get()) h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1 - t : t;
}

GF_BEHAVIOUR(Slider);

} // namespace gf

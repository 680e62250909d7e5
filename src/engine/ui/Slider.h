#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider's rectangle.
// The fill stretches from the start to the value; the handle sits at the value.

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gf {

enum class SliderDirection : uint8_t { leftToRight, rightToLeft, bottomToTop, topToBottom };

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::leftToRight;
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
    OperationName change;
    FIELDS_EXTEND(Selectable, minValue, maxValue, value, wholeNumbers, direction, fill, handle, change)

    Signal<float> onValueChanged;

    float Value() const { return value; }
    /// Clamps (and rounds, with whole numbers) the value; listeners hear of a change only when `notify` is set.
    void SetValue(float v, bool notify = true);
    /// The value as a fraction 0..1 of the range.
    float Normalized() const;
    void SetNormalized(float t, bool notify = true);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Start() override;

private:
    void FollowPointer(Vec2 screen);
    void ShowValue();
};

} // namespace gf

GF_ENUM_NAMES(gf::SliderDirection, leftToRight, rightToLeft, bottomToTop, topToBottom);

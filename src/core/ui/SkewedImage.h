#pragma once
// An image slanted like the plates: its top leans right by skewX degrees.

#include "engine/ui/Image.h"

namespace gf {

class SkewedImage final : public Image {
public:
    float skewX = 15;
    float skewY = 0;
    FIELDS_EXTEND(Image, skewX, skewY)

    void Paint(UiPainter& painter, const RectTransform& rect) override;
};

} // namespace gf

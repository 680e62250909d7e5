#pragma once
// An image slanted like the plates and bars: the bottom edge stays and the top leans right by
// height x tan(skewX); skewY likewise lifts the right edge by width x tan(skewY). Fills and slices slant with it.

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

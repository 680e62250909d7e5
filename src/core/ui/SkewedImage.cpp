#include "core/ui/SkewedImage.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(SkewedImage);

void SkewedImage::Paint(UiPainter& painter, const RectTransform& rect) {
    skew = skewX;
    Image::Paint(painter, rect);
}

} // namespace gf

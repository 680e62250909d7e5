#pragma once
// Something the interface draws inside a node's rectangle. A graphic with raycastTarget set also catches
// pointers: it hands them to the nearest control above it, or blocks them when there is none.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiPainter.h"

namespace gf {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    FIELDS(color, raycastTarget)

    /// Set by the control that owns this graphic (pressed, disabled); multiplies the colour.
    Color stateTint{1, 1, 1, 1};
    Color PaintColor() const { return color * stateTint; }

    /// Adds this graphic's triangles; the canvas calls it in tree order, parents before children.
    virtual void Paint(UiPainter& painter, const RectTransform& rect) {}
};

} // namespace gf

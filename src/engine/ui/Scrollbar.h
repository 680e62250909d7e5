#pragma once
// A scroll view's position indicator: a handle that slides along the bar's own rectangle. `size` is the
// share of the bar the handle covers (the visible share of the content); the handle never gets shorter
// than `minHandleLength` canvas units, so a long list still shows a handle that can be seen.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace gf {

class Scrollbar final : public Behaviour {
public:
    Ref<RectTransform> handle;
    /// Upright (a vertical list) or across.
    bool vertical = true;
    /// 0 to 1: the handle's share of the bar.
    float size = 0.2f;
    /// 0 to 1: 0 at the bottom (or left), 1 at the top (or right), as a scroll view's normalised position.
    float value = 1;
    float minHandleLength = 28;
    FIELDS(handle, vertical, size, value, minHandleLength)

    void SetSize(float share);
    void SetValue(float position);

protected:
    void Start() override { Place(); }

private:
    void Place();
};

} // namespace gf

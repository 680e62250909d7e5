#pragma once
// A row of blocks for upgrade levels: the levels owned, then the levels a choice would add, then the rest.

#include "core/ui/SkewedImage.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"

#include <deque>

namespace gf {

class BarBlocks final : public Behaviour {
public:
    Color colorHide{1, 1, 1, 0.2f};
    Color colorShowed{1, 1, 1, 1};
    Color colorExtra{1, 0.8f, 0.2f, 1};
    /// Left to right. A deque: content fills it in place and resolves each reference later.
    std::deque<Ref<SkewedImage>> bars;
    FIELDS(colorHide, colorShowed, colorExtra, bars)

    void UpdateValue(int value, int extra);
};

} // namespace gf

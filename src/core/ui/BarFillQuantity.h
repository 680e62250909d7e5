#pragma once
// A quantity against its target, such as cards collected for the next level: "7/20" beside a fill.

#include "core/ui/SkewedImage.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/text/Label.h"

#include <deque>

namespace gf {

class BarFillQuantity final : public Behaviour {
public:
    std::deque<Ref<Label>> cardsText;
    Ref<SkewedImage> cardsFill;
    FIELDS(cardsText, cardsFill)

    /// A target of 0 shows the value alone, and the bar full: nothing is missing.
    void UpdateValue(int value, int target);
    void CompleteFill();
};

} // namespace gf

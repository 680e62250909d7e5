/*
 * Writes the same amount to each label and sets the fill to value over target, capped at full.
 */
#include "core/ui/BarFillQuantity.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(BarFillQuantity);

void BarFillQuantity::UpdateValue(int value, int target) {
    std::string shown = std::to_string(value);
    if (target > 0) shown += "<size=75%>/" + std::to_string(target);
    for (auto& text : cardsText)
        if (text) text->SetText(shown);
    // 30 of 20 fills to 1 rather than 1.5, while the text still reads 30/20.
    if (cardsFill) cardsFill->SetFillAmount(target > 0 ? std::min(1.0f, float(value) / float(target)) : 1.0f);
}

void BarFillQuantity::CompleteFill() {
    if (cardsFill) cardsFill->SetFillAmount(1);
}

} // namespace gf

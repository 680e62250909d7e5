/*
 * Picks each block's colour from its index: value 3 and extra 2 make blocks 0 to 2 owned, 3 and 4
 * extra.
 */
#include "core/ui/BarBlocks.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(BarBlocks);

void BarBlocks::UpdateValue(int value, int extra) {
    for (int i = 0; i < int(bars.size()); ++i) {
        if (!bars[i]) continue;
        bars[i]->color = i < value ? colorShowed : i < value + extra ? colorExtra : colorHide;
    }
}

} // namespace gf

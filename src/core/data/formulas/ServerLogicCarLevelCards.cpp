/*
 * Turns a level into a card count: level % 3 picks the step and level / 3 the power of ten, so
 * level 4 gives 2 * 10 = 20.
 */
#include "core/data/formulas/ServerLogicCarLevelCards.h"

#include <cmath>

namespace gf {

int ServerLogicCarLevelCards::GetTotalCards(int level) {
    if (level < 0) return 0;
    static constexpr int steps[3] = {1, 2, 5};
    return steps[level % 3] * int(std::pow(10.0, level / 3));
}

} // namespace gf

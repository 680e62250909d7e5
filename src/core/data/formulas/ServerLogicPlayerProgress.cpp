/*
 * Converts experience and trophies to levels and ranks and back, by a stepped cost curve and the
 * ascending RANKS table.
 */
#include "core/data/formulas/ServerLogicPlayerProgress.h"

#include <algorithm>

namespace gf {

int ServerLogicPlayerProgress::PlayerLevel(int experience) {
    int c = experience / 25;
    if (c < 0) return 0;
    int level = 0;
    // Works in units of 25 experience. A total exactly on a boundary already counts as the next
    // level: 75 gives 3, then 3 - 1 - 2 = 0, so level 3.
    while (c >= 0) {
        ++level;
        c -= std::min(level, 20);
    }
    return level;
}

int ServerLogicPlayerProgress::PlayerLevelMaxExp(int level) {
    if (level <= 0) return 0;
    // Each level costs 25 more than the one before, up to 500 from level 20 on.
    if (level <= 20) return 25 * level * (level + 1) / 2;
    // 210 is the sum of 1 to 20, so both branches meet at level 20.
    return 25 * (210 + 20 * (level - 20));
}

int ServerLogicPlayerProgress::PlayerRank(int trophies) {
    return int(std::count_if(RANKS.begin(), RANKS.end(), [&](int start) { return start <= trophies; }));
}

int ServerLogicPlayerProgress::PlayerRankMaxTrophies(int rank) {
    // Ranks count from 1 but the table from 0, so RANKS[rank] is already the following rank's
    // start: rank 3 gives 175.
    return rank >= 0 && rank < int(RANKS.size()) ? RANKS[rank] : 0;
}

} // namespace gf

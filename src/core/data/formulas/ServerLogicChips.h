#pragma once
// Client copies of the server's race chip and trophy-loss rules.

#include <algorithm>

namespace gf {

class ServerLogicChips {
public:
    static int RaceChipByPosition(int position) { return std::max(0, 12 - 2 * position); }
    /// Trophies for a position; the penalty for leaving a trophy race takes the last position.
    static int RaceRaceByPosition(int position, int trophies) {
        return std::max(0, 5 - (trophies + 50) / 100) - 2 * position + 7;
    }
};

} // namespace gf

#pragma once
// Client copies of the server's car rank rules.

#include "engine/base/Math.h"

namespace gf {

class ServerLogicCarProgress {
public:
    /// From the car's trophies; single precision as on the server.
    static int CarRank(int exp) { return CeilToInt(float(exp + 51) / 100.0f); }
    /// The trophies at which the rank after `rank` starts.
    static int CarRankMaxTrophies(int rank) { return rank >= 1 ? 100 * rank - 50 : 0; }
    static int RaceTrophies(int position) { return 22 - 6 * position; }
};

} // namespace gf

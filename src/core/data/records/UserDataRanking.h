#pragma once
// The player's ranking positions and best race times.

#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

struct UserDataRankingRaceTiming {
    /// Best time in milliseconds.
    int time = 0;
    int carId = 0;
    /// The race scene's name.
    std::string scene;
    FIELDS(time, carId, scene)
};

struct UserDataRanking {
    int globalPosition = 0;
    int localPosition = 0;
    /// A race result without it leaves the profile's ranking alone.
    std::optional<std::vector<UserDataRankingRaceTiming>> raceTiming;
    FIELDS(globalPosition, localPosition, raceTiming)
};

} // namespace gf

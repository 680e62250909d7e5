#pragma once
// Ranking rows and the parts a ranked player shows on a car.

#include "core/data/records/UserDataCar.h"
#include "engine/content/Fields.h"

#include <string>

namespace gf {

/// One ranking row; rows arrive best first.
struct RankingPlayerData {
    /// Account id.
    std::string id;
    std::string username;
    int trophies = 0;
    /// Carried, not shown.
    int xp = 0;
    /// The car shown with the row.
    int selectedCar = 0;
    /// Trophies, or the best race time in milliseconds in the race-time ranking.
    int score = 0;
    /// The row's position as the server ranks it.
    int rankingPosition = 0;
    FIELDS(id, username, trophies, xp, selectedCar, score, rankingPosition)
};

struct RankingCarItemsResponse {
    /// Car id.
    int id = 0;
    UserDataCarCurrentItems items;
    FIELDS(id, items)
};

} // namespace gf

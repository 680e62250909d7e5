#pragma once
// The result of one race: one record per car that finished, left or was stopped.

#include "core/data/records/PlayerData.h"
#include "race/car/RaceCarStatistics.h"

#include <vector>

namespace gf {

struct RaceGameStatisticsCar {
    RaceCarStatistics statistics;
    std::shared_ptr<PlayerData> player;
    /// Only a car that crossed the line.
    bool finished = false;
    /// Grid slot.
    int index = 0;
    /// 1-based, renumbered by every sort.
    int position = 0;
};

struct RaceGameStatistics {
    /// Wall-clock seconds (Time::Realtime) at the start; race times outside story races count from it.
    double startTime = 0;
    std::vector<RaceGameStatisticsCar> cars;
};

} // namespace gf

#pragma once
// What one car did in a race: its status, time and counters. The race keeps it live; the finish reports it
// to the game server and adds it to the player's totals.

#include "engine/content/Fields.h"

namespace gf {

enum class RaceCarStatisticsStatus { None = 0, Racing = 1, Finished = 2, Disconnected = 3, Interrupted = 4 };

struct RaceCarStatistics {
    RaceCarStatisticsStatus status = RaceCarStatisticsStatus::None;
    /// Seconds from the start to the finish line.
    double raceTime = 0;
    int flips = 0;
    int damage = 0;
    int kills = 0;
    int deaths = 0;
    FIELDS(status, raceTime, flips, damage, kills, deaths)
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceCarStatisticsStatus, None, Racing, Finished, Disconnected, Interrupted);

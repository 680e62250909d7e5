#pragma once
// Plays the statistics sequence by itself, for looking at it without racing first: the scene's authored
// player and race counters stand for the finished race, and the stand-alone sample stands for the server.

#include "race/car/RaceCarStatistics.h"

#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceEndGameStats;
class RaceGameLocal;

class GameInterfaceEndGameStatsPreview final : public Behaviour {
public:
    /// Left inactive: it only describes the player.
    Ref<RaceGameLocal> local;
    Ref<GameInterfaceEndGameStats> stats;
    RaceCarStatistics statistics;
    int position = 1;
    bool isTrophy = true;
    FIELDS(local, stats, statistics, position, isTrophy)

protected:
    void Start() override;
};

} // namespace gf

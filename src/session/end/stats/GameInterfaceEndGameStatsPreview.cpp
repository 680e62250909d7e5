/*
 * Hands the statistics sequence a finished race built from the scene's own fields, then sets it to
 * its Settings step.
 */
#include "session/end/stats/GameInterfaceEndGameStatsPreview.h"

#include "session/end/stats/GameInterfaceEndGameStats.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsPreview);

void GameInterfaceEndGameStatsPreview::Start() {
    // Both references are needed; if either is absent the sequence is left untouched.
    if (!local || !stats) return;
    RaceGameStatisticsCar row;
    row.statistics = statistics;
    row.player = local->mainPlayer;
    row.finished = true;
    row.position = position;
    // What SetSettings would find in the race's own records.
    stats->raceResult = local->RaceResultCompetitive();
    stats->isTrophy = isTrophy;
    stats->statisticsCar = row;
    stats->step = GameInterfaceEndGameStats::EndGameStatsSteps::Settings;
}

} // namespace gf

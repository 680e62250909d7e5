/*
 * Runs the statistics panels as a chain in which each step waits for the panel opened before it
 * and then sets up the next. SetSettings copies the race result and the player's row, and the
 * panels are fed from those copies. Update drives Advance until a panel holds it, and Finished is
 * what CanContinue reports.
 */
#include "session/end/stats/GameInterfaceEndGameStats.h"

#include "session/end/stats/GameInterfaceEndGameStatsBackground.h"
#include "session/end/stats/GameInterfaceEndGameStatsBars.h"
#include "session/end/stats/GameInterfaceEndGameStatsPlayer.h"
#include "session/end/stats/GameInterfaceEndGameStatsRewards.h"
#include "session/end/stats/GameInterfaceEndGameStatsTrack.h"
#include "session/flow/RaceGameProgress.h"

#include "engine/content/Registry.h"
#include "engine/ui/Image.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStats);

namespace {

/// An absent panel never holds the sequence.
template <class T>
bool Done(const Ref<T>& panel) {
    // This is what lets one sequence serve screens with different sets of panels.
    return !panel || panel->IsCompleted();
}

} // namespace

std::string GameInterfaceEndGameStats::ExpText(int value, int total) {
    // 120 of 100 gives "120", while 100 of 100 still gives "100/100".
    if (total < value) return std::to_string(value);
    return std::to_string(value) + "/" + std::to_string(total);
}

void GameInterfaceEndGameStats::BarPct(Image* image, float fraction) {
    if (image) image->SetFillAmount(fraction);
}

void GameInterfaceEndGameStats::SetSettings(const RaceResultResponse& result, bool trophy) {
    raceResult = result;
    isTrophy = trophy;
    int row = RaceGameProgress::data ? RaceGameProgress::data->GetMainPlayer() : -1;
    // No race data and no row for the player end alike: CanContinue turns true at once, so the end
    // screen is not held up.
    if (row < 0) {
        step = EndGameStatsSteps::Finished;
        return;
    }
    statisticsCar = RaceGameProgress::data->statistics.cars[std::size_t(row)];
    step = EndGameStatsSteps::Settings;
}

void GameInterfaceEndGameStats::Update() {
    // Absent or finished panels hand on within the frame; only a panel still at work holds the sequence.
    for (auto before = step; Advance(), step != before; before = step) {}
}

// Makes at most one move. Each case tests the panel set up by the case before it, so a new panel
// needs both its Setup in one step and its Done check in the following one.
void GameInterfaceEndGameStats::Advance() {
    const auto& user = raceResult.user;
    const auto& row = statisticsCar;
    using S = EndGameStatsSteps;
    switch (step) {
    case S::None:
    case S::Finished:
        break;
    case S::Settings:
        if (backgroundScript) StartTask(backgroundScript->Show());
        step = S::Open;
        break;
    case S::Open:
        if (!Done(backgroundScript)) break;
        if (playerScript) playerScript->Setup(row, user.ranking.value_or(UserDataRanking{}), isTrophy);
        // The division is handed over early, along with the player panel; the same panel gets its
        // full Setup two steps later, after the rank.
        if (playerLeagueDivisionScript) playerLeagueDivisionScript->SetDivision(user.league);
        step = S::Player;
        break;
    case S::Player:
        if (!Done(playerScript)) break;
        // The rank panel also receives the player panel, which has completed by now.
        if (playerRankScript) playerRankScript->Setup(playerScript, row, user.trophies);
        step = S::PlayerRank;
        break;
    case S::PlayerRank:
        if (!Done(playerRankScript)) break;
        if (playerLeagueDivisionScript) playerLeagueDivisionScript->Setup(row, user.league);
        step = S::PlayerLeagueDivision;
        break;
    case S::PlayerLeagueDivision:
        if (!Done(playerLeagueDivisionScript)) break;
        if (playerLevelScript) playerLevelScript->Setup(row, user.xp);
        step = S::PlayerLevel;
        break;
    case S::PlayerLevel:
        if (!Done(playerLevelScript)) break;
        if (carRankScript) carRankScript->Setup(row, raceResult.car.trophies);
        step = S::CarRank;
        break;
    case S::CarRank:
        if (!Done(carRankScript)) break;
        if (statsTrackScript) statsTrackScript->Setup(row);
        step = S::Stats;
        break;
    case S::Stats:
        if (!Done(statsTrackScript)) break;
        if (rewardsScript) rewardsScript->Setup(user.chips, row.position);
        step = S::Rewards;
        break;
    case S::Rewards:
        if (!Done(rewardsScript)) break;
        step = S::Finished;
        break;
    }
}

} // namespace gf

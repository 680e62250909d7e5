/*
 * Fills the player card with the state before the race and plays its entrance. Setup reads
 * trophies and experience from the player's record, draws the badge, texts and fills, then starts
 * Open, which reports completion once the entrance tween is over. The card stays in use after
 * that: the rank bar calls UpdateBadge on each rank change.
 */
#include "session/end/stats/GameInterfaceEndGameStatsPlayer.h"
#include "engine/text/Utf8.h"

#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/Badges.h"
#include "session/end/stats/GameInterfaceEndGameStats.h"
#include "session/end/stats/GameInterfaceEndGameStatsBars.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsPlayer);

namespace {

// Same rule as the bars use, so the fill does not jump when a bar takes over: 150 in 100 to 300
// gives 0.25, and an empty range gives 1.
float Fraction(int value, int base, int max) {
    return max == base ? 1.0f : float(value - base) / float(max - base);
}

} // namespace

void GameInterfaceEndGameStatsPlayer::Setup(const RaceGameStatisticsCar& row, const UserDataRanking& playerRanking,
                                            bool isTrophy) {
    using Progress = ServerLogicPlayerProgress;
    // Stored first because UpdateBadge passes ranking to the badge, both below and on later rank
    // changes.
    ranking = playerRanking;
    int trophies = row.player ? row.player->user->trophies : 0;
    int experience = row.player ? row.player->user->experience : 0;
    // With isTrophy false the rank badge, text and fill are left untouched; level and name are
    // filled either way.
    if (isTrophy) {
        int r = Progress::PlayerRank(trophies);
        // The same ranges as the rank bar, so the last rank reads full rather than empty.
        int base = GameInterfaceEndGameStatsPlayerRank::RankStart(r);
        int max = GameInterfaceEndGameStatsPlayerRank::RankEnd(r);
        UpdateBadge(r);
        if (rankTrophies) rankTrophies->SetText(GameInterfaceEndGameStats::ExpText(trophies, max));
        GameInterfaceEndGameStats::BarPct(rankFill.Get(), Fraction(trophies, base, max));
    }
    int l = Progress::PlayerLevel(experience);
    int base = Progress::PlayerLevelMaxExp(l - 1), max = Progress::PlayerLevelMaxExp(l);
    if (levelBadge) levelBadge->SetText(std::to_string(l));
    if (levelExperience) levelExperience->SetText(GameInterfaceEndGameStats::ExpText(experience, max));
    GameInterfaceEndGameStats::BarPct(levelFill.Get(), Fraction(experience, base, max));
    if (usernameText) {
        // A player's name is shown as typed, never read as markup.
        usernameText->literal = true;
        usernameText->SetText(row.player ? Utf8::Shorten(row.player->user->username, MAX_NAME_LETTERS + 1)
                                         : std::string());
    }
    StartTask(Open());
}

Task<> GameInterfaceEndGameStatsPlayer::Open() {
    AnimatorUtilities::AnimateElement(GAME_END_PLAYER_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_END_PLAYER_TAG);
    Complete();
}

void GameInterfaceEndGameStatsPlayer::UpdateBadge(int rank) {
    if (badge) badge->SetBadge(ServerLogicPlayerProgress::ResolvePlayerRank(rank), ranking);
}

} // namespace gf

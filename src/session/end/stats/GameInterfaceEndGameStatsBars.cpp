/*
 * Turns the race result into the start state of four end-screen bars and redraws their badges or
 * numbers when a bar crosses a level. Each Setup takes the value before the race, finds its level
 * and range, passes them with the change to StartRange, and last hands the fill and text to
 * ProgressSettings. From then on the base class moves the value, asks LevelMaxExp where a level
 * ends and calls the SetLevelUp and SetLevelDown overrides. A level starts where the one before it
 * ends, hence the lookups with level - 1.
 */
#include "session/end/stats/GameInterfaceEndGameStatsBars.h"
#include "menus/ranking/MenuRankingPlayerItem.h"

#include "core/data/formulas/ServerLogicCarProgress.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/Badges.h"
#include "core/ui/LocalizationUtilities.h"
#include "menus/league/MenuPlayerLeague.h"
#include "session/end/stats/GameInterfaceEndGameStats.h"
#include "session/end/stats/GameInterfaceEndGameStatsPlayer.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsPlayerRank);
GF_BEHAVIOUR(GameInterfaceEndGameStatsPlayerLeagueDivision);
GF_BEHAVIOUR(GameInterfaceEndGameStatsPlayerLevel);
GF_BEHAVIOUR(GameInterfaceEndGameStatsCarRank);

namespace {

/// "+12" or "-3"; no change reads "-0".
void ChangeLine(LocalizedLabel* line, int change, int place) {
    if (!line) return;
    LocalizationUtilities::SetLocalVariable(*line, "sign", change > 0 ? "+" : "-");
    LocalizationUtilities::SetLocalVariable(*line, "value", int32_t(std::abs(change)));
    if (place > 0)
        MenuRankingPlayerItem::UpdatePosition(*line, place, 2);
    else
        LocalizationUtilities::RefreshText(*line);
}

// Share of the range that value has covered: 130 in 100 to 250 gives 30 / 150 = 0.2. An empty
// range, as at the top rank or division, reads full and avoids a division by zero. Values outside
// the range are not clamped here.
float Fraction(int value, int base, int max) {
    return max == base ? 1.0f : float(value - base) / float(max - base);
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char could hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// --- Player rank ---

int GameInterfaceEndGameStatsPlayerRank::RankStart(int rank) {
    // Rank r starts where rank r - 1 ends. Ranks past the table are held to its size first: with
    // 10 entries, rank 12 is looked up as 9, the same as rank 10.
    return ServerLogicPlayerProgress::PlayerRankMaxTrophies(
        std::min(rank, int(ServerLogicPlayerProgress::RANKS.size())) - 1);
}

int GameInterfaceEndGameStatsPlayerRank::RankEnd(int rank) {
    // The rank table ends with the last rank's start; past it the table reads 0, which would rank the
    // player up again after every race.
    int last = int(ServerLogicPlayerProgress::RANKS.size());
    if (rank >= last) return ServerLogicPlayerProgress::RANKS.back();
    return ServerLogicPlayerProgress::PlayerRankMaxTrophies(rank);
}

int GameInterfaceEndGameStatsPlayerRank::LevelMaxExp(int rank) {
    return RankEnd(rank);
}

// The change is the new total less the trophies in the player's record, so that record must still
// hold the total from before the race: 480 there and 510 in the response give +30. Without a
// player the start is 0 and the whole new total counts as change. The reward line reads expDiff
// and so has to follow StartRange.
void GameInterfaceEndGameStatsPlayerRank::Setup(Ref<GameInterfaceEndGameStatsPlayer> player,
                                                const RaceGameStatisticsCar& row,
                                                const RaceResultResponseTrophiesData& trophies) {
    playerScript = std::move(player);
    animationStart = "";
    animationLevelUp = GAME_END_PLAYER_BADGE_UP_TAG;
    animationLevelDown = GAME_END_PLAYER_BADGE_DOWN_TAG;
    int old = row.player ? row.player->user->trophies : 0;
    int rank = ServerLogicPlayerProgress::PlayerRank(old);
    StartRange(old, rank, RankStart(rank), RankEnd(rank), trophies.current - old);
    ChangeLine(trophiesRewardLocalizeStringEvent.Get(), expDiff, row.position);
    AnimatorUtilities::AnimateElement(GAME_END_PLAYER_RANK_REWARD_TAG, true);
    ProgressSettings(row, rankFill, rankTrophies);
}

// The base call goes first, so the badge is drawn for the level the bar has moved to. The
// overrides of the other bars keep the same order.
void GameInterfaceEndGameStatsPlayerRank::SetLevelUp() {
    GameInterfaceEndGameStatsBarProgress::SetLevelUp();
    if (playerScript) playerScript->UpdateBadge(level);
}

void GameInterfaceEndGameStatsPlayerRank::SetLevelDown() {
    GameInterfaceEndGameStatsBarProgress::SetLevelDown();
    if (playerScript) playerScript->UpdateBadge(level);
}

// --- League division ---

int GameInterfaceEndGameStatsPlayerLeagueDivision::Threshold(int division) const {
    // Divisions count from 1, so division d reads scores[d - 1]. With scores 0, 100, 250, division
    // 2 starts at 100 and division 3 at 250; division 4 is held to 250 too, which leaves division
    // 3 an empty range.
    if (division < 1 || scores.empty()) return 0;
    return scores[std::min(division, int(scores.size())) - 1];
}

// Takes the race's score back off the current one, so 130 with a race score of 30 is looked up as
// 100. It also fills scores, which Threshold and LevelMaxExp read, so it has to run before either.
// The list is a copy, and is empty when the response has no divisions, which makes each threshold
// 0.
void GameInterfaceEndGameStatsPlayerLeagueDivision::Before(const RaceResultResponseLeagueData& league, int& division,
                                                           int& score) {
    scores = league.divisions ? league.divisions->scores : std::vector<int>{};
    auto data = MenuPlayerLeague::UserLeagueDivisionData(league.divisions, league.score - league.raceScore);
    division = data.division;
    score = data.score;
}

void GameInterfaceEndGameStatsPlayerLeagueDivision::ShowDivision(int division) {
    if (leagueBadgeScript) leagueBadgeScript->SetBadge(division);
    if (auto* line = divisionLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*line, "level", int32_t(division));
        LocalizationUtilities::RefreshText(*line);
    }
}

void GameInterfaceEndGameStatsPlayerLeagueDivision::SetDivision(
    const std::optional<RaceResultResponseLeagueData>& league) {
    if (!league) return;
    int d = 0, s = 0;
    Before(*league, d, s);
    // A division's bar runs from its own threshold to the next; the top one's range is empty.
    int base = Threshold(d), max = Threshold(d + 1);
    ShowDivision(d);
    if (auto* line = seasonLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*line, "season", int32_t(league->season));
        LocalizationUtilities::RefreshText(*line);
    }
    if (scoreText) scoreText->SetText(GameInterfaceEndGameStats::ExpText(s, max));
    GameInterfaceEndGameStats::BarPct(scoreFillDivisionFill.Get(), Fraction(s, base, max));
}

// Does not draw the badge, division number or season: SetDivision does that for the state before
// the race, and ShowDivision follows on each level change. Without league data the bar is set up
// from a default record.
void GameInterfaceEndGameStatsPlayerLeagueDivision::Setup(const RaceGameStatisticsCar& row,
                                                          const std::optional<RaceResultResponseLeagueData>& league) {
    animationStart = "";
    animationLevelUp = GAME_END_PLAYER_BADGE_UP_TAG;
    animationLevelDown = GAME_END_PLAYER_BADGE_DOWN_TAG;
    RaceResultResponseLeagueData none;
    const auto& data = league ? *league : none;
    int d = 0, s = 0;
    Before(data, d, s);
    StartRange(s, d, Threshold(d), Threshold(d + 1), data.raceScore);
    ChangeLine(scoreRewardLocalizeStringEvent.Get(), expDiff, row.position);
    AnimatorUtilities::AnimateElement(GAME_END_PLAYER_RANK_REWARD_TAG, true);
    ProgressSettings(row, scoreFillDivisionFill, scoreText);
}

void GameInterfaceEndGameStatsPlayerLeagueDivision::SetLevelUp() {
    GameInterfaceEndGameStatsBarProgress::SetLevelUp();
    ShowDivision(level);
}

void GameInterfaceEndGameStatsPlayerLeagueDivision::SetLevelDown() {
    GameInterfaceEndGameStatsBarProgress::SetLevelDown();
    ShowDivision(level);
}

// --- Player level ---

int GameInterfaceEndGameStatsPlayerLevel::LevelMaxExp(int playerLevel) {
    return ServerLogicPlayerProgress::PlayerLevelMaxExp(playerLevel);
}

// Level l runs from LevelMaxExp(l - 1) to LevelMaxExp(l). The gain is again the new total less the
// one in the player's record: 950 there and 1020 now give 70.
void GameInterfaceEndGameStatsPlayerLevel::Setup(const RaceGameStatisticsCar& row, const RaceResultResponseXpData& xp) {
    animationStart = "";
    animationLevelUp = GAME_END_PLAYER_LEVEL_UP_TAG;
    animationLevelDown = "";
    int old = row.player ? row.player->user->experience : 0;
    int l = ServerLogicPlayerProgress::PlayerLevel(old);
    StartRange(old, l, LevelMaxExp(l - 1), LevelMaxExp(l), xp.current - old);
    if (levelBadgeText) levelBadgeText->SetText(std::to_string(l));
    if (auto* line = expRewardLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*line, "value", int32_t(expDiff));
        LocalizationUtilities::RefreshText(*line);
    }
    AnimatorUtilities::AnimateElement(GAME_END_PLAYER_LEVEL_REWARD_TAG, true);
    ProgressSettings(row, levelFill, levelExperience);
}

void GameInterfaceEndGameStatsPlayerLevel::SetLevelUp() {
    GameInterfaceEndGameStatsBarProgress::SetLevelUp();
    if (levelBadgeText) levelBadgeText->SetText(std::to_string(level));
}

// --- Car rank ---

int GameInterfaceEndGameStatsCarRank::LevelMaxExp(int rank) {
    return ServerLogicCarProgress::CarRankMaxTrophies(rank);
}

void GameInterfaceEndGameStatsCarRank::ShowRank() {
    if (auto* line = rankLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*line, "level", int32_t(level));
        LocalizationUtilities::RefreshText(*line);
    }
}

// Besides setting the range, draws the text, fill and rank for the state before the race. These
// read level, expBase and expMax, so they have to follow StartRange.
void GameInterfaceEndGameStatsCarRank::Setup(const RaceGameStatisticsCar& row,
                                             const RaceResultResponseTrophiesData& trophies) {
    animationStart = GAME_END_CAR_TAG;
    animationLevelUp = GAME_END_CAR_RANK_UP_TAG;
    animationLevelDown = GAME_END_CAR_RANK_DOWN_TAG;
    int old = row.player ? row.player->car->trophies : 0;
    int rank = ServerLogicCarProgress::CarRank(old);
    StartRange(old, rank, LevelMaxExp(rank - 1), LevelMaxExp(rank), trophies.current - old);
    if (rankTrophies) rankTrophies->SetText(GameInterfaceEndGameStats::ExpText(old, expMax));
    GameInterfaceEndGameStats::BarPct(rankFill.Get(), Fraction(old, expBase, expMax));
    ShowRank();
    ChangeLine(trophiesRewardLocalizeStringEvent.Get(), expDiff, 0);
    if (row.player) {
        // The car's name and its pilot's, by the car's own keys.
        std::string tag = Lower(row.player->car->tag);
        // The keys are built in lower case: a car tag "Rex" gives "rex-carname" and
        // "rex-pilotname-simple".
        if (carLocalizeStringEvent) LocalizationUtilities::UpdateReference(*carLocalizeStringEvent, tag + "-carname");
        if (pilotLocalizeStringEvent)
            LocalizationUtilities::UpdateReference(*pilotLocalizeStringEvent, tag + "-pilotname-simple");
        // The picture already on the image stays when there is no race to ask or no sprite comes
        // back.
        if (avatarImage && RaceGame::race)
            if (Sprite avatar = RaceGame::race->GetAvatar(*row.player, false)) avatarImage->sprite = avatar;
    }
    ProgressSettings(row, rankFill, rankTrophies);
}

void GameInterfaceEndGameStatsCarRank::SetLevelUp() {
    GameInterfaceEndGameStatsBarProgress::SetLevelUp();
    ShowRank();
}

void GameInterfaceEndGameStatsCarRank::SetLevelDown() {
    GameInterfaceEndGameStatsBarProgress::SetLevelDown();
    ShowRank();
}

} // namespace gf

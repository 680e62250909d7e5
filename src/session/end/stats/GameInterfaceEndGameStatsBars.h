#pragma once
// The four bars of the statistics sequence: player rank (trophies), league division (score), player level
// (experience) and car rank (the car's trophies). Each says where its levels end and what changes with a level.

#include "core/data/records/RaceResultResponse.h"
#include "session/end/stats/GameInterfaceEndGameStatsBarProgress.h"

#include "engine/text/LocalizedLabel.h"

#include <vector>

namespace gf {

class GameInterfaceEndGameStatsPlayer;
class LeagueBadge;

class GameInterfaceEndGameStatsPlayerRank final : public GameInterfaceEndGameStatsBarProgress {
public:
    static constexpr const char* GAME_END_PLAYER_BADGE_UP_TAG = "EndGamePlayerBadgeUp";
    static constexpr const char* GAME_END_PLAYER_BADGE_DOWN_TAG = "EndGamePlayerBadgeDown";
    static constexpr const char* GAME_END_PLAYER_RANK_REWARD_TAG = "EndGamePlayerRankReward";

    Ref<Label> rankTrophies;
    Ref<Image> rankFill;
    Ref<LocalizedLabel> trophiesRewardLocalizeStringEvent;
    FIELDS_EXTEND(GameInterfaceEndGameStatsBarProgress, rankTrophies, rankFill, trophiesRewardLocalizeStringEvent)

    Ref<GameInterfaceEndGameStatsPlayer> playerScript;

    void Setup(Ref<GameInterfaceEndGameStatsPlayer> player, const RaceGameStatisticsCar& row,
               const RaceResultResponseTrophiesData& trophies);
    /// The last rank has no end: its range is empty, so its bar stays full and never ranks up again.
    int LevelMaxExp(int rank) override;
    void SetLevelUp() override;
    void SetLevelDown() override;
    /// Where a rank starts and ends, the last rank's range empty.
    static int RankStart(int rank);
    static int RankEnd(int rank);
};

class GameInterfaceEndGameStatsPlayerLeagueDivision final : public GameInterfaceEndGameStatsBarProgress {
public:
    static constexpr const char* GAME_END_PLAYER_BADGE_UP_TAG = "EndGamePlayerBadgeUp";
    static constexpr const char* GAME_END_PLAYER_BADGE_DOWN_TAG = "EndGamePlayerBadgeDown";
    static constexpr const char* GAME_END_PLAYER_RANK_REWARD_TAG = "EndGamePlayerRankReward";

    Ref<Label> scoreText;
    Ref<Image> scoreFillDivisionFill;
    Ref<LocalizedLabel> scoreRewardLocalizeStringEvent;
    Ref<LeagueBadge> leagueBadgeScript;
    /// The division's number ("level") and the season's ("season"); either may be absent. Three badge
    /// colours cannot tell ten divisions apart.
    Ref<LocalizedLabel> divisionLocalizeStringEvent;
    Ref<LocalizedLabel> seasonLocalizeStringEvent;
    FIELDS_EXTEND(GameInterfaceEndGameStatsBarProgress, scoreText, scoreFillDivisionFill,
                  scoreRewardLocalizeStringEvent, leagueBadgeScript, divisionLocalizeStringEvent,
                  seasonLocalizeStringEvent)

    /// The division thresholds.
    std::vector<int> scores;

    /// The division before the race.
    void SetDivision(const std::optional<RaceResultResponseLeagueData>& league);
    void Setup(const RaceGameStatisticsCar& row, const std::optional<RaceResultResponseLeagueData>& league);
    int LevelMaxExp(int division) override { return Threshold(division + 1); }
    void SetLevelUp() override;
    void SetLevelDown() override;

private:
    /// Threshold of a division, the last one for divisions past it; 0 before the first or without any.
    int Threshold(int division) const;
    /// Division and score before the race.
    void Before(const RaceResultResponseLeagueData& league, int& division, int& score);
    /// Badge and number of a division.
    void ShowDivision(int division);
};

class GameInterfaceEndGameStatsPlayerLevel final : public GameInterfaceEndGameStatsBarProgress {
public:
    static constexpr const char* GAME_END_PLAYER_LEVEL_UP_TAG = "EndGamePlayerLevelUp";
    static constexpr const char* GAME_END_PLAYER_LEVEL_REWARD_TAG = "EndGamePlayerLevelReward";

    Ref<Label> levelBadgeText;
    Ref<Label> levelExperience;
    Ref<Image> levelFill;
    Ref<LocalizedLabel> expRewardLocalizeStringEvent;
    FIELDS_EXTEND(GameInterfaceEndGameStatsBarProgress, levelBadgeText, levelExperience, levelFill,
                  expRewardLocalizeStringEvent)

    void Setup(const RaceGameStatisticsCar& row, const RaceResultResponseXpData& xp);
    int LevelMaxExp(int playerLevel) override;
    void SetLevelUp() override;
};

class GameInterfaceEndGameStatsCarRank final : public GameInterfaceEndGameStatsBarProgress {
public:
    static constexpr const char* GAME_END_CAR_TAG = "EndGameCar";
    static constexpr const char* GAME_END_CAR_RANK_UP_TAG = "EndGameCarRankUp";
    static constexpr const char* GAME_END_CAR_RANK_DOWN_TAG = "EndGameCarRankDown";

    Ref<LocalizedLabel> carLocalizeStringEvent;
    Ref<LocalizedLabel> pilotLocalizeStringEvent;
    Ref<Image> avatarImage;
    Ref<LocalizedLabel> rankLocalizeStringEvent;
    Ref<Label> rankTrophies;
    Ref<Image> rankFill;
    Ref<LocalizedLabel> trophiesRewardLocalizeStringEvent;
    FIELDS_EXTEND(GameInterfaceEndGameStatsBarProgress, carLocalizeStringEvent, pilotLocalizeStringEvent, avatarImage,
                  rankLocalizeStringEvent, rankTrophies, rankFill, trophiesRewardLocalizeStringEvent)

    void Setup(const RaceGameStatisticsCar& row, const RaceResultResponseTrophiesData& trophies);
    int LevelMaxExp(int rank) override;
    void SetLevelUp() override;
    void SetLevelDown() override;

private:
    void ShowRank();
};

} // namespace gf

#pragma once
// The player's league and gear pass in the running season.

#include "engine/content/Fields.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

struct UserDataSeasonLeagueDivisions {
    /// Ascending score thresholds; the player's division is the number of them not above the score.
    std::vector<int> scores;
    /// The division matchmaking uses.
    int userDivision = 0;
    FIELDS(scores, userDivision)

    /// The division of a league score.
    int DivisionOf(int score) const;
};

struct UserDataSeasonLeagueLastSeason {
    /// Final division; 0 none.
    int division = 0;
    int score = 0;
    bool rescuedReward = false;
    FIELDS(division, score, rescuedReward)
};

struct UserDataSeasonLeague {
    /// Entered this season.
    bool active = false;
    int score = 0;
    /// Replaced whole by race results.
    std::shared_ptr<UserDataSeasonLeagueDivisions> divisions;
    std::optional<UserDataSeasonLeagueLastSeason> lastSeason;
    FIELDS(active, score, divisions, lastSeason)
};

struct UserDataSeasonBattlePassBucketSettings {
    int maxChips = 0;
    /// Chips drained per interval.
    int intervalChips = 0;
    int intervalMinutes = 0;
    FIELDS(maxChips, intervalChips, intervalMinutes)
};

/// The race-chip bucket, drained over time.
struct UserDataSeasonBattlePassBucket {
    int chips = 0;
    /// Time of the last drain.
    std::string lastReset;
    UserDataSeasonBattlePassBucketSettings settings;
    FIELDS(chips, lastReset, settings)
};

/// Pass levels already collected on each track.
struct UserDataSeasonBattlePassRewards {
    int free = 0;
    int paid = 0;
    /// Collected beyond the free track.
    int extra = 0;
    FIELDS(free, paid, extra)
};

/// The pass level curve.
struct UserDataSeasonBattlePassLevelSettings {
    int levelBase = 0;
    int extraPerLevel = 0;
    FIELDS(levelBase, extraPerLevel)
};

struct UserDataSeasonBattlePassLastSeason {
    /// Chips of the previous season; 0 none.
    int chips = 0;
    bool rescuedReward = false;
    FIELDS(chips, rescuedReward)
};

/// The gear pass.
struct UserDataSeasonBattlePass {
    /// Collected this season; the pass level follows from them.
    int chips = 0;
    /// The paid track is open.
    bool subscribed = false;
    /// Replaced whole by race results.
    std::shared_ptr<UserDataSeasonBattlePassBucket> bucket;
    UserDataSeasonBattlePassRewards rewards;
    UserDataSeasonBattlePassLevelSettings levelSettings;
    std::optional<UserDataSeasonBattlePassLastSeason> lastSeason;
    FIELDS(chips, subscribed, bucket, rewards, levelSettings, lastSeason)
};

struct UserDataSeason {
    /// A settings season other than this one means the profile is stale.
    int season = 0;
    UserDataSeasonLeague league;
    /// Replaced whole by a pass purchase.
    std::shared_ptr<UserDataSeasonBattlePass> battlePass;
    FIELDS(season, league, battlePass)
};

} // namespace gf

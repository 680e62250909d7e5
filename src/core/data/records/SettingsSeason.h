#pragma once
// The running season as the settings describe it: its league divisions and the gear pass.

#include "core/data/records/RewardItem.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

struct SettingsSeasonLeagueUnlock {
    /// Trophies that open the league mode.
    int trophies = 0;
    FIELDS(trophies)
};

/// Element 0 of a division's rewards is its currency, element 1 its loot box (`details.chest.id`, `value` boxes).
struct SettingsSeasonLeagueDivisionReward : RewardItem {};

struct SettingsSeasonLeagueDivision {
    int division = 0;
    /// Bots of this division race at trophies botLevel * 100 + 50.
    int botLevel = 0;
    std::vector<SettingsSeasonLeagueDivisionReward> rewards;
    FIELDS(division, botLevel, rewards)
};

struct SettingsSeasonLeague {
    /// Absent from settings that predate the league's lock.
    std::optional<SettingsSeasonLeagueUnlock> unlock;
    std::vector<SettingsSeasonLeagueDivision> divisions;
    FIELDS(unlock, divisions)
};

struct SettingsSeasonBattlePassPurchasesGold {
    int normal = 0;
    int plus = 0;
    FIELDS(normal, plus)
};

struct SettingsSeasonBattlePassPurchasesPlus {
    /// Chips granted with the plus pass.
    int chips = 0;
    FIELDS(chips)
};

struct SettingsSeasonBattlePassPurchases {
    /// Gold prices of the two passes.
    SettingsSeasonBattlePassPurchasesGold gold;
    SettingsSeasonBattlePassPurchasesPlus plus;
    FIELDS(gold, plus)
};

/// One pass level's reward.
struct SettingsSeasonBattlePassPurchasesPlusReward : RewardItem {};

struct SettingsSeasonBattlePassRewards {
    /// Level n at index n - 1.
    std::vector<SettingsSeasonBattlePassPurchasesPlusReward> free;
    std::vector<SettingsSeasonBattlePassPurchasesPlusReward> paid;
    SettingsSeasonBattlePassPurchasesPlusReward extra;
    FIELDS(free, paid, extra)
};

/// The profile's own copies of these apply.
struct SettingsSeasonBattlePassBucket {
    int maxChips = 0;
    int intervalChips = 0;
    int intervalMinutes = 0;
    FIELDS(maxChips, intervalChips, intervalMinutes)
};

struct SettingsSeasonBattlePassLevel {
    int levelBase = 0;
    int extraPerLevel = 0;
    FIELDS(levelBase, extraPerLevel)
};

struct SettingsSeasonBattlePass {
    SettingsSeasonBattlePassPurchases purchases;
    SettingsSeasonBattlePassRewards rewards;
    SettingsSeasonBattlePassBucket bucket;
    SettingsSeasonBattlePassLevel level;
    FIELDS(purchases, rewards, bucket, level)
};

struct SettingsSeason {
    int season = 0;
    /// End of the season.
    std::string finishedAt;
    SettingsSeasonLeague league;
    SettingsSeasonBattlePass battlePass;
    FIELDS(season, finishedAt, league, battlePass)
};

} // namespace gf

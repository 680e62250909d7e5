#pragma once
// Changes the two currencies of a profile. Every change names why the balance moved; the reason never
// changes the arithmetic.

#include "core/data/records/UserData.h"

namespace gf {

class DataCurrencyController {
public:
    enum class Origin {
        Tutorial = 0,
        Store = 1,
        DailyWatched = 2,
        ChestsChipOpen = 3,
        ChestsChipReduceTime = 4,
        StoryRace = 5,
        StoryStarChest = 6,
        CarUpgrade = 7,
        WeaponUpgrade = 8,
        CarCustomizationSell = 9,
        RewardTrophy = 10,
        BuyCar = 11,
        RedeemCode = 12,
        BuyCarWeapon = 13,
        NewLevel = 14,
        DailyRewards = 15,
        FreeChest = 16,
        Bundle = 17,
        CustomizeBuyItem = 18,
        TrophyRoadRankUp = 19,
        SeasonLeagueRewards = 20,
        SeasonBattlePassRewards = 21,
        SeasonBattlePassActivate = 22,
        SeasonBattlePassReward = 23,
    };

    /// Adds `silver` (negative to spend); balances have no lower bound, the server has already agreed.
    static void UpdateSilver(UserData& user, int silver, Origin origin);
    static void UpdateGold(UserData& user, int gold, Origin origin);
};

} // namespace gf

#pragma once
// The player's profile as the server keeps it; also another player's public profile, shown read-only.
// The data store edits it in place as replies are confirmed. Sub-records that replies carry whole are shared
// pointers, so that a reply's record replaces the profile's by reference; they are null until read.

#include "core/data/records/UserDataBundle.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/records/UserDataMissions.h"
#include "core/data/records/UserDataRanking.h"
#include "core/data/records/UserDataRewards.h"
#include "core/data/records/UserDataSeason.h"
#include "core/data/records/UserDataStory.h"
#include "engine/content/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

/// Lifetime totals of competitive races.
struct UserDataStatistic {
    int races = 0;
    int victories = 0;
    int podiums = 0;
    int flips = 0;
    double damage = 0;
    int kills = 0;
    int deaths = 0;
    FIELDS(races, victories, podiums, flips, damage, kills, deaths)
};

/// Upgrade cards held per card kind.
struct UserDataCards {
    int shield = 0;
    int damage = 0;
    int motor = 0;
    int turbo = 0;
    int rotate = 0;
    FIELDS(shield, damage, motor, turbo, rotate)

    /// The count of a lower-case card kind ("motor"); null for a word that is no kind.
    int* Find(std::string_view kind);
};

struct UserDataAuthProvider {
    /// "google", "apple", ...; "none" when none is linked.
    std::string type;
    /// The player's id at that provider.
    std::string id;
    FIELDS(type, id)
};

struct UserData {
    std::string id;
    std::string username;
    std::string createDate;
    std::string region;
    std::string externalId;
    int trophies = 0;
    int xp = 0;
    bool hasLevelReward = false;
    int silverCoin = 0;
    int goldCoin = 0;
    int selectedCar = 0;
    std::vector<int> carsUnlocked;
    std::vector<int> weaponsUnlocked;
    UserDataRewards rewards;
    UserDataStory story;
    UserDataRanking ranking;
    UserDataStatistic statistics;
    UserDataCards cards;
    std::vector<UserDataCar> cars;
    std::shared_ptr<UserDataMissions> missions;
    UserDataAuthProvider authProvider;
    std::vector<UserDataBundle> bundles;
    UserDataSeason season;
    bool startChestPurchased = false;
    /// Rotation ids of store offers already bought.
    std::vector<int> storeItemsBought;
    std::string startChestExpiration;
    /// "" when never.
    std::string lastFreeCarUpgrade;
    bool rated = false;
    /// A paying player: no interstitials.
    bool alreadyBought = false;
    FIELDS(id, username, createDate, region, externalId, trophies, xp, hasLevelReward, silverCoin, goldCoin,
           selectedCar, carsUnlocked, weaponsUnlocked, rewards, story, ranking, statistics, cards, cars, missions,
           authProvider, bundles, season, startChestPurchased, storeItemsBought, startChestExpiration,
           lastFreeCarUpgrade, rated, alreadyBought)
};

} // namespace gf

#pragma once
// What the game offers, as the settings document sends it, read from the catalogue files of the content
// folder and checked against the game's own names before the server answers anything.

#include "core/data/records/RewardItem.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/SettingsDataMission.h"
#include "core/data/records/UserDataBundle.h"
#include "engine/content/Fields.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gf::server {

/// The weapon that comes with a car when it is bought.
struct CatalogueCarWeapon {
    int carId = 0;
    int weaponId = 0;
    FIELDS(carId, weaponId)
};

/// What a new account starts with.
struct CatalogueNewcomer {
    int silverCoin = 0;
    int goldCoin = 0;
    int carId = 0;
    std::string username = "Vanguard";
    FIELDS(silverCoin, goldCoin, carId, username)
};

/// A code that players type for a gift, once each.
struct CatalogueRedeemCode {
    std::string code;
    std::vector<RewardItem> rewards;
    FIELDS(code, rewards)
};

/// A place competitive races are run.
struct CatalogueRaceTrack {
    std::string scene;
    std::string track;
    std::vector<std::string> modifiers;
    FIELDS(scene, track, modifiers)
};

/// A range of whole numbers, both ends included.
struct CatalogueRange {
    int min = 0;
    int max = 0;
    FIELDS(min, max)
};

/// What a loot box of one kind holds, rolled when it is opened.
struct CatalogueChest {
    int id = 0;
    CatalogueRange silver;
    CatalogueRange gold;
    /// Card kinds drawn, and the cards of each.
    int cardKinds = 0;
    CatalogueRange cards;
    /// Percent chance of a car part for one of the player's cars.
    int partPercent = 0;
    FIELDS(id, silver, gold, cardKinds, cards, partPercent)
};

/// The pools the store's rotating offers are drawn from.
struct CatalogueStore {
    std::vector<SettingsDataStoreItem> dailyDeals;
    int dailyDealCount = 0;
    std::vector<SettingsDataStoreItem> specialOffers;
    int specialOfferCount = 0;
    FIELDS(dailyDeals, dailyDealCount, specialOffers, specialOfferCount)
};

/// A bundle offered to new players for some days; each pack is free and the bundle is taken once.
struct CatalogueBundle {
    std::string name;
    int days = 0;
    std::vector<UserDataBundlePack> packs;
    FIELDS(name, days, packs)
};

/// How seasons follow the clock, and how a league race scores.
struct CatalogueSeason {
    /// When season 1 began; each season lasts `days`, and the next begins as it ends.
    std::string firstStart;
    int days = 0;
    /// Ascending score thresholds of the league's divisions, one per division.
    std::vector<int> divisionScores;
    /// League points of each finishing position, winner first; a score never falls below 0.
    std::vector<int> leagueScores;
    /// Silver per chip of a finished season's gear pass, paid with its unclaimed rewards.
    int lastPassSilverPerChip = 0;
    FIELDS(firstStart, days, divisionScores, leagueScores, lastPassSilverPerChip)
};

/// Daily missions: `count` drawn from the pool each day, each with its own id and that day's window.
struct CatalogueMissions {
    std::vector<SettingsDataMission> pool;
    int count = 0;
    FIELDS(pool, count)
};

/// Story rules beside the chapters the settings send.
struct CatalogueStoryRules {
    /// Experience of a story victory; a defeat earns none.
    int victoryExperience = 0;
    /// Gas grants a player may take a day to race a stage again, each after an advert.
    int gasBonusesPerDay = 0;
    /// How long after a victory its silver can still be doubled.
    int doubleMinutes = 0;
    FIELDS(victoryExperience, gasBonusesPerDay, doubleMinutes)
};

/// The parts of the catalogue that only the server reads.
struct CatalogueRules {
    CatalogueNewcomer newcomer;
    std::vector<CatalogueCarWeapon> carWeapons;
    /// Paid once, for the first race of the tutorial.
    std::vector<RewardItem> tutorialReward;
    std::vector<CatalogueRedeemCode> redeemCodes;
    std::vector<CatalogueRaceTrack> races;
    /// Paid when the player collects a level-up.
    std::vector<RewardItem> levelReward;
    /// The rewards of the adverts a player may watch each day, in order.
    std::vector<TvRewardItem> tvRewards;
    std::vector<CatalogueChest> chests;
    /// Free loot boxes a player may open a day, each after an advert.
    int freeChestsPerDay = 0;
    /// Paid when the player's trophy record reaches a new rank.
    std::vector<RewardItem> rankUpReward;
    CatalogueStore store;
    std::vector<CatalogueBundle> bundles;
    CatalogueSeason season;
    CatalogueMissions missions;
    CatalogueStoryRules story;
    FIELDS(newcomer, carWeapons, tutorialReward, redeemCodes, races, levelReward, tvRewards, chests, freeChestsPerDay,
           rankUpReward, store, bundles, season, missions, story)
};

class Catalogue {
public:
    /// Reads every "*.json" of `folder` in name order, each adding its keys to the settings, and the server's
    /// own rules from "rules" members. Throws with the file and the fault when anything does not fit.
    static Catalogue Load(const std::filesystem::path& folder);

    const SettingsData& Settings() const { return settings; }
    const CatalogueRules& Rules() const { return rules; }

    const SettingsDataCar* Car(int id) const;
    const SettingsDataCarWeapon* Weapon(int id) const;
    /// The weapon a car comes with.
    const SettingsDataCarWeapon* StartWeapon(int carId) const;
    const CatalogueChest* Chest(int id) const;

    /// Every fault, empty when the catalogue is sound.
    std::vector<std::string> Check() const;

private:
    SettingsData settings;
    CatalogueRules rules;
};

} // namespace gf::server

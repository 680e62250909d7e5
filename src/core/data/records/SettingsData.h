#pragma once
// The game-wide configuration the server sends at every start. Read-only once downloaded.

#include "core/data/records/RewardData.h"
#include "core/data/records/SettingsDataCar.h"
#include "core/data/records/SettingsDataMatchmaking.h"
#include "core/data/records/SettingsDataMission.h"
#include "core/data/records/SettingsDataStore.h"
#include "core/data/records/SettingsDataStory.h"
#include "core/data/records/SettingsSeason.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

struct SettingsDataVersion {
    std::string current;
    /// The lowest app version allowed to play.
    std::string min;
    FIELDS(current, min)
};

/// Race counts: a first prompt after firstRace races, later ones every everyRace.
struct SettingsDataRaceConfigs {
    int firstRace = 0;
    int everyRace = 0;
    FIELDS(firstRace, everyRace)
};

/// Days of inactivity before each of the three inactivity reminders.
struct SettingsDataNotificationsConfigs {
    int greatInactivityDays = 0;
    int mediumInactivityDays = 0;
    int smallInactivityDays = 0;
    int chipStockMin = 0;
    int dailyWatchedHoursReminder = 0;
    FIELDS(greatInactivityDays, mediumInactivityDays, smallInactivityDays, chipStockMin, dailyWatchedHoursReminder)
};

struct SettingsDataFreeCarUpgrade {
    /// Stats below this level can be upgraded for free; damage never.
    int maxLevel = 0;
    /// Hours after the profile's last free upgrade before the next.
    int hours = 0;
    FIELDS(maxLevel, hours)
};

struct SettingsDataChest {
    int id = 0;
    int chipsWeight = 0;
    int chipsOpeningMinutes = 0;
    bool chipsReduceFree = false;
    FIELDS(id, chipsWeight, chipsOpeningMinutes, chipsReduceFree)
};

struct SettingsDataChestsChipReduceCost {
    float gold = 0;
    FIELDS(gold)
};

struct SettingsDataChestsChipReduce {
    int freeMinutes = 0;
    SettingsDataChestsChipReduceCost costPerMinute;
    FIELDS(freeMinutes, costPerMinute)
};

struct SettingsDataChestsChip {
    /// Chips of the double-chips video offer after a competitive race.
    int chipsDouble = 0;
    int chipsTarget = 0;
    SettingsDataChestsChipReduce reduce;
    FIELDS(chipsDouble, chipsTarget, reduce)
};

struct SettingsAdvertisingInterstitial {
    bool active = false;
    /// Seconds of play before the first interstitial.
    int firstSeconds = 0;
    int nextSeconds = 0;
    FIELDS(active, firstSeconds, nextSeconds)
};

struct SettingsAdvertising {
    /// Absent: interstitials are never allowed.
    std::optional<SettingsAdvertisingInterstitial> interstitial;
    FIELDS(interstitial)
};

struct SettingsData {
    std::string appleStoreUrl;
    std::string playStoreUrl;
    std::string supportEmail;
    SettingsDataMatchmaking matchmaking;
    SettingsDataRaceConfigs registerAlert;
    SettingsDataRaceConfigs ratingAlert;
    SettingsDataNotificationsConfigs notifications;
    SettingsDataVersion version;
    std::vector<SettingsDataCar> cars;
    std::vector<SettingsDataCarWeapon> carsWeapons;
    /// A document without the part catalogue is not taken.
    std::optional<std::vector<SettingsDataCarItem>> carsItems;
    std::vector<SettingsDataCarItemType> carsItemsTypes;
    std::vector<SettingsDataCarUpgradeCost> carsUpgradeCosts;
    SettingsDataStory story;
    std::vector<SettingsDataChest> chests;
    SettingsDataChestsChip chestsChip;
    RewardData reward;
    /// Days the starter chest offer runs.
    int storeStartChestDays = 0;
    SettingsDataFreeCarUpgrade freeCarUpgrade;
    /// Highest level of each of a car's five stats.
    int carMaxLevel = 0;
    SettingsDataCarItems carItems;
    SettingsDataStore store;
    std::vector<SettingsDataMission> missions;
    SettingsSeason season;
    SettingsAdvertising advertising;
    FIELDS(appleStoreUrl, playStoreUrl, supportEmail, matchmaking, registerAlert, ratingAlert, notifications, version,
           cars, carsWeapons, carsItems, carsItemsTypes, carsUpgradeCosts, story, chests, chestsChip, reward,
           storeStartChestDays, freeCarUpgrade, carMaxLevel, carItems, store, missions, season, advertising)
};

} // namespace gf

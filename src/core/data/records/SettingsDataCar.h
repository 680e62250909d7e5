#pragma once
// The settings' car, weapon and car-part catalogues with their prices and upgrade costs.

#include "core/data/records/CarItemTags.h"
#include "core/data/records/CostType.h"
#include "engine/content/Fields.h"

#include <string>
#include <vector>

namespace gf {

/// One car model of the catalogue.
struct SettingsDataCar {
    int id = 0;
    /// A `Car` name; it picks the car's template.
    std::string tag;
    std::string pilot;
    std::string name;
    int cost = 0;
    CostType costType = CostType::Free;
    bool active = false;
    /// Every stat's level while the car is not owned.
    int levelStart = 0;
    FIELDS(id, tag, pilot, name, cost, costType, active, levelStart)
};

struct SettingsDataCarWeapon {
    int id = 0;
    /// A `Weapon` name.
    std::string tag;
    int cost = 0;
    CostType costType = CostType::Free;
    bool active = false;
    FIELDS(id, tag, cost, costType, active)
};

/// A part kind: one of the ten names of `kCarPartKinds`.
struct SettingsDataCarItemType {
    int id = 0;
    std::string name;
    FIELDS(id, name)
};

/// One car part of the catalogue; the client catalogue is built from these.
struct SettingsDataCarItem {
    int id = 0;
    /// 0 for a part common to every car.
    int carId = 0;
    std::string style;
    /// The part kind's `SettingsDataCarItemType::id`.
    int typeId = 0;
    /// Grade, from 1.
    int rarity = 0;
    bool hasLevel = false;
    bool canBeBought = false;
    /// Attribute names raised one per level.
    std::vector<std::string> attributes;
    CarItemTags tags;
    FIELDS(id, carId, style, typeId, rarity, hasLevel, canBeBought, attributes, tags)
};

/// The price of reaching one car upgrade level.
struct SettingsDataCarUpgradeCost {
    static constexpr int MISSING_SILVER = 100000;
    static constexpr int MISSING_CARDS = 10000;

    int level = 0;
    int silver = 0;
    int cards = 0;
    FIELDS(level, silver, cards)

    /// The entry for a level; a level the list lacks costs MISSING_SILVER and MISSING_CARDS.
    static SettingsDataCarUpgradeCost For(const std::vector<SettingsDataCarUpgradeCost>& costs, int level);
};

struct SettingsDataCarItemsUpgradeLevels {
    /// Duplicates needed to level up.
    int upgradeAmount = 0;
    CostType costType = CostType::Free;
    int costValue = 0;
    FIELDS(upgradeAmount, costType, costValue)
};

struct SettingsDataCarItemsBuyRarities {
    CostType costType = CostType::Free;
    int costValue = 0;
    FIELDS(costType, costValue)
};

/// Part prices: upgrades by current level - 1, purchases by rarity - 1.
struct SettingsDataCarItems {
    std::vector<SettingsDataCarItemsUpgradeLevels> upgradeLevels;
    std::vector<SettingsDataCarItemsBuyRarities> buyRarities;
    FIELDS(upgradeLevels, buyRarities)
};

} // namespace gf

#include "server/Catalogue.h"

#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataCar.h"
#include "engine/content/Json.h"
#include "server/Rewards.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace gf::server {

namespace {

template <class E>
bool IsName(const std::string& text) {
    for (const char* name : EnumNames<E>::names)
        if (text == name) return true;
    return false;
}

/// The server's rules travel in the same files under one key the client never reads.
struct CatalogueFile {
    CatalogueRules rules;
    FIELDS(rules)
};

} // namespace

Catalogue Catalogue::Load(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (files.empty()) throw std::runtime_error("no catalogue files in " + folder.string());
    std::sort(files.begin(), files.end());

    Catalogue catalogue;
    for (auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        CatalogueFile own{catalogue.rules};
        if (!ReadJson(text.str(), catalogue.settings, error) || !ReadJson(text.str(), own, error))
            throw std::runtime_error(file.filename().string() + ": " + error);
        catalogue.rules = own.rules;
    }
    auto faults = catalogue.Check();
    if (!faults.empty()) throw std::runtime_error("catalogue: " + faults.front());
    return catalogue;
}

const SettingsDataCar* Catalogue::Car(int id) const {
    for (auto& car : settings.cars)
        if (car.id == id) return &car;
    return nullptr;
}

const SettingsDataCarWeapon* Catalogue::Weapon(int id) const {
    for (auto& weapon : settings.carsWeapons)
        if (weapon.id == id) return &weapon;
    return nullptr;
}

const SettingsDataCarWeapon* Catalogue::StartWeapon(int carId) const {
    for (auto& pair : rules.carWeapons)
        if (pair.carId == carId) return Weapon(pair.weaponId);
    return nullptr;
}

const CatalogueChest* Catalogue::Chest(int id) const {
    for (auto& chest : rules.chests)
        if (chest.id == id) return &chest;
    return nullptr;
}

std::vector<std::string> Catalogue::Check() const {
    std::vector<std::string> faults;
    auto fault = [&](std::string text) { faults.push_back(std::move(text)); };

    std::set<int> carIds, weaponIds, typeIds, itemIds;
    for (auto& car : settings.cars) {
        if (car.id <= 0 || !carIds.insert(car.id).second) fault("car id " + std::to_string(car.id) + " is not unique");
        if (!IsName<gf::Car>(car.tag)) fault("car " + std::to_string(car.id) + " has no such car '" + car.tag + "'");
        if (car.cost < 0) fault("car " + car.tag + " has a negative price");
        if (car.costType == CostType::Free && car.cost != 0) fault("car " + car.tag + " is free but has a price");
        if (car.levelStart < 1 || car.levelStart > settings.carMaxLevel)
            fault("car " + car.tag + " starts outside the levels");
    }
    for (auto& weapon : settings.carsWeapons) {
        if (weapon.id <= 0 || !weaponIds.insert(weapon.id).second)
            fault("weapon id " + std::to_string(weapon.id) + " is not unique");
        if (!IsName<gf::Weapon>(weapon.tag)) fault("no such weapon '" + weapon.tag + "'");
        if (weapon.cost < 0) fault("weapon " + weapon.tag + " has a negative price");
    }
    for (auto& type : settings.carsItemsTypes) {
        if (!typeIds.insert(type.id).second) fault("part kind id " + std::to_string(type.id) + " is not unique");
        if (std::find(kCarPartKinds.begin(), kCarPartKinds.end(), type.name) == kCarPartKinds.end())
            fault("no such part kind '" + type.name + "'");
    }
    if (!settings.carsItems || settings.carsItems->empty()) fault("the part catalogue is empty");
    for (auto& item : settings.carsItems.value_or(std::vector<SettingsDataCarItem>{})) {
        std::string name = "part " + std::to_string(item.id);
        if (item.id <= 0 || !itemIds.insert(item.id).second) fault(name + " has an id that is not unique");
        if (item.carId != 0 && !carIds.count(item.carId)) fault(name + " belongs to no car");
        if (!typeIds.count(item.typeId)) fault(name + " is of no part kind");
        if (item.rarity < 1 || item.rarity > int(settings.carItems.buyRarities.size()))
            fault(name + " has a rarity without a price");
        if (item.style.empty()) fault(name + " has no style");
    }
    int previous = 0;
    for (auto& cost : settings.carsUpgradeCosts) {
        if (cost.level <= previous) fault("upgrade costs are not in ascending level order");
        if (cost.silver < 0 || cost.cards < 0) fault("an upgrade cost is negative");
        previous = cost.level;
    }
    for (int level = 2; level <= settings.carMaxLevel; ++level)
        if (std::none_of(settings.carsUpgradeCosts.begin(), settings.carsUpgradeCosts.end(),
                         [&](auto& c) { return c.level == level; }))
            fault("no upgrade cost for level " + std::to_string(level));
    if (!Car(rules.newcomer.carId)) fault("the newcomer's car is not in the catalogue");
    for (auto& car : settings.cars)
        if (!StartWeapon(car.id)) fault("car " + car.tag + " comes with no weapon of the catalogue");
    if (settings.reward.dailyRewards.items.empty()) fault("the daily-reward ladder is empty");
    for (auto& reward : settings.reward.dailyRewards.items)
        if (!CanGrant(reward, *this)) fault("the daily-reward ladder holds a reward this server cannot grant");
    for (auto& reward : rules.tvRewards)
        if (!CanGrant(reward, *this)) fault("the TV rewards hold a reward this server cannot grant");
    for (auto& chest : rules.chests) {
        std::string name = "loot box " + std::to_string(chest.id);
        for (auto* range : {&chest.silver, &chest.gold, &chest.cards})
            if (range->min < 0 || range->max < range->min) fault(name + " has a range that is upside down");
        if (chest.cardKinds < 0 || chest.cardKinds > 5) fault(name + " draws more card kinds than there are");
        if (chest.partPercent < 0 || chest.partPercent > 100) fault(name + " has a part chance beyond 0 to 100");
    }
    if (!Chest(1)) fault("there is no loot box 1, the free one");
    int threshold = -1;
    for (auto& tile : settings.reward.trophiesRoad.items) {
        if (tile.trophies <= threshold) fault("the trophy road is not in ascending trophy order");
        threshold = tile.trophies;
        if (!CanGrant(tile, *this)) fault("the trophy road holds a reward this server cannot grant");
    }
    if (rules.rankUpReward.empty()) fault("the rank-up reward is empty");
    for (auto& reward : rules.rankUpReward)
        if (!CanGrant(reward, *this)) fault("the rank-up reward holds a reward this server cannot grant");
    // No real money: every offer is free (after an advert) or priced in silver or gold, and gold itself is
    // bought with silver.
    std::set<int> offerIds;
    auto checkOffers = [&](const std::vector<SettingsDataStoreItem>& offers, const std::string& shelf, bool fixed) {
        for (auto& offer : offers) {
            std::string name = shelf + " offer " + std::to_string(offer.id);
            if (fixed && (offer.id <= 0 || offer.id >= 1'000'000 || !offerIds.insert(offer.id).second))
                fault(name + " has an id that is not unique");
            if (offer.cost < 0 || (offer.costType == CostType::Free) != (offer.cost == 0))
                fault(name + " has a price that does not fit its kind");
            if (offer.Kind() == RewardType::Gold && offer.costType == CostType::Gold)
                fault(name + " sells gold for gold");
            if (offer.discount < 0 || offer.discount >= 1) fault(name + " has a discount outside 0 to 1");
            if (!offer.storeId.empty()) fault(name + " names a store product, but nothing here is sold for money");
            if (!CanGrant(offer, *this)) fault(name + " holds a reward this server cannot grant");
        }
    };
    checkOffers(settings.store.start, "starter", true);
    checkOffers(settings.store.silver, "silver", true);
    checkOffers(settings.store.gold, "gold", true);
    checkOffers(settings.store.chest, "chest", true);
    checkOffers(rules.store.dailyDeals, "daily deal", false);
    checkOffers(rules.store.specialOffers, "special", false);
    if (settings.store.start.size() != 1) fault("the starter pack is not exactly one offer");
    if (rules.store.dailyDealCount < 0 || rules.store.dailyDealCount > 9 || rules.store.specialOfferCount < 0 ||
        rules.store.specialOfferCount > 9)
        fault("a rotation holds more offers than its ids allow");
    std::set<int> packIds;
    for (auto& bundle : rules.bundles) {
        if (bundle.name.empty() || bundle.days <= 0 || bundle.packs.empty())
            fault("bundle '" + bundle.name + "' needs a name, days and packs");
        for (auto& pack : bundle.packs) {
            if (pack.id <= 0 || !packIds.insert(pack.id).second)
                fault("bundle pack " + std::to_string(pack.id) + " has an id that is not unique");
            if (!pack.storeIdPrice.empty()) fault("bundle pack " + std::to_string(pack.id) + " is sold for money");
            for (auto& reward : pack.items)
                if (!CanGrant(reward, *this))
                    fault("bundle " + bundle.name + " holds a reward this server cannot grant");
        }
    }
    if (rules.levelReward.empty()) fault("the level-up reward is empty");
    for (auto& reward : rules.levelReward)
        if (!CanGrant(reward, *this)) fault("the level-up reward holds a reward this server cannot grant");
    for (auto& reward : rules.tutorialReward)
        if (!CanGrant(reward, *this)) fault("the tutorial reward holds a reward this server cannot grant");
    std::set<std::string> codes;
    for (auto& code : rules.redeemCodes) {
        if (code.code.empty() || !codes.insert(code.code).second)
            fault("redeem code '" + code.code + "' is not unique");
        for (char c : code.code)
            if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
                fault("redeem code '" + code.code + "' is not upper-case letters and digits");
        for (auto& reward : code.rewards)
            if (!CanGrant(reward, *this))
                fault("redeem code " + code.code + " holds a reward this server cannot grant");
    }
    if (rules.races.empty()) fault("no track for competitive races");
    for (auto& race : rules.races) {
        if (!IsName<RaceSceneTrack>(race.scene + "_" + race.track))
            fault("no such race track '" + race.scene + "_" + race.track + "'");
        for (auto& modifier : race.modifiers)
            if (!IsName<AmbientModifier>(modifier)) fault("no such ambience '" + modifier + "'");
    }
    if (rules.newcomer.silverCoin < 0 || rules.newcomer.goldCoin < 0) fault("the newcomer's purse is negative");
    return faults;
}

} // namespace gf::server

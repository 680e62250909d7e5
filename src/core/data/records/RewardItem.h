#pragma once
// Rewards as the settings and the profile configure them (trophy road, daily and TV rewards, bundle packs,
// store offers).
//
// Reward types stay texts: the server may send types this client does not grant ("chips", "custom", or
// newer ones), and such a reward must still decode and simply grant nothing. Kind() names the known ones.

#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

enum class RewardType { Silver, Gold, Chips, Card, Chest, Car, CarItem, CarWeapon, Custom, Other };

/// The reward type of a wire word ("car_item"); Other for a word this client does not know.
RewardType ParseRewardType(std::string_view word);
/// The wire word of a reward type; "" for Other.
std::string_view RewardTypeWord(RewardType type);

/// The gear-pass track a reward is collected from, and the kind of pass bought; sent as "free", "paid",
/// "normal" and "plus".
enum class BattlePassTrack { Free, Paid };
enum class BattlePassKind { Normal, Plus };

struct RewardItemCard {
    CardTypes type = CardTypes::Shield;
    FIELDS(type)
};

struct RewardItemChest {
    /// Loot-box kind: selects its picture and name.
    int id = 0;
    FIELDS(id)
};

struct RewardItemCar {
    int id = 0;
    FIELDS(id)
};

struct RewardItemCarItem {
    int itemId = 0;
    int carId = 0;
    int level = 0;
    FIELDS(itemId, carId, level)

    /// The server says "no part" with either id 0.
    bool IsPart() const { return itemId != 0 && carId != 0; }
};

/// Carried, not used.
struct RewardItemCarWeapon {
    int weaponId = 0;
    int carId = 0;
    FIELDS(weaponId, carId)
};

/// One entry of a custom reward; only "car_item" entries are shown, through their carItem.
struct RewardItemCustom {
    std::string type;
    int value = 0;
    std::optional<RewardItemCard> card;
    std::optional<RewardItemChest> chest;
    std::optional<RewardItemCar> car;
    std::optional<RewardItemCarItem> carItem;
    std::optional<RewardItemCarWeapon> carWeapon;
    FIELDS(type, value, card, chest, car, carItem, carWeapon)

    RewardType Kind() const { return ParseRewardType(type); }
};

/// What exactly a reward gives; each reward carries only the member of its type.
struct RewardItemDetails {
    std::optional<RewardItemCard> card;
    std::optional<RewardItemChest> chest;
    std::optional<RewardItemCar> car;
    std::optional<RewardItemCarItem> carItem;
    std::optional<RewardItemCarWeapon> carWeapon;
    std::optional<std::vector<RewardItemCustom>> custom;
    FIELDS(card, chest, car, carItem, carWeapon, custom)
};

struct RewardItem {
    std::string type;
    /// Currency or chips, number of cards or of loot boxes, duplicates of a part.
    int value = 0;
    RewardItemDetails details;
    FIELDS(type, value, details)

    RewardType Kind() const { return ParseRewardType(type); }
};

struct TrophiesRoadRewardItem : RewardItem {
    /// The trophy total at which the item unlocks.
    int trophies = 0;
    FIELDS_EXTEND(RewardItem, trophies)
};

struct DailyRewardsRewardItem : RewardItem {};

struct TvRewardItem : RewardItem {};

} // namespace gf

GF_ENUM_NAMES(gf::BattlePassTrack, Free, Paid);
GF_ENUM_NAMES(gf::BattlePassKind, Normal, Plus);

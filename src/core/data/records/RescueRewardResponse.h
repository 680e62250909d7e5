#pragma once
// The reply of every request that grants something (loot boxes, rewards, codes, store, pass, story chests,
// parts): the items in reveal order and the parts that are new to the player.

#include "core/data/records/RewardItem.h"
#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/records/UserDataRewards.h"
#include "core/data/records/UserDataSeason.h"
#include "engine/content/Fields.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

struct CardRewardResponse {
    CardTypes type = CardTypes::Shield;
    int total = 0;
    FIELDS(type, total)
};

/// A granted part, with the duplicates held after the grant.
struct CarItemRewardResponse : RewardItemCarItem {
    int amount = 0;
    FIELDS_EXTEND(RewardItemCarItem, amount)
};

/// A new owned car, exactly as it joins the profile.
struct CarRewardResponse : UserDataCar {};

/// A new owned weapon, exactly as it joins its car.
struct CarWeaponRewardResponse : UserDataCarWeapon {};

/// One opened loot box.
struct ChestRewardResponse {
    int silver = 0;
    int gold = 0;
    std::vector<CardRewardResponse> cards;
    /// A part inside the box; absent, null or with a 0 id when there is none.
    std::optional<CarItemRewardResponse> item;
    FIELDS(silver, gold, cards, item)

    /// The part inside the box, or null.
    const CarItemRewardResponse* Part() const { return item && item->IsPart() ? &*item : nullptr; }
};

/// One granted item; only the members of its type are sent.
struct RescueRewardItemResponse {
    std::string type;
    int silver = 0;
    int gold = 0;
    /// Loot-box kind shown while opening.
    int chestId = 0;
    /// The contents of each box, opened one after another.
    std::vector<ChestRewardResponse> chests;
    std::optional<CardRewardResponse> card;
    std::optional<CarRewardResponse> car;
    std::optional<CarItemRewardResponse> carItem;
    std::optional<CarWeaponRewardResponse> carWeapon;
    FIELDS(type, silver, gold, chestId, chests, card, car, carItem, carWeapon)

    RewardType Kind() const { return ParseRewardType(type); }
};

/// A part new to the player, marked as new in the menus.
struct RescueRewardNewCarItemsResponse {
    int carId = 0;
    int carItemId = 0;
    FIELDS(carId, carItemId)
};

struct RescueRewardResponse {
    std::vector<RescueRewardItemResponse> items;
    std::vector<RescueRewardNewCarItemsResponse> newCarItems;
    std::string transactionId;
    FIELDS(items, newCarItems, transactionId)
};

struct RescueRewardTrophyRoadResponse : RescueRewardResponse {
    /// The player's new trophy-road state, kept by the profile as it is.
    std::shared_ptr<UserDataRewardsTrophyRoad> userReward;
    FIELDS_EXTEND(RescueRewardResponse, userReward)
};

struct RescueRewardTvResponse : RescueRewardResponse {
    /// The TV reward just collected, from 0.
    int index = 0;
    FIELDS_EXTEND(RescueRewardResponse, index)
};

struct RescueRewardBattlePassResponse : RescueRewardResponse {
    /// The player's new gear-pass state, kept by the profile as it is.
    std::shared_ptr<UserDataSeasonBattlePass> battlepass;
    FIELDS_EXTEND(RescueRewardResponse, battlepass)
};

} // namespace gf

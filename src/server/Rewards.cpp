/*
 * Adds configured rewards to a profile in memory and builds the reply that lists what was added.
 * GrantItems checks each reward with CanGrant, pays silver, gold and cards itself, and hands
 * chests to OpenChests, which rolls them with the caller's dice. Neither saves the profile, so the
 * caller has to store it. The remaining functions work on the database by account: ClaimOnce
 * records a claim, while TvRewardsWatched and DailyRewardState only read, both numbering days by
 * dividing milliseconds by 86,400,000.
 */
#include "server/Rewards.h"

#include "core/data/records/SettingsTags.h"
#include "engine/content/Json.h"
#include "server/Catalogue.h"
#include "server/Dice.h"
#include "server/Refusal.h"

#include <algorithm>

namespace gf::server {

// GrantItems relies on this check when it dereferences the card details and the catalogue's chest
// without testing them again. A single reward may hold 1 to 10 chests, and kinds not listed here
// are refused.
bool CanGrant(const RewardItem& reward, const Catalogue& catalogue) {
    switch (reward.Kind()) {
    case RewardType::Silver:
    case RewardType::Gold:
        return reward.value > 0;
    case RewardType::Card:
        return reward.value > 0 && reward.details.card.has_value();
    case RewardType::Chest:
        return reward.value > 0 && reward.value <= 10 && reward.details.chest &&
               catalogue.Chest(reward.details.chest->id);
    default:
        return false;
    }
}

RescueRewardResponse GrantItems(UserData& profile, const Catalogue& catalogue, const std::vector<RewardItem>& rewards,
                                Dice& dice) {
    RescueRewardResponse reply;
    for (auto& reward : rewards) {
        // Rewards earlier in the list are already on the profile when a later one fails, so the
        // profile must not be saved after this throws.
        if (!CanGrant(reward, catalogue)) throw Refusal(500, kInternal, "A configured reward cannot be granted");
        if (reward.Kind() == RewardType::Chest) {
            // Passing the reply's own list gathers the new parts of all chests in one place.
            reply.items.push_back(OpenChests(profile, catalogue, *catalogue.Chest(reward.details.chest->id),
                                             reward.value, reply.newCarItems, dice));
            continue;
        }
        RescueRewardItemResponse item;
        item.type = reward.type;
        switch (reward.Kind()) {
        case RewardType::Silver:
            profile.silverCoin += reward.value;
            item.silver = reward.value;
            break;
        case RewardType::Gold:
            profile.goldCoin += reward.value;
            item.gold = reward.value;
            break;
        // Only cards get here: chests were handled above and CanGrant turned away the other kinds.
        default: {
            CardTypes kind = reward.details.card->type;
            int* cards = profile.cards.Find(WireName(EnumNames<CardTypes>::names[int(kind)]));
            *cards += reward.value;
            item.card = CardRewardResponse{kind, reward.value};
            break;
        }
        }
        reply.items.push_back(std::move(item));
    }
    return reply;
}

// The insert is both the test and the record, so there is no gap between them. A row that
// conflicts with an existing claim is ignored and changes 0 rows, which gives false.
bool ClaimOnce(SQLite::Database& db, const std::string& accountId, const std::string& claim, int64_t now) {
    SQLite::Statement insert(db, "INSERT OR IGNORE INTO claims(account_id, claim, claimed_at) VALUES (?, ?, ?)");
    insert.bind(1, accountId);
    insert.bind(2, claim);
    insert.bind(3, now);
    return insert.exec() == 1;
}

RescueRewardItemResponse OpenChests(UserData& profile, const Catalogue& catalogue, const CatalogueChest& chest,
                                    int count, std::vector<RescueRewardNewCarItemsResponse>& newParts, Dice& dice) {
    RescueRewardItemResponse item;
    item.type = "chest";
    item.chestId = chest.id;
    auto& settings = catalogue.Settings();
    for (int n = 0; n < count; ++n) {
        ChestRewardResponse box;
        box.silver = dice.Between(chest.silver.min, chest.silver.max);
        box.gold = dice.Between(chest.gold.min, chest.gold.max);
        profile.silverCoin += box.silver;
        profile.goldCoin += box.gold;
        // A partial shuffle that draws card kinds without repeats. For k = 1 the die gives 0 to 3,
        // so place 1 swaps with one of places 1 to 4 and the kind already drawn at place 0 stays
        // put. With five kinds, cardKinds must not exceed 5.
        std::vector<int> kinds = {0, 1, 2, 3, 4};
        for (int k = 0; k < chest.cardKinds; ++k) {
            std::swap(kinds[size_t(k)], kinds[size_t(k) + dice.Below(uint32_t(5 - k))]);
            CardTypes kind = CardTypes(kinds[size_t(k)]);
            int total = dice.Between(chest.cards.min, chest.cards.max);
            *profile.cards.Find(WireName(EnumNames<CardTypes>::names[int(kind)])) += total;
            box.cards.push_back({kind, total});
        }
        // The roll runs from 0 to 99, so a partPercent of 30 wins on 0 to 29. A player without
        // cars gets no part, and no die is rolled for it.
        if (!profile.cars.empty() && int(dice.Below(100)) < chest.partPercent) {
            auto& car = profile.cars[dice.Below(uint32_t(profile.cars.size()))];
            std::vector<const SettingsDataCarItem*> fitting;
            // A part whose carId is 0 fits every car. If nothing fits, the box simply has no part.
            for (auto& part : *settings.carsItems)
                if (part.carId == car.id || part.carId == 0) fitting.push_back(&part);
            if (!fitting.empty()) {
                auto& part = *fitting[dice.Below(uint32_t(fitting.size()))];
                std::string kind;
                for (auto& type : settings.carsItemsTypes)
                    if (type.id == part.typeId) kind = type.name;
                // Both the item record and the list for this kind may be absent until the car's
                // first part, so they are created on demand.
                if (!car.allItems) car.allItems.emplace();
                auto& list = *car.allItems->List(kind);
                if (!list) list.emplace();
                auto owned = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.itemId == part.id; });
                if (owned == list->end()) {
                    UserDataCarItem fresh;
                    fresh.itemId = part.id;
                    fresh.carId = car.id;
                    fresh.level = 1;
                    list->push_back(fresh);
                    // push_back may move the list's storage, which invalidates the old iterator,
                    // so it is taken anew.
                    owned = list->end() - 1;
                    newParts.push_back({car.id, part.id});
                } else {
                    // A duplicate raises only the amount; the level stays, and the part is not
                    // reported as new.
                    owned->amount += 1;
                }
                // Copied after the change, so level and amount are what the player now holds, not
                // what this box added.
                CarItemRewardResponse granted;
                granted.itemId = owned->itemId;
                granted.carId = owned->carId;
                granted.level = owned->level;
                granted.amount = owned->amount;
                box.item = granted;
            }
        }
        item.chests.push_back(std::move(box));
    }
    return item;
}

int TvRewardsWatched(SQLite::Database& db, const std::string& accountId, int64_t now) {
    SQLite::Statement find(db, "SELECT watched FROM tv_rewards WHERE account_id = ? AND day = ?");
    find.bind(1, accountId);
    find.bind(2, now / 86'400'000);
    // No row for today means nothing has been watched yet, so the count starts over each day
    // without any clearing.
    return find.executeStep() ? find.getColumn(0).getInt() : 0;
}

// Works out the state without storing anything. On a ladder of 7, a last claim on an earlier day
// at step 3 gives day 4, and one at step 7 gives day 1. Missed days do not set the player back.
UserDataRewardsDailyRewards DailyRewardState(SQLite::Database& db, const std::string& accountId, int64_t now,
                                             int ladderLength) {
    int64_t today = now / 86'400'000;
    SQLite::Statement find(db, "SELECT claimed_day, ladder_day FROM daily_rewards WHERE account_id = ?");
    find.bind(1, accountId);
    UserDataRewardsDailyRewards state;
    state.day = 1;
    // Holds for a player who has never claimed and for one whose last claim was before today; an
    // empty ladder has nothing to collect.
    state.canRescue = ladderLength > 0;
    if (!find.executeStep()) return state;
    int64_t claimed = find.getColumn(0).getInt64();
    int ladderDay = find.getColumn(1).getInt();
    // Already claimed today: the day shown stays on the step just taken.
    if (claimed >= today) {
        state.day = ladderDay;
        state.canRescue = false;
    } else {
        // Using >= also brings a player back to day 1 when the stored step lies beyond a ladder
        // that is now shorter.
        state.day = ladderDay >= ladderLength ? 1 : ladderDay + 1;
    }
    return state;
}

} // namespace gf::server

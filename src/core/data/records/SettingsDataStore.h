#pragma once
// The store's offers: the starter pack, the persistent shelves and the two rotating sets.

#include "core/data/records/CostType.h"
#include "core/data/records/RewardItem.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

template <class T>
struct JsonDropsUnknownWords;

/// One offer; the reward fields say what is bought.
struct SettingsDataStoreItem : RewardItem {
    /// Sent with the purchase.
    int id = 0;
    /// 0 shows the item as free.
    int cost = 0;
    CostType costType = CostType::Free;
    /// The platform store's product id.
    std::string storeId;
    /// Fraction off; the struck price is cost / (1 - discount).
    float discount = 0;
    bool recommended = false;
    /// The rotation the item belongs to, matched against the profile's bought rotations; 0 for persistent items.
    int changeableId = 0;
    /// Absent or null: never expires.
    std::optional<std::string> expiresAt;
    FIELDS_EXTEND(RewardItem, id, cost, costType, storeId, discount, recommended, changeableId, expiresAt)

    /// Whether the profile has bought this item's rotation; persistent items never sell out.
    bool SoldOut(const std::vector<int>& storeItemsBought) const;
};

/// A rotating set: the current offers and the following ones.
struct SettingsDataStoreChangeable {
    std::vector<SettingsDataStoreItem> today;
    std::vector<SettingsDataStoreItem> next;
    FIELDS(today, next)
};

struct SettingsDataStore {
    /// The starter pack: one entry when offered.
    std::vector<SettingsDataStoreItem> start;
    std::vector<SettingsDataStoreItem> silver;
    std::vector<SettingsDataStoreItem> gold;
    std::vector<SettingsDataStoreItem> chest;
    SettingsDataStoreChangeable dailyDeal;
    SettingsDataStoreChangeable specialOffer;
    FIELDS(start, silver, gold, chest, dailyDeal, specialOffer)
};

} // namespace gf

// An offer of a currency or card kind this build does not know is left out; the rest of the store stands.
template <>
struct gf::JsonDropsUnknownWords<gf::SettingsDataStoreItem> {
    static constexpr bool value = true;
};

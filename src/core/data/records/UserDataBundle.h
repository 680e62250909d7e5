#pragma once
// Time-limited bundle offers open to the player.

#include "core/data/records/RewardItem.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

struct UserDataBundlePack {
    /// Above 0: bought by this id; otherwise by storeIdPrice.
    int id = 0;
    /// The platform store's product ids: the price paid and the struck full price.
    std::string storeIdPrice;
    std::string storeIdPriceFull;
    bool recommended = false;
    std::vector<RewardItem> items;
    FIELDS(id, storeIdPrice, storeIdPriceFull, recommended, items)
};

struct UserDataBundle {
    /// Selects the bundle's screen.
    std::string name;
    std::optional<std::string> expiresAt;
    std::vector<UserDataBundlePack> packs;
    FIELDS(name, expiresAt, packs)
};

} // namespace gf

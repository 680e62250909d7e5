/*
 * Looks an offer's rotation id up among the bought ones; id 0 skips the search.
 */
#include "core/data/records/SettingsDataStore.h"

#include <algorithm>

namespace gf {

bool SettingsDataStoreItem::SoldOut(const std::vector<int>& storeItemsBought) const {
    return changeableId != 0 && std::ranges::find(storeItemsBought, changeableId) != storeItemsBought.end();
}

} // namespace gf

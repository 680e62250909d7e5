/*
 * Finds the upgrade cost of a level by linear search; the first match wins, and an unlisted level
 * gets the MISSING_ values instead of an error.
 */
#include "core/data/records/SettingsDataCar.h"

namespace gf {

SettingsDataCarUpgradeCost SettingsDataCarUpgradeCost::For(const std::vector<SettingsDataCarUpgradeCost>& costs,
                                                           int level) {
    for (auto& cost : costs)
        if (cost.level == level) return cost;
    return {level, MISSING_SILVER, MISSING_CARDS};
}

} // namespace gf

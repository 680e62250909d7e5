#pragma once
// A car's power: what the garage, the story stages and the race's level labels show of its upgrades.

#include "core/data/records/PlayerData.h"

namespace gf {

class MenuCarStats {
public:
    /// The sum of the car's five upgrade levels; part bonuses do not count.
    static int CalculateCarAllLevels(const PlayerDataCar& car);
};

} // namespace gf

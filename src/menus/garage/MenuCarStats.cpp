#include "menus/garage/MenuCarStats.h"

namespace gf {

int MenuCarStats::CalculateCarAllLevels(const PlayerDataCar& car) {
    const auto& level = car.level;
    return level.shield + level.motor + level.turbo + level.rotate + level.damage;
}

} // namespace gf

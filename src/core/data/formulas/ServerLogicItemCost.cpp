/*
 * Prices a part from a base that doubles with each rarity step plus 10 per attribute point: rarity
 * 2 with 3 points costs 100 + 30 = 130.
 */
#include "core/data/formulas/ServerLogicItemCost.h"

#include <cmath>

namespace gf {

int ServerLogicItemCost::GetCost(int rarity, const UserDataCarItemAttributes& attributes) {
    int points = attributes.shield + attributes.motor + attributes.turbo + attributes.rotate + attributes.damage;
    return int(25 * std::pow(2.0, rarity)) + 10 * points;
}

} // namespace gf

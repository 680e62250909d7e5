/*
 * Adds signed amounts to the silver and gold balances of the profile passed in, leaving the reason
 * unused.
 */
#include "core/data/DataCurrencyController.h"

namespace gf {

void DataCurrencyController::UpdateSilver(UserData& user, int silver, Origin) {
    if (silver != 0) user.silverCoin += silver;
}

void DataCurrencyController::UpdateGold(UserData& user, int gold, Origin) {
    if (gold != 0) user.goldCoin += gold;
}

} // namespace gf

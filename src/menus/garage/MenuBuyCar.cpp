#include "menus/garage/MenuBuyCar.h"

#include "core/data/DataController.h"

namespace gf {

bool MenuBuyCar::CanBuy(int cost, std::string_view costType) {
    if (costType == "gold") return CanBuy(cost, CostType::Gold);
    if (costType == "silver") return CanBuy(cost, CostType::Silver);
    return false;
}

bool MenuBuyCar::CanBuy(int cost, CostType costType) {
    auto* store = DataController::data.Get();
    if (!store) return false;
    switch (costType) {
    case CostType::Gold:
        return store->CanBuyGold(cost);
    case CostType::Silver:
        return store->CanBuySilver(cost);
    case CostType::Free:
        break;
    }
    return false;
}

} // namespace gf

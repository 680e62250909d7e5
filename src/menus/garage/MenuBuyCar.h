#pragma once
// The garage's car purchase, and the affordability test that every car, weapon and part purchase asks first.

#include "core/data/records/CostType.h"

#include <string_view>

namespace gf {

class MenuBuyCar {
public:
    /// Whether the wallet holds `cost` in that currency ("gold" or "silver"); any other type is never affordable.
    static bool CanBuy(int cost, std::string_view costType);
    static bool CanBuy(int cost, CostType costType);
};

} // namespace gf

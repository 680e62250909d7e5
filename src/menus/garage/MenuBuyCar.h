#pragma once
// The garage's car purchase: the price tag under a car that may be bought, and the one request that buys it.
// Also the affordability test that every car, weapon and part purchase asks first.
//
//   <MenuBuyCar silverObj="Buy/Silver" goldObj="Buy/Gold"/>

#include "core/data/records/CostType.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <string>
#include <string_view>

namespace gf {

class MenuBuyCar final : public Behaviour {
public:
    static constexpr const char* BUY_TAG = "CarSelectionBuy";
    static constexpr const char* BUY_CONFIRM_TAG = "BuyConfirm";
    static constexpr const char* BUY_CONFIRM_OUT_TAG = "BuyConfirmOut";
    static inline Ref<MenuBuyCar> data;

    Ref<Node> silverObj, goldObj;
    FIELDS(silverObj, goldObj)

    /// The price tag shown now, or none.
    Ref<Node> currentObj;

    /// Whether the wallet holds `cost` in that currency ("gold" or "silver"); any other type is never affordable.
    static bool CanBuy(int cost, std::string_view costType);
    static bool CanBuy(int cost, CostType costType);
    /// The wire's word for a currency: "free", "gold" or "silver".
    static const char* CostTypeWord(CostType costType);

    void UpdateBuyButton(bool unlocked);
    void UpdateCostValue(bool unlocked, int value, std::string_view costType);
    void BuyCar();
    Task<> BuyUserCar(int carId, int cost, std::string costType);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

/*
 * Shows the price of an unlocked car and carries out its purchase. The garage calls
 * UpdateBuyButton when the car or its status changes, and UpdateCostValue swaps the silver and
 * gold tags, with currentObj recording which one is up. BuyCar checks the wallet and starts
 * BuyUserCar, which sends the request and, on success, updates the store before the money display,
 * garage and showcase. The static CanBuy overloads answer false when there is no data store.
 */
#include "menus/garage/MenuBuyCar.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/common/MenuRequest.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuBuyCar);
GF_OPERATION(MenuBuyCar, BuyCar);

void MenuBuyCar::Awake() {
    data = this;
    // Both tags start hidden, to agree with currentObj being empty.
    if (Node* tag = silverObj.Get()) tag->SetActive(false);
    if (Node* tag = goldObj.Get()) tag->SetActive(false);
}

void MenuBuyCar::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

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
    // Free is not something the wallet can pay for, so it ends in false, just as the word "free"
    // does in the overload above.
    case CostType::Free:
        break;
    }
    return false;
}

const char* MenuBuyCar::CostTypeWord(CostType costType) {
    switch (costType) {
    case CostType::Gold:
        return "gold";
    case CostType::Silver:
        return "silver";
    case CostType::Free:
        break;
    }
    return "free";
}

void MenuBuyCar::UpdateBuyButton(bool unlocked) {
    auto details = MenuMain::GetCarSelectedDetails();
    if (!details.settings) {
        // Without settings there is no price to show, so the car is treated as locked and a tag
        // still up is taken down.
        UpdateCostValue(false, 0, "");
        return;
    }
    UpdateCostValue(unlocked, details.settings->cost, CostTypeWord(details.settings->costType));
}

void MenuBuyCar::UpdateCostValue(bool unlocked, int value, std::string_view costType) {
    // Decided while currentObj still holds the previous state. Going from a silver car to a gold
    // one, both unlocked, swaps the tags without replaying the animation.
    if (unlocked && !currentObj)
        AnimatorUtilities::AnimateElement(BUY_TAG, true);
    else if (!unlocked && currentObj)
        AnimatorUtilities::AnimateElement(BUY_TAG, false);
    if (Node* shown = currentObj.Get()) shown->SetActive(false);
    currentObj = nullptr;
    if (!unlocked) return;
    if (costType == "gold")
        currentObj = goldObj;
    else if (costType == "silver")
        currentObj = silverObj;
    Node* tag = currentObj.Get();
    if (!tag) return;
    tag->SetActive(true);
    if (auto* cost = tag->GetInChildren<MenuCost>()) cost->SetCost(value, CanBuy(value, costType));
}

void MenuBuyCar::BuyCar() {
    auto details = MenuMain::GetCarSelectedDetails();
    // An entry in userInfo means the player already has the car, so there is nothing to buy.
    if (details.userInfo || !details.settings) return;
    int carId = details.settings->id, cost = details.settings->cost;
    std::string costType = CostTypeWord(details.settings->costType);
    if (CanBuy(cost, costType))
        StartTask(BuyUserCar(carId, cost, costType));
    else if (auto* alert = MenuAlertNotEnough::data.Get())
        alert->ShowAlert(costType, "car-buy", "");
}

Task<> MenuBuyCar::BuyUserCar(int carId, int cost, std::string costType) {
    AnimatorUtilities::AnimateElement(BUY_CONFIRM_TAG, true);
    // Only the car id is sent; the cost and currency are kept for the store update after the
    // reply.
    auto reply = co_await MenuRequest::Send([carId](WebRequests& web) { return web.BuyCar(carId); });
    AnimatorUtilities::AnimateElement(BUY_CONFIRM_OUT_TAG, true);
    // The closing animation above has run either way. On failure the coroutine ends here, with the
    // store and screens unchanged.
    if (MenuRequest::AlertOnError(reply.error) || !reply.data) co_return;
    // Has to come before the garage refresh: BuyNewCar calls UpdateStatus, which reads the store's
    // user again.
    if (auto* store = DataController::data.Get()) store->BuyCar(*reply.data, cost, costType, true);
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    if (auto* garage = MenuCarSelection::data.Get()) {
        garage->BuyNewCar();
        garage->UpdateWeaponList();
    }
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ResetCarItems();
}

} // namespace gf

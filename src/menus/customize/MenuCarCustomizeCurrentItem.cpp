/*
 * Follows the one card chosen in the open tab and turns that choice into a showcase preview, a buy
 * or upgrade button and the requests behind them. Choosing a card only previews its part; Resolve
 * settles the choice later, either storing an owned part in the profile or putting the equipped
 * one back on the showcase car. Both requests carry copies of the ids and the price, and match the
 * card by part id when the reply comes, because the choice can move and a pooled card can be given
 * another part in the meantime.
 */
#include "menus/customize/MenuCarCustomizeCurrentItem.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Json.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/common/MenuRequest.h"
#include "menus/customize/MenuCarCustomize.h"
#include "menus/customize/MenuCarCustomizeList.h"
#include "menus/customize/MenuCarCustomizeUpgradeModal.h"
#include "menus/garage/MenuBuyCar.h"
#include "menus/hub/MenuMenus.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/wallet/MenuMoney.h"
#include "session/players/PlayerController.h"

namespace gf {

namespace {

std::string CostName(CostType type) {
    return WireName(TagName(type));
}

} // namespace

// Without a screen both refs stay empty, and UpdateButtons then tracks the status but animates
// nothing.
void MenuCarCustomizeCurrentItem::Start() {
    if (auto* screen = MenuCarCustomize::data.Get()) {
        buyButton = screen->buyButton;
        upgradeButton = screen->upgradeButton;
    }
}

// The comparison is by part id, so clicking the chosen card again neither replays its label
// animation nor repeats the preview.
void MenuCarCustomizeCurrentItem::SelectCarItem(MenuCarCustomizeItem& row) {
    MenuCarCustomizeItem* chosen = currentItemScript.Get();
    if (chosen && chosen->itemData.item->id == row.itemData.item->id) return;
    if (chosen) chosen->UnselectItem();
    currentItemScript = &row;
    row.SelectItem();
    RefreshItems(*row.itemData.item);
    // Comes after the choice is stored, since the status is worked out from currentItemScript.
    UpdateButtons();
}

// Hands the showcase the car's equipped set plus the one style to show. Nothing happens when the
// car has left the profile or no showcase exists.
void MenuCarCustomizeCurrentItem::RefreshItems(const CarItem& item) {
    auto* screen = MenuCarCustomize::data.Get();
    UserDataCar* car = screen ? screen->CarData() : nullptr;
    auto* showcase = MenuMainCar::data.Get();
    if (car && showcase) showcase->SelectItem(car->items, item.type.name, item.style);
}

// An owned part is written to the store, a part not owned gives way to the equipped one, and a
// part already equipped needs neither. The chosen card's row is read here, so this has to run
// before the card goes back to the pool.
void MenuCarCustomizeCurrentItem::Resolve() {
    if (MenuCarCustomizeItem* chosen = currentItemScript.Get()) {
        const MenuCarCustomizeListItem& row = chosen->itemData;
        const CarItem& part = *row.item;
        auto* screen = MenuCarCustomize::data.Get();
        if (!row.hasItem) {
            // Only a preview: the equipped part goes back on the showcase car.
            if (const MenuCarCustomizeListItem* equipped = screen ? screen->GetEquipedItem() : nullptr)
                RefreshItems(*equipped->item);
        } else if (!row.equiped) {
            UserDataCar* car = screen ? screen->CarData() : nullptr;
            std::optional<UserDataCarItem> mine;
            if (car && car->allItems)
                if (auto* list = car->allItems->List(part.type.name); list && *list)
                    for (auto& entry : **list)
                        if (entry.itemId == part.id) mine = entry;
            // The empty part's row counts as owned but has no record among the owned parts, so a
            // record is made up for it.
            if (!mine) {
                // The empty part: the slot is emptied.
                UserDataCarItem none;
                // Id 0 means an empty slot: ResolveData marks the empty part as equipped when the
                // slot's id is 0.
                none.itemId = 0;
                // ChangeCarItem is told which car to change by this id, so the empty part has to
                // carry its car.
                none.carId = part.car ? part.car->id : 0;
                auto empty = std::make_shared<CarItem>();
                empty->car = part.car;
                empty->type = part.type;
                none.item = empty;
                mine = none;
            }
            if (auto* store = DataController::data.Get()) store->ChangeCarItem(mine->carId, part.type.name, *mine);
        }
        chosen->UnselectItem();
        currentItemScript = nullptr;
    }
    // With the choice forgotten the status falls to None, which takes away whichever button was
    // up.
    UpdateButtons();
}

// Money plays no part here; the click handlers check it. With a step that needs 10 duplicates, 9
// held give None and 10 give Upgrade.
MenuCarCustomizeCurrentItem::Status MenuCarCustomizeCurrentItem::GetNewStatus() const {
    MenuCarCustomizeItem* chosen = currentItemScript.Get();
    if (!chosen) return Status::None;
    const MenuCarCustomizeListItem& row = chosen->itemData;
    if (!row.hasItem) return row.item->canBeBought ? Status::Buy : Status::None;
    auto& step = chosen->upgradeData;
    return step && row.amount >= step->upgradeAmount ? Status::Upgrade : Status::None;
}

// Animates only on a change of status, so going from one buyable part to another leaves the buy
// button standing. The old button has to be found before status is overwritten.
void MenuCarCustomizeCurrentItem::UpdateButtons() {
    Status next = GetNewStatus();
    if (next == status) return;
    auto buttonOf = [&](Status s) -> Ref<Node> {
        return s == Status::Upgrade ? upgradeButton : s == Status::Buy ? buyButton : Ref<Node>();
    };
    if (Ref<Node> old = buttonOf(status)) AnimatorUtilities::AnimateElementByObject(old, false);
    status = next;
    if (Ref<Node> now = buttonOf(status)) AnimatorUtilities::AnimateElementByObject(now, true);
}

void MenuCarCustomizeCurrentItem::BuyCarItemClick() {
    MenuCarCustomizeItem* chosen = currentItemScript.Get();
    if (busy || !chosen) return;
    const MenuCarCustomizeListItem& row = chosen->itemData;
    if (row.hasItem || !row.item->canBeBought || !chosen->costData) return;
    // A copy, because the card's costData is cleared as soon as the card is reset.
    const SettingsDataCarItemsBuyRarities cost = *chosen->costData;
    if (MenuBuyCar::CanBuy(cost.costValue, cost.costType)) {
        StartTask(BuyCarItem(MenuCarCustomize::PlayerCarId(), row.item->id, cost));
    } else if (auto* alert = MenuAlertNotEnough::data.Get()) {
        alert->ShowAlert(CostName(cost.costType), "customize-buy", "");
    }
}

Task<> MenuCarCustomizeCurrentItem::BuyCarItem(int carId, int carItemId, SettingsDataCarItemsBuyRarities costData) {
    auto* store = DataController::data.Get();
    if (!store) co_return;
    busy = true;
    // Remembers the card the purchase was made for; the player may choose another one while the
    // request is under way.
    Ref<MenuCarCustomizeItem> row = currentItemScript;
    auto reply = co_await MenuRequest::Send([store, carId, carItemId, costData](WebRequests&) {
        return store->BuyCarItem(carId, carItemId, CostName(costData.costType), costData.costValue);
    });
    busy = false;
    // A refused or failed purchase says nothing and changes nothing.
    if (!reply.data) co_return;
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    // A card that now holds another part is left alone.
    if (auto* bought = row.Get(); bought && bought->itemData.item->id == carItemId) bought->SetBoughtItem(*reply.data);
}

void MenuCarCustomizeCurrentItem::UpgradeCarItemClick() {
    MenuCarCustomizeItem* chosen = currentItemScript.Get();
    if (busy || !chosen) return;
    const MenuCarCustomizeListItem& row = chosen->itemData;
    // The same conditions as Status::Upgrade, tested again at the click.
    if (!row.hasItem || !chosen->upgradeData || row.amount < chosen->upgradeData->upgradeAmount) return;
    const SettingsDataCarItemsUpgradeLevels step = *chosen->upgradeData;
    if (MenuBuyCar::CanBuy(step.costValue, step.costType)) {
        StartTask(UpgradeCarItem(MenuCarCustomize::PlayerCarId(), row.item->id, step));
    } else if (auto* alert = MenuAlertNotEnough::data.Get()) {
        alert->ShowAlert(CostName(step.costType), "customize-upgrade", "");
    }
}

Task<> MenuCarCustomizeCurrentItem::UpgradeCarItem(int carId, int carItemId,
                                                   SettingsDataCarItemsUpgradeLevels upgradeData) {
    auto* store = DataController::data.Get();
    if (!store) co_return;
    busy = true;
    Ref<MenuCarCustomizeItem> row = currentItemScript;
    auto error = co_await MenuRequest::Send([store, carId, carItemId, upgradeData](WebRequests&) {
        return store->UpgradeCarItem(carId, carItemId, CostName(upgradeData.costType), upgradeData.costValue);
    });
    busy = false;
    // Here an empty error means success, whereas the purchase above tests for reply data.
    if (!error) {
        if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
        auto* upgraded = row.Get();
        if (upgraded && upgraded->itemData.item->id == carItemId) {
            // The card's level, duplicates and next step all change here, so the button, the bars
            // and the modal are refreshed after it.
            upgraded->SetUpgradeItem();
            UpdateButtons();
            auto* screen = MenuCarCustomize::data.Get();
            if (auto* players = PlayerController::playerController.Get())
                if (UserDataCar* car = screen ? screen->CarData() : nullptr)
                    players->UpdateCarItemsAttributes(car->items);
            if (screen) screen->UpdateStats(upgraded->itemData);
            if (auto* modal = MenuCarCustomizeUpgradeModal::Instance.Get())
                modal->SetData(upgraded->itemData, upgraded->upgradeData);
        }
    }
    // Reached after a refusal as well as after a success.
    MenuCarCustomizeUpgradeModal::Hide();
}

} // namespace gf

/*
 * Fills the store's tiles and carries a tap through to the reward. SetValue copies the offer into
 * the tile, with a common part in the base that each kind extends. Click turns away ended, bought
 * and pending offers and then either buys or points to the missing currency; a free offer goes
 * through an advert first. BuyItem sends the request, and only a reply with items changes the
 * local purse and opens the reveal, through the ShowPurchase of the tile's kind. The tile can
 * vanish during any wait, so the purchase holds its own copy of the offer.
 */
#include "menus/store/MenuStoreItem.h"

#include "core/ambience/ParticleSwitches.h"
#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuRequest.h"
#include "menus/common/MenuSprites.h"
#include "menus/customize/MenuCarCustomizeList.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/reveal/MenuLootBoxUtilities.h"
#include "menus/store/MenuStore.h"
#include "menus/wallet/MenuMoney.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuStoreItemSilver);
GF_BEHAVIOUR(MenuStoreItemGold);
GF_BEHAVIOUR(MenuStoreItemCard);
GF_BEHAVIOUR(MenuStoreItemChest);
GF_BEHAVIOUR(MenuStoreItemCustom);
GF_BEHAVIOUR(MenuStoreItemCarItem);
GF_BEHAVIOUR(MenuStoreItemCarItemDetails);
GF_OPERATION(MenuStoreItemSilver, Click);
GF_OPERATION(MenuStoreItemGold, Click);
GF_OPERATION(MenuStoreItemCard, Click);
GF_OPERATION(MenuStoreItemChest, Click);
GF_OPERATION(MenuStoreItemCustom, Click);
GF_OPERATION(MenuStoreItemCarItem, Click);

namespace {

using Origin = DataCurrencyController::Origin;

// The pointer leads into the reply itself, so it is good only as long as that reply lives. An
// empty reply gives null.
const RescueRewardItemResponse* First(const RescueRewardResponse& reply) {
    return reply.items.empty() ? nullptr : &reply.items.front();
}

/// The price the offer charges, by its own cost type.
std::string CostTypeWord(CostType type) {
    switch (type) {
    case CostType::Gold:
        return "gold";
    case CostType::Silver:
        return "silver";
    case CostType::Free:
        return "free";
    }
    return "";
}

} // namespace

// The discount is a fraction: 0.25 reads "-25%".
std::string MenuStoreItem::DiscountText(float discount) {
    return "-" + std::to_string(RoundToInt(discount * 100)) + "%";
}

// Works back from the reduced price to the one before the discount: 750 at 0.25 is 750 / 0.75, so
// 1000.
std::optional<int> MenuStoreItem::FullPrice(int cost, float discount) {
    // A discount of 1 (or more) would divide by nothing: there is no struck price to show.
    if (!(discount < 1)) return std::nullopt;
    return RoundToInt(float(cost) / (1 - discount));
}

void MenuStoreItem::SetValue(const SettingsDataStoreItem& value) {
    item = value;
    // At most one of the two costs is above zero, so BuyItem can pass both to RemoveCoin without
    // asking which currency applies.
    goldCost = item.costType == CostType::Gold ? item.cost : 0;
    silverCost = item.costType == CostType::Silver ? item.cost : 0;
    if (item.cost == 0 && costObj && freeObj) {
        SetShown(freeObj, true);
        SetShown(costObj, false);
    }
    SetShown(silverIconObj, item.costType == CostType::Silver);
    SetShown(goldIconObj, item.costType == CostType::Gold);
    SetShown(recommendedObj, item.recommended);
    if (item.discount != 0) {
        if (Node* badge = discountObj.Get()) {
            if (!badge->Children().empty())
                if (auto* text = badge->Children().front()->Get<Label>()) text->SetText(DiscountText(item.discount));
            badge->SetActive(true);
        }
    }
    SetShown(glowObj, true);
    // This has to follow the glow being switched on, because a sold-out tile switches it off
    // again. The particles wait for the result and start only on a tile that can still be bought.
    SetAlreadyBought();
    if (!alreadyBought) SetParticleSystem(true);
}

// An offer with changeableId 0 is not looked up in the bought list, so it is not marked sold out
// here. Without a profile the list counts as empty. BuyItem calls this again after a purchase to
// turn the tile over on the spot.
void MenuStoreItem::SetAlreadyBought() {
    if (item.changeableId == 0) return;
    auto* data = DataController::data.Get();
    const std::vector<int> none;
    const auto& bought = data && data->user ? data->user->storeItemsBought : none;
    alreadyBought = std::find(bought.begin(), bought.end(), item.changeableId) != bought.end();
    if (alreadyBought && soldOutObj) {
        SetShown(soldOutObj, true);
        AnimatorUtilities::AnimateElementByObject(soldOutObj, STORE_SOLD_OUT_TAG, true);
        SetParticleSystem(false);
        SetShown(glowObj, false);
    }
}

void MenuStoreItem::SetParticleSystem(bool active) {
    if (auto* fire = node().Get<FireAnimation>()) fire->SetAnimation(active);
}

// Without the data controller no balance can be read, so only free offers pass.
bool MenuStoreItem::CanBuy() const {
    auto* data = DataController::data.Get();
    switch (item.costType) {
    case CostType::Free:
        return true;
    case CostType::Gold:
        return data && data->CanBuyGold(item.cost);
    case CostType::Silver:
        return data && data->CanBuySilver(item.cost);
    }
    return false;
}

// The word from CostTypeWord serves both the alert and ScrollToType, so it must stay one that the
// store's scroll knows. Free offers do not get here from Click, since CanBuy accepts them.
void MenuStoreItem::NotCost() {
    std::string type = CostTypeWord(item.costType);
    if (auto* alert = MenuAlert::data.Get()) alert->ActiveNotEnouth(type);
    DisableConfirm();
    if (auto* store = MenuStore::data.Get()) store->ScrollToType(type);
}

// The opening animation may still be running, so it is brought to its end before the closing one
// starts.
void MenuStoreItem::DisableConfirm() {
    if (!confirmObj) return;
    AnimatorUtilities::CompleteAnimateElementByObject(confirmObj);
    AnimatorUtilities::AnimateElementByObject(confirmObj, STORE_ITEM_CONFIRM_OUT_TAG, true);
}

// An offer without a date does not end. A date that does not read counts as ended.
bool MenuStoreItem::CheckExpiresAt() const {
    if (!item.expiresAt || item.expiresAt->empty()) return true;
    auto ends = DateUtilities::ParseDate(*item.expiresAt);
    return ends && *ends > DateUtilities::Now();
}

void MenuStoreItem::Click() {
    if (!CheckExpiresAt()) {
        // The reset destroys the daily-deal tiles, and this one may be among them, so nothing of
        // the tile may be used afterwards.
        if (auto* store = MenuStore::data.Get()) store->ResetDailyDeal();
        return;
    }
    if (alreadyBought || buying) return;
    if (CanBuy())
        Buy();
    else
        NotCost();
}

// The buying flag goes up before the advert or the request starts and blocks further taps. It
// comes down when the advert is refused or when the server's reply is in.
void MenuStoreItem::Buy() {
    AnimatorUtilities::AnimateElementByObject(confirmObj, STORE_ITEM_CONFIRM_TAG, true);
    buying = true;
    if (item.costType == CostType::Free) {
        auto* ads = AdManager::data.Get();
        if (!ads) {
            BuyFreeItem(false);
            return;
        }
        // The advert may outlast the tile. The callback holds a reference it can test, and if the
        // tile is gone no purchase is started.
        Ref<MenuStoreItem> self = this;
        ads->Active(AdvertisingNames::StoreFreeItem, [self](bool watched) {
            if (auto* tile = self.Get()) tile->BuyFreeItem(watched);
        });
        return;
    }
    StartPurchase();
}

void MenuStoreItem::BuyFreeItem(bool canBuy) {
    if (canBuy) {
        StartPurchase();
        return;
    }
    buying = false;
    DisableConfirm();
    if (auto* alert = MenuAlert::data.Get()) alert->Active("alert-noads");
}

void MenuStoreItem::StartPurchase() {
    // The store outlives the tiles it rebuilds, so a purchase whose offer runs out meanwhile still ends.
    Behaviour* owner = MenuStore::data.Get();
    if (!owner) owner = this;
    owner->StartTask(BuyItem(this, item, silverCost, goldCost));
}

// Runs on the store as a rule, so the tile is reached only through its reference, fetched anew
// after each wait. Offer and costs are taken by value for the same reason.
Task<> MenuStoreItem::BuyItem(Ref<MenuStoreItem> tile, SettingsDataStoreItem offer, int silver, int gold) {
    auto reply = co_await MenuRequest::Send([id = offer.id](WebRequests& web) { return web.BuyItem(id); },
                                            MenuRequest::VeilWait::BeforeAndAfterHide);
    if (auto* t = tile.Get()) {
        t->buying = false;
        t->DisableConfirm();
    }
    // A success that carries nothing is as good as a failure.
    if (!reply.error && !reply.data) reply.error = ServerError{};
    // Nothing has been taken from the purse up to here, so a failed purchase needs no undoing. The
    // tile was released above and can be tapped again.
    if (MenuRequest::AlertOnError(reply.error)) co_return;
    auto* money = MenuMoney::data.Get();
    if (!reply.data->items.empty()) {
        if (auto* data = DataController::data.Get()) {
            // An offer of 300 silver removes 300 silver and 0 gold.
            data->RemoveCoin(Origin::Store, silver, gold);
            if (money) money->UpdateMoney(nullptr);
            data->BuyStoreItem(*reply.data, offer.changeableId);
        }
        // If the tile went while the request ran, the reward is still shown, by a controller made
        // on the spot. That temporary lives until the awaited call is done.
        if (auto* t = tile.Get())
            co_await t->ShowPurchase(*reply.data);
        else
            co_await MenuLootBoxController().ShowAllItems(*reply.data, false);
        // The tile is marked sold out and the money display brought up to date only after the
        // player has closed the reveal.
        co_await MenuLootBoxUtilities::WaitCloseLootBox();
    }
    auto* t = tile.Get();
    if (t) t->SetAlreadyBought();
    // The money display is looked up again, because the pointer from before the reveal may no
    // longer hold.
    if ((money = MenuMoney::data.Get())) money->UpdateMoney(t ? &t->node() : nullptr);
}

void MenuStoreItemSingle::SetValue(const SettingsDataStoreItem& value) {
    MenuStoreItem::SetValue(value);
    SetText(valueText, std::to_string(item.value));
    // The gold tile too shows the price it charges.
    SetText(costText, std::to_string(item.cost));
}

// Shows the first item of the reply alone. It does not wait itself; BuyItem waits for the reveal
// to close.
Task<> MenuStoreItemSingle::ShowPurchase(RescueRewardResponse reply) {
    MenuLootBoxUtilities::OpenReward(reward, First(reply));
    co_return;
}

// Each filling makes a fresh reveal controller, which ShowPurchase later shares. The struck price
// is hidden when FullPrice has none to give.
void MenuStoreItemChest::SetValue(const SettingsDataStoreItem& value) {
    MenuStoreItem::SetValue(value);
    lootBoxControllerScript = std::make_shared<MenuLootBoxController>();
    SetText(valueText, std::to_string(item.value));
    SetText(costText, std::to_string(item.cost));
    // Without a discount there is no other price to strike through.
    auto full = item.discount != 0 ? FullPrice(item.cost, item.discount) : std::nullopt;
    if (auto* label = fullGoldValueText.Get()) {
        label->SetText(full ? std::to_string(*full) : "");
        label->node().SetActive(full.has_value());
    }
}

Task<> MenuStoreItemChest::ShowPurchase(RescueRewardResponse reply) {
    // Held here: the tile may be rebuilt away while the reveal runs.
    auto controller = lootBoxControllerScript ? lootBoxControllerScript : std::make_shared<MenuLootBoxController>();
    co_await controller->ShowAllItems(std::move(reply), false);
}

// Quantity and level are shown only above 1, so a single part of level 1 carries neither. Three
// parts read "x3", with the digit drawn larger. The back image is hidden for a part that has none.
void MenuStoreItemCarItemDetails::UpdateDetails(const CarItem& carItem, int amount, int level) {
    CarItemStyleProps props = CarsUtilities::GetItemImages(carItem);
    if (auto* front = itemImageFront.Get()) front->sprite = props.frontSprite;
    if (auto* back = itemImageBack.Get()) {
        back->node().SetActive(static_cast<bool>(props.backSprite));
        back->sprite = props.backSprite;
        back->color = props.backColor;
    }
    if (auto* plate = colorImage.Get()) plate->color = props.frontColor;
    SetShown(decalSkullObj, carItem.tags.decal == "skull");
    if (auto* text = itemAmountText.Get()) {
        text->SetText("x<size=150%>" + std::to_string(amount));
        text->node().SetActive(amount > 1);
    }
    if (auto* text = itemLevelText.Get()) {
        text->SetText(std::to_string(level));
        text->node().SetActive(level > 1);
    }
    MenuCarCustomizeItem::SetAttributes(attributes, level, carItem.rarity, carItem.attributes);
}

void MenuStoreItemCustom::SetValue(const SettingsDataStoreItem& value) {
    MenuStoreItem::SetValue(value);
    SetText(costText, std::to_string(item.cost));
    auto* data = DataController::data.Get();
    if (!data || !item.details.custom || !details) return;
    // There is one details panel for all the rewards, so with several known parts the last one
    // stays on show. Rewards of other kinds, or without an item id, are passed over.
    for (const auto& reward : *item.details.custom) {
        if (reward.type != "car_item" || !reward.carItem || reward.carItem->itemId == 0) continue;
        // A part the catalogue does not know is not drawn.
        if (auto part = CarsUtilities::GetItem(data->carItems, reward.carItem->itemId))
            details->UpdateDetails(*part, item.value, reward.carItem->level);
    }
}

Task<> MenuStoreItemCustom::ShowPurchase(RescueRewardResponse reply) {
    auto controller = lootBoxControllerScript;
    co_await controller->ShowAllItems(std::move(reply), true);
}

void MenuStoreItemCarItem::SetValue(const SettingsDataStoreItem& value) {
    MenuStoreItem::SetValue(value);
    auto* data = DataController::data.Get();
    // Cleared first, so a tile that is filled again does not keep the part of its former offer
    // when the new one is unknown.
    carItem = nullptr;
    if (data && item.details.carItem) carItem = CarsUtilities::GetItem(data->carItems, *item.details.carItem);
    int carId = item.details.carItem ? item.details.carItem->carId : 0;
    if (auto* image = avatar.Get(); image && MenuSprites::data)
        image->sprite =
            smallAvatar ? MenuSprites::data->GetSmallAvatar(carId) : MenuSprites::data->GetLineAvatar(carId);
    using Table = LocalizationUtilities::TableName;
    if (const auto* car = MenuMain::GetCarSettings(carId)) {
        std::string name = MenuPilot::CarName(*car);
        if (auto* label = carLocalizeStringEvent.Get())
            LocalizationUtilities::UpdateReference(*label, Table::Cars, name);
        if (auto* label = unavailableCarLocalizeStringEvent.Get())
            LocalizationUtilities::UpdateReference(*label, Table::Cars, name);
    }
    if (carItem) {
        // Only a kind the string table knows is named; the server's word never becomes a key by itself.
        std::string key = "cars-parts-" + carItem->type.name;
        if (auto* label = partLocalizeStringEvent.Get(); label && LocalizationUtilities::ReadEntry(Table::Menu, key))
            LocalizationUtilities::UpdateReference(*label, Table::Menu, key);
    }
    checkUnavailable();
    // A part is found only when the offer names one, so item.details.carItem can be read here
    // without another check.
    if (carItem && details) details->UpdateDetails(*carItem, item.value, item.details.carItem->level);
    // Each currency has its own label inside a parent that holds the whole price, and the parent
    // of the one charged is switched on.
    if (item.costType == CostType::Gold) {
        SetText(goldCostText, std::to_string(item.cost));
        if (auto* label = goldCostText.Get(); label && label->node().Parent()) label->node().Parent()->SetActive(true);
    } else if (item.costType == CostType::Silver) {
        SetText(silverCostText, std::to_string(item.cost));
        if (auto* label = silverCostText.Get(); label && label->node().Parent())
            label->node().Parent()->SetActive(true);
    }
}

// The notice is the label's parent, shown when no selected-car details are found for the part's
// car. It reads the stored offer, so SetValue must have run; the store calls it again on each
// opening.
void MenuStoreItemCarItem::checkUnavailable() {
    auto* label = unavailableCarLocalizeStringEvent.Get();
    if (!label || !label->node().Parent()) return;
    int carId = item.details.carItem ? item.details.carItem->carId : 0;
    label->node().Parent()->SetActive(MenuMain::GetSelectedCarDetails(carId) == nullptr);
}

// Besides opening the reveal on the first item, this passes the reply's new parts on to the
// storage.
Task<> MenuStoreItemCarItem::ShowPurchase(RescueRewardResponse reply) {
    MenuLootBoxUtilities::OpenReward("carItem", First(reply));
    if (!reply.newCarItems.empty()) MenuLootBoxUtilities::AddInStorage(reply.newCarItems);
    co_return;
}

} // namespace gf

#pragma once
// One offer tile of the store: it shows the offer (amount, price or "free", discount, best-buy badge, sold out)
// and runs its purchase: the affordability check, the advert of a free offer, the server's purchase, the
// wallet and the reveal of what was bought. Each kind of offer has its own behaviour on the tile.
//
//   <MenuStoreItemSilver costText="Price/Amount" costObj="Price" freeObj="Free" discountObj="Discount"
//                        recommendedObj="Best" glowObj="Glow" soldOutObj="SoldOut" confirmObj="Confirm"
//                        valueText="Value"/>
//   <Button click="MenuStoreItemSilver.Click"/>

#include "core/data/records/CarItem.h"
#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/SettingsDataStore.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class MenuStoreItem : public Behaviour {
public:
    static constexpr const char* STORE_ITEM_CONFIRM_TAG = "StoreItemConfirm";
    static constexpr const char* STORE_ITEM_CONFIRM_OUT_TAG = "StoreItemConfirmOut";
    static constexpr const char* STORE_SOLD_OUT_TAG = "SoldOut";

    Ref<Node> soldOutObj, confirmObj, costObj, freeObj;
    Ref<Label> costText;
    Ref<Node> discountObj, recommendedObj, glowObj;
    /// The coin beside the price, one for each currency.
    Ref<Node> silverIconObj, goldIconObj;
    FIELDS(soldOutObj, confirmObj, costObj, freeObj, costText, discountObj, recommendedObj, glowObj, silverIconObj,
           goldIconObj)

    SettingsDataStoreItem item;
    int silverCost = 0;
    int goldCost = 0;
    bool alreadyBought = false;

    virtual void SetValue(const SettingsDataStoreItem& value);
    /// Puts what was bought on the reveal screen.
    virtual Task<> ShowPurchase(RescueRewardResponse rewardResponse) = 0;

    void SetAlreadyBought();
    void SetParticleSystem(bool active);
    bool CanBuy() const;
    void NotCost();
    void DisableConfirm();
    /// False once the offer's date has come; an offer without a date never expires.
    bool CheckExpiresAt() const;
    void Click();
    void Buy();
    void BuyFreeItem(bool canBuy);
    /// The purchase; it holds the tile only by a weak handle, so a tile rebuilt away mid-purchase loses nothing.
    static Task<> BuyItem(Ref<MenuStoreItem> tile, SettingsDataStoreItem offer, int silverCost, int goldCost);

    /// The discount badge's text: 0.25 gives "-25%".
    static std::string DiscountText(float discount);
    /// The struck price before the discount; none when the discount leaves nothing to divide by.
    static std::optional<int> FullPrice(int cost, float discount);

protected:
    /// A purchase of this tile is running; a second tap does nothing.
    bool buying = false;

private:
    void StartPurchase();
};

/// A tile of one reward that the reveal shows by itself: its amount and the price it charges.
class MenuStoreItemSingle : public MenuStoreItem {
public:
    Ref<Label> valueText;
    FIELDS_EXTEND(MenuStoreItem, valueText)
    void SetValue(const SettingsDataStoreItem& value) override;
    Task<> ShowPurchase(RescueRewardResponse rewardResponse) override;

protected:
    /// `reward` is the reveal's word for it: "silver", "gold" or "card".
    explicit MenuStoreItemSingle(const char* reward) : reward(reward) {}

private:
    const char* reward;
};

class MenuStoreItemSilver final : public MenuStoreItemSingle {
public:
    MenuStoreItemSilver() : MenuStoreItemSingle("silver") {}
};

class MenuStoreItemGold final : public MenuStoreItemSingle {
public:
    MenuStoreItemGold() : MenuStoreItemSingle("gold") {}
};

class MenuStoreItemCard final : public MenuStoreItemSingle {
public:
    MenuStoreItemCard() : MenuStoreItemSingle("card") {}
};

class MenuStoreItemChest final : public MenuStoreItem {
public:
    int chestId = 0;
    Ref<Label> fullGoldValueText;
    Ref<Label> valueText;
    FIELDS_EXTEND(MenuStoreItem, chestId, fullGoldValueText, valueText)
    std::shared_ptr<MenuLootBoxController> lootBoxControllerScript;

    void SetValue(const SettingsDataStoreItem& value) override;
    Task<> ShowPurchase(RescueRewardResponse rewardResponse) override;
};

/// The part picture of a part or custom tile.
class MenuStoreItemCarItemDetails final : public Behaviour {
public:
    Ref<Image> itemImageFront, itemImageBack, colorImage;
    Ref<Node> decalSkullObj;
    Ref<Label> itemAmountText, itemLevelText;
    std::deque<Ref<Image>> attributes;
    FIELDS(itemImageFront, itemImageBack, colorImage, decalSkullObj, itemAmountText, itemLevelText, attributes)

    void UpdateDetails(const CarItem& carItem, int amount, int level);
};

class MenuStoreItemCustom final : public MenuStoreItem {
public:
    Ref<MenuStoreItemCarItemDetails> details;
    FIELDS_EXTEND(MenuStoreItem, details)
    std::shared_ptr<MenuLootBoxController> lootBoxControllerScript = std::make_shared<MenuLootBoxController>();

    void SetValue(const SettingsDataStoreItem& value) override;
    Task<> ShowPurchase(RescueRewardResponse rewardResponse) override;
};

class MenuStoreItemCarItem final : public MenuStoreItem {
public:
    Ref<Label> goldCostText, silverCostText;
    bool smallAvatar = false;
    Ref<Image> avatar;
    Ref<LocalizedLabel> carLocalizeStringEvent, unavailableCarLocalizeStringEvent, partLocalizeStringEvent;
    Ref<MenuStoreItemCarItemDetails> details;
    FIELDS_EXTEND(MenuStoreItem, goldCostText, silverCostText, smallAvatar, avatar, carLocalizeStringEvent,
                  unavailableCarLocalizeStringEvent, partLocalizeStringEvent, details)
    std::shared_ptr<CarItem> carItem;

    void SetValue(const SettingsDataStoreItem& value) override;
    Task<> ShowPurchase(RescueRewardResponse rewardResponse) override;
    /// The not-owned caption shows exactly while the player lacks the part's car.
    void checkUnavailable();
};

} // namespace gf

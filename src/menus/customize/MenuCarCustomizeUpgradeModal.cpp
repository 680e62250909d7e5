/*
 * Fills, opens and closes the confirmation pop-up for upgrading one car part. SetData has to run
 * before Show: it stores the price that Show hands to the cost label, along with the pictures,
 * level and caption. Show keeps the caller's callback and registers a Back entry; Upgrade plays
 * the confirm effect and calls that callback, leaving the closing to Hide. The static Hide finds
 * the live pop-up through Instance, and the shown flag keeps Back entries added and removed in
 * pairs.
 */
#include "menus/customize/MenuCarCustomizeUpgradeModal.h"

#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/customize/MenuCarCustomizeList.h"
#include "menus/garage/MenuCarSelectionUtilities.h"
#include "menus/hub/MenuMenus.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuCarCustomizeUpgradeModal);
GF_OPERATION(MenuCarCustomizeUpgradeModal, Upgrade);
GF_OPERATION(MenuCarCustomizeUpgradeModal, Close);

namespace {

// Both picture layers are fitted to this one box, so front and back follow the same limits.
constexpr Vec2 kPictureBox{150, 130};

} // namespace

void MenuCarCustomizeUpgradeModal::Awake() {
    Instance = this;
}

void MenuCarCustomizeUpgradeModal::OnDestroy() {
    // Clears the registration only if it is still ours, so a newer pop-up that has already
    // replaced it stays registered.
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuCarCustomizeUpgradeModal::SetData(const MenuCarCustomizeListItem& itemData,
                                           const std::optional<SettingsDataCarItemsUpgradeLevels>& upgradeData) {
    // Nothing to upgrade: the pop-up keeps what it showed last.
    if (!upgradeData || !itemData.hasItem || !itemData.item) return;
    const CarItem& item = *itemData.item;
    costValue = upgradeData->costValue;
    // The silver coin stands for every currency except gold, so exactly one of the two coins is
    // on; a free step also shows silver.
    if (Node* icon = silverIcon.Get()) icon->SetActive(upgradeData->costType != CostType::Gold);
    if (Node* icon = goldIcon.Get()) icon->SetActive(upgradeData->costType == CostType::Gold);

    CarItemStyleProps images = CarsUtilities::GetItemImages(item);
    if (Image* front = itemImageFront.Get()) {
        front->sprite = images.frontSprite;
        // A part without a front sprite hides the whole node instead of drawing an empty image;
        // the back layer below follows the same rule.
        front->node().SetActive(bool(images.frontSprite));
        MenuCarCustomizeItem::FitPicture(*front, kPictureBox);
    }
    if (Image* back = itemImageBack.Get()) {
        back->sprite = images.backSprite;
        back->color = images.backColor;
        back->node().SetActive(bool(images.backSprite));
        MenuCarCustomizeItem::FitPicture(*back, kPictureBox);
    }
    if (Image* plate = colorImage.Get()) plate->color = images.frontColor;
    if (Node* skull = decalSkullObj.Get()) skull->SetActive(item.tags.decal == "skull");
    if (auto* blocks = levelBlocksScript.Get()) blocks->UpdateValue(itemData.level, 1);

    if (auto* caption = carItemLocalizeStringEvent.Get()) {
        using Table = LocalizationUtilities::TableName;
        const SettingsDataCar* car =
            MenuCarSelectionUtilities::GetCarCarById(MenuCarSelectionUtilities::GetUserCarId());
        LocalizationUtilities::SetLocalVariable(*caption, Table::Cars, "carName",
                                                car ? MenuPilot::CarName(*car) : std::string("cars-any-carname"));
        // The variable gets a key of the menu table, not finished text: a type named "wheel" gives
        // "cars-parts-wheel".
        LocalizationUtilities::SetLocalVariable(*caption, Table::Menu, "carPart", "cars-parts-" + item.type.name);
        LocalizationUtilities::RefreshText(*caption);
    }
    MenuCarCustomizeItem::SetAttributes(attributes, itemData.level, item.rarity, item.attributes);
}

void MenuCarCustomizeUpgradeModal::Show(std::function<void()> action) {
    onUpgrade = std::move(action);
    // Upgrade leaves the confirm effect switched on, so it is reset here before the pop-up is seen
    // again.
    ResetClickEffect();
    AnimatorUtilities::AnimateElement(CUSTOMIZE_UPGRADE_MODAL_TAG, true);
    if (auto* cost = costScript.Get()) {
        auto* store = DataController::data.Get();
        int silver = store && store->user ? store->user->silverCoin : 0;
        cost->SetCost(costValue, silver >= costValue);
    }
    // A second Show while the pop-up is up only replaces the callback and price. Another Back
    // entry would be left behind, because Hide removes just one.
    if (!shown)
        if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction([] { Hide(); });
    shown = true;
}

void MenuCarCustomizeUpgradeModal::Hide() {
    auto* modal = Instance.Get();
    AnimatorUtilities::AnimateElement(CUSTOMIZE_UPGRADE_MODAL_TAG, false);
    // Closed already (Back, then the request's end): the back stack holds someone else's entry now.
    if (!modal || !modal->shown) return;
    // Cleared before the entry is removed, so a repeated Hide stops at the check above.
    modal->shown = false;
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void MenuCarCustomizeUpgradeModal::Upgrade() {
    SetClickEffect(true);
    if (onUpgrade) onUpgrade();
}

void MenuCarCustomizeUpgradeModal::SetClickEffect(bool value) {
    AnimatorUtilities::AnimateElement(CUSTOMIZE_UPGRADE_MODAL_CONFIRM_TAG, value);
}

void MenuCarCustomizeUpgradeModal::ResetClickEffect() {
    AnimatorUtilities::ResetElement(CUSTOMIZE_UPGRADE_MODAL_CONFIRM_TAG);
}

} // namespace gf

/*
 * Shows the alert for a missing currency and carries the player from it to the store. ShowAlert
 * keeps the missing type and the asking screen in fields, because the button is pressed later and
 * passes neither. NotEnoughClick then uses the origin to pick the screen to close, and
 * ScrollInStore uses the type to pick the rows.
 */
#include "menus/alerts/MenuAlertNotEnough.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/customize/MenuCarCustomizeUpgradeModal.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/garage/MenuCarStatsLevelUp.h"
#include "menus/gearpass/MenuGearPassActivate.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/store/MenuStore.h"

namespace gf {

GF_BEHAVIOUR(MenuAlertNotEnough);
GF_OPERATION(MenuAlertNotEnough, NotEnoughClick);
GF_OPERATION(MenuAlertNotEnough, Close);

void MenuAlertNotEnough::Awake() {
    data = this;
}

void MenuAlertNotEnough::OnDestroy() {
    // Cleared only while it still points here, so an instance that has since taken over stays
    // registered.
    if (data.Get() == this) data = nullptr;
}

void MenuAlertNotEnough::ShowAlert(const std::string& missing, const std::string& asking, const std::string& extra) {
    type = missing;
    origin = asking;
    if (auto* message = messageLocalizeStringEvent.Get()) UpdateMessage(*message, type, extra);
    AnimatorUtilities::AnimateElement(ALERT_TAG, true);
    // Each showing adds one modal action, and Close removes one, so the two must stay paired.
    if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction([this] { Close(); });
}

void MenuAlertNotEnough::UpdateMessage(LocalizedLabel& text, const std::string& type, const std::string& extra) {
    using Table = LocalizationUtilities::TableName;
    std::string key, value;
    if (type == "gold") {
        key = "notenough-gold";
        value = "coin-gold";
    } else if (type == "silver") {
        key = "notenough-silver";
        value = "coin-silver";
    } else if (type == "cards") {
        key = "notenough-cards";
        // The value is itself a key in the General table: an extra of "x" gives "attributes-x".
        value = "attributes-" + extra;
    }
    LocalizationUtilities::UpdateReference(text, Table::General, key);
    LocalizationUtilities::SetLocalVariable(text, Table::General, "value", value);
    // The label keeps its variables between alerts, so a card type set by an earlier one is
    // removed when it no longer applies.
    if (type == "cards" && !extra.empty())
        LocalizationUtilities::SetLocalVariable(text, "type", extra);
    else
        LocalizationUtilities::RemoveLocalVariable(text, "type");
    LocalizationUtilities::RefreshText(text);
}

// An origin without a branch, such as "car-buy", closes no screen besides the alert and goes
// straight to the store.
void MenuAlertNotEnough::NotEnoughClick() {
    Close();
    // The screen that asked closes before the store opens.
    if (origin == "car-upgrade") {
        RemoveUgradeAlert();
    } else if (origin == "weapon-buy") {
        RemoveWeaponList();
    } else if (origin == "customize-upgrade") {
        RemoveCarItemUgradeAlert();
    } else if (origin == "gearpass-buy") {
        CloseGearPassModal();
    }
    if (auto* hub = MenuMain::data.Get()) hub->GoToStore();
    StartTask(ScrollInStore());
}

void MenuAlertNotEnough::RemoveUgradeAlert() {
    MenuCarStatsLevelUp::Hide();
}

void MenuAlertNotEnough::RemoveWeaponList() {
    if (auto* garage = MenuCarSelection::data.Get()) garage->CloseWeaponList(true);
}

void MenuAlertNotEnough::RemoveCarItemUgradeAlert() {
    MenuCarCustomizeUpgradeModal::Hide();
}

void MenuAlertNotEnough::CloseGearPassModal() {
    MenuGearPassActivate::CloseModal();
}

// The type is read after the wait, not before it; this works because Close leaves the field
// untouched.
Task<> MenuAlertNotEnough::ScrollInStore() {
    co_await WaitUntil([] { return AnimatorUtilities::DOTweenAnimationIsOff(MenuStore::STORE_TAG); });
    if (auto* store = MenuStore::data.Get()) store->ScrollToType(type);
}

void MenuAlertNotEnough::Close() {
    AnimatorUtilities::AnimateElement(ALERT_TAG, false);
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

} // namespace gf

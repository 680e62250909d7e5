/*
 * Turns the owned weapons of the car on show and the user's unlocked weapon ids into one state per
 * list button, and acts on a press according to that state. The panel works out ownership,
 * mounting and blocking and pushes them to the buttons, which redraw themselves. A press goes to
 * the garage object, which is also where the panel finds its image, label and buttons. Mounting
 * and buying meet in the panel's ChangeCarWeapon, which a purchase reaches only after the server's
 * reply has been stored.
 */
#include "menus/garage/MenuCarSelectionWeapons.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/BarBlocks.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/common/MenuRequest.h"
#include "menus/common/MenuSprites.h"
#include "menus/garage/MenuBuyCar.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/garage/MenuCarSelectionUtilities.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/hub/MenuMenus.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/wallet/MenuMoney.h"
#include "session/players/PlayerController.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuCarSelectionWeaponsItem);
GF_OPERATION(MenuCarSelectionWeaponsItem, SelectWeapon);

namespace {

const PlayerDataCar* LocalCar() {
    auto* players = PlayerController::playerController.Get();
    return players && players->playerData && players->playerData->car ? players->playerData->car.get() : nullptr;
}

void ShowWeaponName(LocalizedLabel& label, Weapon weapon) {
    LocalizationUtilities::UpdateReference(label, LocalizationUtilities::TableName::Menu,
                                           MenuCarSelectionWeaponsItem::WeaponTag(weapon));
    LocalizationUtilities::RefreshText(label);
}

} // namespace

std::string MenuCarSelectionWeaponsItem::WeaponTag(Weapon value) {
    std::string key = "weapons-" + std::string(TagName(value));
    // The unsigned char parameter matters: std::tolower is undefined for a negative char value.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

// --- The panel ---

void MenuCarSelectionWeapons::Start() {
    // With no garage yet, both references stay empty, and UpdateImage and UpdateText then do
    // nothing.
    if (auto* garage = MenuCarSelection::data.Get()) {
        image = garage->weaponImage;
        localizeStringEvent = garage->weaponLocalizeStringEvent;
    }
}

void MenuCarSelectionWeapons::UpdateData() {
    // Read before the picture and name are drawn, since both use this field; with no local car the
    // previous weapon stays.
    if (const PlayerDataCar* car = LocalCar()) weapon = car->weapon;
    UpdateImage();
    UpdateText();
    UpdateWeaponList();
}

void MenuCarSelectionWeapons::UpdateImage() {
    auto* sprites = MenuSprites::data.Get();
    if (Image* picture = image.Get(); picture && sprites) picture->sprite = sprites->GetWeapon(weapon);
}

void MenuCarSelectionWeapons::UpdateText() {
    if (LocalizedLabel* name = localizeStringEvent.Get()) ShowWeaponName(*name, weapon);
}

// Works from the garage's currentCarId and the stored user data, while the picture and name above
// the list follow the local player's car.
void MenuCarSelectionWeapons::UpdateWeaponList() {
    auto* garage = MenuCarSelection::data.Get();
    auto* store = DataController::data.Get();
    if (!garage || !store || !store->user) return;
    const UserDataCar* userCar = nullptr;
    for (const auto& car : store->user->cars)
        if (car.id == garage->currentCarId) userCar = &car;
    // A car that is not owned has no weapons of its own: the buttons keep the last owned car's state.
    if (!userCar) return;
    const auto& unlocked = store->user->weaponsUnlocked;
    for (auto& button : garage->weaponScripts) {
        MenuCarSelectionWeaponsItem* item = button.Get();
        if (!item) continue;
        std::optional<UserDataCarWeapon> owned;
        for (const auto& w : userCar->weapons)
            if (w.tag == TagName(item->weaponTag)) {
                owned = w;
                break;
            }
        const SettingsDataCarWeapon* catalogue = MenuCarSelectionUtilities::GetCarWeaponByTag(item->weaponTag);
        // Owning a weapon outranks the unlock list. With unlocked ids 2 and 4, an unowned weapon
        // with id 4 can be bought and one with id 5 is blocked; a weapon without a catalogue row
        // has no id to look for, so it is blocked unless owned.
        bool blocked =
            !owned && (!catalogue || std::find(unlocked.begin(), unlocked.end(), catalogue->id) == unlocked.end());
        bool selected = owned && owned->id == userCar->selectedWeapon;
        // The record is moved away here, so both flags have to be worked out before this call.
        item->UpdateData(std::move(owned), selected, blocked);
    }
}

void MenuCarSelectionWeapons::AnimateContainer(bool active) {
    AnimatorUtilities::AnimateElement(WEAPON_LIST_TAG, active);
}

// The showcase is told first because UpdateData reads the player's car afresh; any change made
// there has to be in place before the redraw.
void MenuCarSelectionWeapons::ChangeCarWeapon(int carWeaponId) {
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ChangeCarWeapon(carWeaponId);
    UpdateData();
    if (auto* carStats = MenuCarStats::stats.Get()) carStats->UpdateStatsWeapon();
    if (auto* garage = MenuCarSelection::data.Get()) garage->CloseWeaponList(false);
}

// Checks the balance locally before sending anything; a shortfall opens the alert and starts no
// request.
void MenuCarSelectionWeapons::BuyCarWeapon(const SettingsDataCarWeapon& carWeapon) {
    int cost = carWeapon.cost;
    std::string costType = MenuBuyCar::CostTypeWord(carWeapon.costType);
    const PlayerDataCar* car = LocalCar();
    if (!car) return;
    if (MenuBuyCar::CanBuy(cost, costType))
        StartTask(BuyUserCarWeapon(car->id, carWeapon.id, cost, costType));
    else if (auto* alert = MenuAlertNotEnough::data.Get())
        alert->ShowAlert(costType, "weapon-buy", "");
}

// Parameters are taken by value because the task outlives its caller while it waits; a reference
// to the catalogue row or the cost word could dangle by the time the reply arrives.
Task<> MenuCarSelectionWeapons::BuyUserCarWeapon(int carId, int weaponId, int cost, std::string costType) {
    auto reply =
        co_await MenuRequest::Send([carId, weaponId](WebRequests& web) { return web.BuyCarWeapon(carId, weaponId); });
    // A failed or empty reply ends here, with nothing stored, no money redrawn and no weapon
    // mounted.
    if (MenuRequest::AlertOnError(reply.error) || !reply.data) co_return;
    // The store takes the purchase before ChangeCarWeapon runs, because the list refresh in there
    // reads ownership from the store.
    if (auto* store = DataController::data.Get()) store->BuyCarWeapon(*reply.data, cost, costType);
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    ChangeCarWeapon(weaponId);
}

// --- One button ---

void MenuCarSelectionWeaponsItem::Start() {
    weapon = MenuCarSelectionUtilities::GetCarWeaponByTag(weaponTag);
    if (LocalizedLabel* name = localizeStringEvent.Get()) ShowWeaponName(*name, weaponTag);
    auto* sprites = MenuSprites::data.Get();
    if (Image* picture = image.Get(); picture && sprites) picture->sprite = sprites->GetWeapon(weaponTag);
}

// Reads userCarWeapon, so that must be set first. Owned gives Selected or, when not mounted, None;
// not owned gives Blocked or Unavailable. The blocked flag is ignored for an owned weapon, and the
// selected flag means nothing without one.
void MenuCarSelectionWeaponsItem::UpdateStatus(bool selected, bool blocked) {
    status = Status::None;
    if (!userCarWeapon || selected)
        status = userCarWeapon ? Status::Selected : blocked ? Status::Blocked : Status::Unavailable;
}

void MenuCarSelectionWeaponsItem::UpdateData(std::optional<UserDataCarWeapon> owned, bool selected, bool blocked) {
    userCarWeapon = std::move(owned);
    // The settings may have been read again since the button started.
    weapon = MenuCarSelectionUtilities::GetCarWeaponByTag(weaponTag);
    UpdateStatus(selected, blocked);
    // Both of these states imply that userCarWeapon holds a value, which the level read below
    // relies on.
    bool ownedNow = status == Status::None || status == Status::Selected;
    if (Node* level = levelObj.Get()) level->SetActive(ownedNow);
    if (BarBlocks* blocks = levelBlocksScript.Get(); blocks && ownedNow)
        blocks->UpdateValue(userCarWeapon->level.damage, 0);
    bool buying = status == Status::Unavailable;
    if (Node* buy = buyObj.Get()) buy->SetActive(buying);
    if (buying) {
        // Both price tags go off first, so a currency shown earlier cannot linger; with no
        // catalogue row, or a cost type that is neither gold nor silver, both stay off.
        if (Node* tag = silverObj.Get()) tag->SetActive(false);
        if (Node* tag = goldObj.Get()) tag->SetActive(false);
        if (weapon) {
            Node* tag = weapon->costType == CostType::Gold     ? goldObj.Get()
                        : weapon->costType == CostType::Silver ? silverObj.Get()
                                                               : nullptr;
            if (tag) {
                tag->SetActive(true);
                // Whether the price can be paid is judged at refresh time only; BuyCarWeapon
                // checks again on the press, as the balance may have moved since.
                if (auto* cost = tag->GetInChildren<MenuCost>())
                    cost->SetCost(weapon->cost, MenuBuyCar::CanBuy(weapon->cost, weapon->costType));
            }
        }
    }
    if (Node* mark = selectedObj.Get()) mark->SetActive(status == Status::Selected);
    bool locked = status == Status::Blocked;
    if (Node* lock = blockedObj.Get()) lock->SetActive(locked);
    if (Node* name = nameObj.Get()) name->SetActive(!locked);
}

// Relies on the status left by the last UpdateData. Until the first one it is Blocked, so an early
// press does nothing.
void MenuCarSelectionWeaponsItem::SelectWeapon() {
    if (!MenuMainSearch::CanChangeCar()) return;
    auto* garage = MenuCarSelection::data.Get();
    if (!garage) return;
    switch (status) {
    case Status::None:
        if (weapon) garage->ChangeCarWeapon(weapon->id);
        break;
    case Status::Selected:
        // The weapon is already mounted, so the press only closes the list.
        garage->CloseWeaponList(false);
        break;
    case Status::Unavailable:
        if (weapon) garage->BuyCarWeapon(*weapon);
        break;
    case Status::Blocked:
        break;
    }
}

} // namespace gf

/*
 * Passes rewards from other screens to the reveal screen and marks newly won parts in the menu's
 * storage. A single reward is checked first, then StartReward and one Show call put it on the
 * screen. A box goes through OpenLootBox, which takes the Back lock, and WaitCloseLootBox, which
 * gives it back, so a caller must run the second after the first or Back stays locked.
 */
#include "menus/reveal/MenuLootBoxUtilities.h"

#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "menus/common/MenuStorage.h"
#include "menus/hub/MenuMenus.h"
#include "menus/reveal/MenuLootBox.h"

namespace gf {

void MenuLootBoxUtilities::AddInStorage(const std::vector<RescueRewardNewCarItemsResponse>& newItems) {
    auto* marks = MenuStorage::data.Get();
    auto* store = DataController::data.Get();
    // Without the marks or the catalogue nothing is marked, and the main menu buttons are not
    // refreshed either.
    if (!marks || !store) return;
    for (const auto& item : newItems) {
        const CarItemType* type = CarsUtilities::GetItemType(store->carItems, item.carItemId);
        // A part the catalogue does not know has no kind to be marked under.
        if (type) marks->AddItem(item.carId, type->id, item.carItemId);
    }
    if (auto* buttons = MenuMainButtons::data.Get()) buttons->OpenMainMenu();
}

std::string MenuLootBoxUtilities::GetChestTag(int number) {
    switch (number) {
    case 1:
        return "Box";
    case 2:
        return "BigBox";
    case 3:
        return "MegaBox";
    default:
        return "";
    }
}

// Every branch checks its payload before StartReward, so a card reward without card data leaves
// the screen untouched. A type outside the four handled words falls through and shows nothing.
void MenuLootBoxUtilities::OpenReward(const std::string& type, const RescueRewardItemResponse* item) {
    auto* screen = MenuLootBox::data.Get();
    if (!screen || !item || type.empty()) return;
    if (type == "card") {
        if (!item->card) return;
        screen->StartReward();
        screen->ShowCard(Card{item->card->type, item->card->total});
    } else if (type == "silver") {
        screen->StartReward();
        screen->ShowSilver(item->silver);
    } else if (type == "gold") {
        screen->StartReward();
        screen->ShowGold(item->gold);
    } else if (type == "carItem") {
        auto* store = DataController::data.Get();
        if (!item->carItem || !store) return;
        // An unknown part is not shown at all, so the screen never opens empty.
        auto part = CarsUtilities::GetItem(store->carItems, *item->carItem);
        if (!part) return;
        screen->StartReward();
        screen->ShowItem(*part, item->carItem->amount);
    }
}

void MenuLootBoxUtilities::OpenRewardWeapon(Weapon weapon) {
    if (auto* screen = MenuLootBox::data.Get()) {
        screen->StartReward();
        screen->ShowWeapon(weapon);
    }
}

void MenuLootBoxUtilities::OpenRewardCar(Car car) {
    if (auto* screen = MenuLootBox::data.Get()) {
        screen->StartReward();
        screen->ShowCar(car);
    }
}

void MenuLootBoxUtilities::OpenRewardCompetitive() {
    if (auto* screen = MenuLootBox::data.Get()) {
        screen->StartReward();
        screen->ShowMessage("onlinemode", "unlocked");
    }
}

void MenuLootBoxUtilities::OpenLootBox(std::function<Task<>()> openBoxClick, std::function<LootBoxMore()> haveMoreBoxes,
                                       int chestId, bool showCarOnFinished) {
    auto* screen = MenuLootBox::data.Get();
    if (!screen) return;
    // Back is locked only once a screen is known to exist; the early return above leaves it as it
    // was.
    MenuBackAction::LockBack();
    screen->OpenBox(GetChestTag(chestId), std::move(openBoxClick), std::move(haveMoreBoxes), showCarOnFinished);
}

// Looks the screen up again on each frame, so a screen that disappears in mid-reveal ends the wait
// just like one that closed, and Back is unlocked in both cases. The wait lasts at least one
// frame.
Task<> MenuLootBoxUtilities::WaitCloseLootBox() {
    co_await NextFrame{};
    while (auto* screen = MenuLootBox::data.Get()) {
        if (!screen->isOpen) break;
        co_await NextFrame{};
    }
    MenuBackAction::UnlockBack();
}

} // namespace gf

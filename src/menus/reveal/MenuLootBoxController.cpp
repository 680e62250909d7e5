/*
 * Plays a reward response on the reveal screen item by item, waiting for the screen to close
 * before opening the next. For chests it hands the screen two callbacks: SendChest delivers the
 * next box into the screen's lootBox, and CheckIfHaveMoreChests tells what follows it. Both work
 * on chests and chestIndex, which OpenFreeChest refills after an advert.
 */
#include "menus/reveal/MenuLootBoxController.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "engine/scene/World.h"
#include "menus/hub/MenuMenus.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/reveal/MenuLootBoxUtilities.h"

#include <cctype>

namespace gf {

namespace {

/// The member named `name` whatever its case; none when the tag names no member.
template <class E>
std::optional<E> ParseIgnoringCase(std::string_view name) {
    // The position in the name list becomes the enum value, so the members must count up from 0 in
    // the order of their names.
    int i = 0;
    for (std::string_view n : EnumNames<E>::names) {
        // Sizes are compared first because std::equal reads as many characters from the second
        // name as the first one has.
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                // The casts matter: std::tolower is undefined for a negative char.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return E(i);
        ++i;
    }
    return std::nullopt;
}

// Goes from the reward's car id to the settings entry and from its tag to the enum; a failure at
// any step gives no car.
std::optional<Car> RewardCar(const RescueRewardItemResponse& item) {
    auto* store = DataController::data.Get();
    if (!item.car || !store || !store->settings) return std::nullopt;
    for (auto& car : store->settings->cars)
        if (car.id == item.car->id) return ParseIgnoringCase<Car>(car.tag);
    return std::nullopt;
}

std::optional<Weapon> RewardWeapon(const RescueRewardItemResponse& item) {
    auto* store = DataController::data.Get();
    if (!item.carWeapon || !store || !store->settings) return std::nullopt;
    for (auto& weapon : store->settings->carsWeapons)
        if (weapon.id == item.carWeapon->id) return ParseIgnoringCase<Weapon>(weapon.tag);
    return std::nullopt;
}

} // namespace

Task<> MenuLootBoxController::ShowAllItems(RescueRewardResponse rewardResponse, bool showCarOnFinished) {
    // The parts are added to storage before anything is shown, so this does not depend on the
    // player tapping through the reveal.
    if (!rewardResponse.newCarItems.empty()) MenuLootBoxUtilities::AddInStorage(rewardResponse.newCarItems);
    for (const auto& item : rewardResponse.items) {
        const std::string& type = item.type;
        if (type == "car") {
            // A car the settings do not know has no display; the reveal goes on to the next item.
            if (auto car = RewardCar(item)) MenuLootBoxUtilities::OpenRewardCar(*car);
        } else if (type == "car_weapon") {
            if (auto weapon = RewardWeapon(item)) MenuLootBoxUtilities::OpenRewardWeapon(*weapon);
        } else if (type == "card" || type == "silver" || type == "gold") {
            MenuLootBoxUtilities::OpenReward(type, &item);
        } else if (type == "car_item") {
            MenuLootBoxUtilities::OpenReward("carItem", &item);
        } else if (type == "chest" && !item.chests.empty()) {
            // A chest without boxes is skipped: tapping it open would fetch the advert's free box unasked.
            chestIndex = 0;
            chests = item.chests;
            chestId = item.chestId;
            // The callbacks capture this controller and run while the box is on screen, so it must
            // outlive the reveal.
            MenuLootBoxUtilities::OpenLootBox([this]() { return SendChest(); },
                                              [this]() { return CheckIfHaveMoreChests(); }, chestId, showCarOnFinished);
        }
        co_await MenuLootBoxUtilities::WaitCloseLootBox();
        co_await NextStep{};
    }
    // Reached after the last item, and also when the response has no items at all.
    MenuBackAction::UnlockBack();
}

LootBoxMore MenuLootBoxController::CheckIfHaveMoreChests() const {
    // chestIndex already points past the box just shown: with 3 boxes it is 1 after the first,
    // giving Yes, and 3 after the last.
    if (chestIndex < int(chests.size())) return LootBoxMore::Yes;
    auto* ads = AdManager::data.Get();
    // The free box is offered only if it is still unused, an advert is ready and the chest just
    // finished has id 1.
    if (canOpenFreeChest && ads && ads->HasAd(AdvertisingNames::FreeChest) && chestId == 1) return LootBoxMore::Wait;
    return LootBoxMore::No;
}

Task<> MenuLootBoxController::SendChest() {
    std::optional<ChestRewardResponse> chest;
    if (chestIndex < int(chests.size())) {
        chest = chests[chestIndex];
    } else if (canOpenFreeChest) {
        co_await OpenFreeChest();
        if (chestIndex < int(chests.size())) chest = chests[chestIndex];
    }
    co_await EndOfFrame{};
    // Leaving lootBox empty tells the screen that no box came. chestIndex then stays where it is,
    // as no box was handed out.
    if (!chest) co_return;
    if (auto* screen = MenuLootBox::data.Get()) screen->lootBox = std::move(chest);
    ++chestIndex;
}

Task<> MenuLootBoxController::OpenFreeChest() {
    // Used up before the request, so a failed reply does not bring the offer back.
    canOpenFreeChest = false;
    chestIndex = 0;
    // Emptied first, so that if the request fails SendChest finds no box instead of repeating an
    // old one.
    chests.clear();
    auto* store = DataController::data.Get();
    if (!store) co_return;
    auto reply = co_await store->RecuseFreeChest();
    if (reply.error || !reply.data) co_return;
    MenuLootBoxUtilities::AddInStorage(reply.data->newCarItems);
    // Only the first item's boxes are taken; SendChest then hands them out from index 0.
    if (!reply.data->items.empty()) chests = reply.data->items.front().chests;
}

} // namespace gf

// Cars, weapons and parts, and the requests that change them.
#include "core/data/DataController.h"

#include <algorithm>

namespace gf {

using Origin = DataCurrencyController::Origin;

// The returned pointer refers into the profile's own list, so a change through it changes the
// profile. It is null without a profile or a match. Use it at once: a car added later may move the
// elements.
UserDataCar* DataController::FindCar(int carId) {
    if (!user) return nullptr;
    for (auto& car : user->cars)
        if (car.id == carId) return &car;
    return nullptr;
}

const SettingsDataCarWeapon* DataController::SettingsWeapon(int id) const {
    if (!settings) return nullptr;
    for (auto& w : settings->carsWeapons)
        if (w.id == id) return &w;
    return nullptr;
}

// Any cost type other than "gold" or "silver" takes nothing, and the balance is not checked first.
// BuyCar, for instance, passes its words straight through, so 300 with "silver" becomes
// RemoveCoin(origin, 300, 0).
void DataController::PayPrice(std::string_view costType, int cost, Origin origin) {
    if (costType == "gold")
        RemoveCoin(origin, 0, cost);
    else if (costType == "silver")
        RemoveCoin(origin, cost, 0);
}

// Adds a car to the profile, both for purchases and for cars granted by ResolveRecueReward, which
// passes a cost of 0 and no selection. An id that is already owned is never added a second time.
void DataController::BuyCar(const UserDataCar& userCar, int cost, std::string_view costType, bool selectNewCar) {
    if (!user) return;
    PayPrice(costType, cost, Origin::BuyCar);
    if (FindCar(userCar.id)) return;
    // The argument is const, so the weapon tags are filled in on a copy. The tag comes from the
    // settings by weapon id; a weapon the settings don't know keeps the tag it arrived with.
    UserDataCar car = userCar;
    for (auto& weapon : car.weapons)
        if (auto* known = SettingsWeapon(weapon.id)) weapon.tag = known->tag;
    user->cars.push_back(std::move(car));
    if (selectNewCar) {
        // The car has to be in the list before this call, because the hook behind UpdateCar
        // receives the whole profile and may look the new car up.
        UpdateCar(userCar.id);
        // carSelected and weaponSelected hold what UpdateCarItems compares against. Setting them
        // here means the newly selected car and weapon do not count as a change there.
        carSelected = userCar.id;
        weaponSelected = userCar.selectedWeapon;
    }
}

// The weapon goes to the car named by its own carId, not to the selected car. If the player
// doesn't own that car, no weapon is stored.
void DataController::BuyCarWeapon(const UserDataCarWeapon& carWeapon, int cost, std::string_view costType) {
    if (!user) return;
    PayPrice(costType, cost, Origin::BuyCarWeapon);
    UserDataCarWeapon weapon = carWeapon;
    if (auto* known = SettingsWeapon(weapon.id)) weapon.tag = known->tag;
    if (auto* car = FindCar(weapon.carId)) car->weapons.push_back(std::move(weapon));
}

// Level, silver and cards change together, and only for an owned car. The new level is stored as
// given, so the caller works it out. UpdateCar at the end also makes this the selected car.
void DataController::UpgradeCar(int carId, UserDataCarLevel newLevel, int cost, CardTypes cardType, int cardsTotal) {
    auto* car = FindCar(carId);
    if (!car) return;
    car->level = newLevel;
    RemoveCoin(Origin::CarUpgrade, cost, 0);
    // AddCards adds, so the count is negated to spend: a cardsTotal of 5 lowers the player's cards
    // by 5.
    AddCards(cardType, -cardsTotal);
    UpdateCar(carId);
}

// Works as UpgradeCar does, but the level belongs to one weapon of the car and the cards spent are
// always Damage cards.
void DataController::UpgradeCarWeapon(int carId, int weaponId, UserDataCarWeaponLevel newLevel, int cost,
                                      int cardsTotal) {
    auto* car = FindCar(carId);
    if (!car) return;
    for (auto& weapon : car->weapons)
        if (weapon.id == weaponId) weapon.level = newLevel;
    RemoveCoin(Origin::WeaponUpgrade, cost, 0);
    AddCards(CardTypes::Damage, -cardsTotal);
    UpdateCar(carId);
}

// Stores the selection before calling the hook, so the participant is rebuilt from the new car.
// The id is not checked against the owned cars, and without settings only the profile changes.
void DataController::UpdateCar(int carId) {
    if (!user) return;
    user->selectedCar = carId;
    if (PlayerHooks::updateCar && settings) PlayerHooks::updateCar(*user, *settings);
}

// The weapon is set on whichever car is selected in the profile, so when both change, UpdateCar
// has to run first.
void DataController::UpdateCarWeapon(int carWeaponId) {
    auto* car = user ? FindCar(user->selectedCar) : nullptr;
    if (!car) return;
    car->selectedWeapon = carWeaponId;
    if (PlayerHooks::updateCarWeapon) PlayerHooks::updateCarWeapon(*user);
}

// Equips a part locally and notes its type for the next UpdateCarItems, which sends the noted
// types. An empty itemData clears the slot. An unknown type has no slot and leaves before anything
// is noted.
void DataController::ChangeCarItem(int carId, std::string_view type, std::optional<UserDataCarItem> itemData) {
    auto* car = FindCar(carId);
    if (!car) return;
    auto* slot = car->items.Slot(type);
    if (!slot) return;
    *slot = std::move(itemData);
    // Each type is noted once: changing the same slot three times before a send still leaves a
    // single entry, and the slot holds the last choice.
    if (std::find(carChangeItems.begin(), carChangeItems.end(), type) == carChangeItems.end())
        carChangeItems.emplace_back(type);
}

// Marks the car's part list as not loaded. The list itself stays, and GetCarItems sets the flag
// again once it has stored a new one.
void DataController::CleanCarItems(int carId) {
    if (auto* car = FindCar(carId)) car->loadAllItems = false;
}

void DataController::UpdateAlreadyBought() {
    if (!user) return;
    user->alreadyBought = true;
    if (ScreenHooks::storeAdsMessage) ScreenHooks::storeAdsMessage();
}

void DataController::UpdateRegion(std::string region) {
    if (user) user->region = std::move(region);
}

void DataController::ResetDailyWatched() {
    if (user) user->rewards.tvRewards.index = 0;
}

int DataController::GetUserMissionValue(int id) const {
    if (!user || !user->missions) return 0;
    for (auto& m : user->missions->current)
        if (m.id == id) return m.current;
    return 0;
}

// Only the current missions are replaced; other fields of an existing missions record stay as they
// are.
void DataController::UpdateUserMissions(const UserDataMissions& userMissions) {
    if (!user) return;
    if (!user->missions) user->missions = std::make_shared<UserDataMissions>();
    user->missions->current = userMissions.current;
}

// The name is taken by value because the coroutine still needs it after the wait, when a caller's
// string might be gone. Profile and participant change only once the server has accepted the name.
Task<ServerStatus> DataController::UpdateUsername(std::string username) {
    if (!WebRequests::service) co_return ServerError{1, "no server client"};
    auto reply = co_await WebRequests::service->UpdateUsername(username);
    if (!reply.error && user) {
        user->username = username;
        if (PlayerHooks::updateUsername) PlayerHooks::updateUsername(username);
    }
    co_return reply.error;
}

// Fetches the parts owned for one car and stores them in the profile. An error or a missing list
// returns early, leaving the old list and the loaded flag untouched.
Task<ServerStatus> DataController::GetCarItems(int carId) {
    if (!WebRequests::service) co_return ServerError{1, "no server client"};
    auto [error, reply] = co_await WebRequests::service->GetCarItems(carId);
    if (error) co_return error;
    if (!reply) co_return ServerError{1, "empty part list"};
    CarsUtilities::PopulateUserCarItems(carItems, *reply);
    // The car is looked up after the wait, since the profile's cars may have changed meanwhile. If
    // it is no longer there, the reply is dropped and the call still succeeds.
    if (auto* car = FindCar(carId)) {
        car->allItems = *reply;
        car->loadAllItems = true;
    }
    co_return std::nullopt;
}

// Buys a part, adds it to the matching list of its car and then takes the price. A server error
// returns before any change. Success can carry null data, so the caller must check the data as
// well as the error.
Task<ServerReply<CarItemRewardResponse>> DataController::BuyCarItem(int carId, int carItemId, std::string costType,
                                                                    int costValue) {
    if (!WebRequests::service)
        co_return ServerReply<CarItemRewardResponse>{ServerError{1, "no server client"}, nullptr};
    auto [error, reply] = co_await WebRequests::service->BuyCarItem(carId, carItemId);
    if (error) co_return ServerReply<CarItemRewardResponse>{error, nullptr};
    // A reply without the part still cost the player; only the part list is left as it was.
    if (!reply || reply->items.empty() || !reply->items.front().carItem) {
        PayPrice(costType, costValue, Origin::CustomizeBuyItem);
        co_return ServerReply<CarItemRewardResponse>{std::nullopt, nullptr};
    }
    // The part is copied out of the reply so that the caller gets an object of its own,
    // independent of the reply's lifetime.
    auto part = std::make_shared<CarItemRewardResponse>(*reply->items.front().carItem);
    UserDataCarItem owned;
    owned.itemId = part->itemId;
    owned.carId = part->carId;
    owned.level = part->level;
    owned.amount = part->amount;
    owned.item = CarsUtilities::GetItem(carItems, part->itemId);
    // The car comes from the part in the reply, not from the carId argument.
    auto* car = FindCar(part->carId);
    // The type name of the catalogue item picks the list. A part the catalogue doesn't know
    // therefore joins no list, but it is still paid for and returned.
    if (car && owned.item) {
        if (!car->allItems) car->allItems.emplace();
        if (auto* list = car->allItems->List(owned.item->type.name)) {
            if (!*list) list->emplace();
            (*list)->push_back(owned);
        }
    }
    PayPrice(costType, costValue, Origin::CustomizeBuyItem);
    co_return ServerReply<CarItemRewardResponse>{std::nullopt, part};
}

// Mirrors an upgrade the server has accepted. The owned record is changed only if the car, the
// part's type, the part list and the settings are all there; the price is taken either way.
Task<ServerStatus> DataController::UpgradeCarItem(int carId, int carItemId, std::string costType, int costValue) {
    if (!WebRequests::service) co_return ServerError{1, "no server client"};
    auto reply = co_await WebRequests::service->UpgradeCarItem(carId, carItemId);
    if (reply.error) co_return reply.error;
    auto* car = FindCar(carId);
    auto* kind = CarsUtilities::GetItemType(carItems, carItemId);
    if (car && kind && car->allItems && settings) {
        if (auto* list = car->allItems->List(kind->name); list && *list) {
            for (auto& record : **list) {
                if (record.itemId != carItemId) continue;
                auto& levels = settings->carItems.upgradeLevels;
                // Levels start at 1 and the table at 0, so level 2 reads entry 1. If that entry
                // asks for 4 and the player has 10, the record ends at level 3 with 6 left. A
                // level outside the table uses up no parts.
                if (record.level >= 1 && static_cast<std::size_t>(record.level) <= levels.size())
                    record.amount -= levels[record.level - 1].upgradeAmount;
                record.level += 1;
                // The equipped slot holds its own copy of the record, so it is refreshed when it
                // holds the same part. Otherwise the car would keep the old level until the part
                // was equipped again.
                if (auto* equipped = car->items.Slot(kind->name);
                    equipped && *equipped && (*equipped)->itemId == record.itemId)
                    *equipped = record;
                break;
            }
        }
    }
    PayPrice(costType, costValue, Origin::CustomizeBuyItem);
    co_return std::nullopt;
}

// When the server gives neither an error nor data, the result has both empty and the profile is
// unchanged. The two methods below and RecuseFreeChest behave the same way.
Task<ServerReply<RescueRewardTrophyRoadResponse>> DataController::RecuseRewardTrophyRoad() {
    if (!WebRequests::service)
        co_return ServerReply<RescueRewardTrophyRoadResponse>{ServerError{1, "no server client"}, nullptr};
    auto reply = co_await WebRequests::service->RecuseRewardTrophyRoad();
    if (reply.error || !reply.data) co_return ServerReply<RescueRewardTrophyRoadResponse>{reply.error, nullptr};
    TrophyRoadRescue(*reply.data);
    co_return reply;
}

Task<ServerReply<RescueRewardTvResponse>> DataController::RecuseRewardDailyWatched() {
    if (!WebRequests::service)
        co_return ServerReply<RescueRewardTvResponse>{ServerError{1, "no server client"}, nullptr};
    auto reply = co_await WebRequests::service->RecuseRewardTv();
    if (reply.error || !reply.data) co_return ServerReply<RescueRewardTvResponse>{reply.error, nullptr};
    // The reply names the reward just claimed, so the profile moves to the one after it: index 2
    // in the reply stores 3.
    if (user) user->rewards.tvRewards.index = reply.data->index + 1;
    ResolveRecueReward(*reply.data, Origin::DailyWatched);
    co_return reply;
}

Task<ServerReply<RescueRewardResponse>> DataController::RecuseRewardDailyRewards(bool isDouble) {
    if (!WebRequests::service) co_return ServerReply<RescueRewardResponse>{ServerError{1, "no server client"}, nullptr};
    auto reply = co_await WebRequests::service->RecuseRewardDailyRewards(isDouble);
    if (reply.error || !reply.data) co_return ServerReply<RescueRewardResponse>{reply.error, nullptr};
    ResolveRecueReward(*reply.data, Origin::DailyRewards);
    co_return reply;
}

Task<ServerReply<RescueRewardResponse>> DataController::RecuseFreeChest() {
    if (!WebRequests::service) co_return ServerReply<RescueRewardResponse>{ServerError{1, "no server client"}, nullptr};
    auto reply = co_await WebRequests::service->OpenFreeChest();
    if (reply.error || !reply.data) co_return ServerReply<RescueRewardResponse>{reply.error, nullptr};
    ResolveRecueReward(*reply.data, Origin::FreeChest);
    co_return reply;
}

// Sends the participant's car, weapon and changed parts if they differ from what was last
// accepted. With nothing changed it succeeds without a request, even when there is no service.
Task<ServerStatus> DataController::UpdateCarItems() {
    int car = PlayerHooks::carId ? PlayerHooks::carId() : (user ? user->selectedCar : 0);
    int weapon = 0;
    if (PlayerHooks::weaponName && settings) {
        std::string name = PlayerHooks::weaponName();
        for (auto& w : settings->carsWeapons)
            if (w.tag == name) weapon = w.id;
    }
    bool carChanged = car != carSelected;
    // A new car always counts as a new weapon too. Going from car 3 with weapon 7 to car 4 with
    // weapon 7 still sends 7; with only parts changed, 0 is sent in its place.
    bool weaponChanged = carChanged || weapon != weaponSelected;
    bool partsChanged = !carChangeItems.empty();
    if (!carChanged && !weaponChanged && !partsChanged) co_return std::nullopt;
    if (!WebRequests::service) co_return ServerError{1, "no server client"};
    std::optional<UserDataCarCurrentItems> items;
    // The equipped parts go along only when a slot was changed, and only for an owned car.
    if (auto* owned = FindCar(car); owned && partsChanged) items = owned->items;
    auto reply = co_await WebRequests::service->UpdateCarItems(car, carChanged, weaponChanged ? weapon : 0, items,
                                                               carChangeItems);
    // The compared values move on and the noted types are cleared only after success, so a failed
    // send is tried again by the next call.
    if (!reply.error) {
        carSelected = car;
        if (weaponChanged) weaponSelected = weapon;
        carChangeItems.clear();
    } else {
        // The scene is torn down first, so that the error screen is not raised in a scene about to
        // go.
        if (ScreenHooks::destroyScene) ScreenHooks::destroyScene();
        if (ScreenHooks::connectionError) ScreenHooks::connectionError();
    }
    co_return reply.error;
}

} // namespace gf

/*
 * Remembers on the device which car items the player has not looked at yet and which tips were
 * shown, and answers whether a menu badge should light. Marks are kept as car, then type, then
 * item ids; AddItem builds the levels it needs and ItemViewed takes empty ones away, so the badge
 * queries can mostly test whether an entry exists. Changes are written through Save at once. The
 * store and reward queries read the server's settings and the profile instead.
 */
#include "menus/common/MenuStorage.h"

#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuStorage);

void MenuStorage::Awake() {
    data = this;
}

void MenuStorage::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

StorageMenuData* MenuStorage::Menu() {
    auto* db = Storage::db.Get();
    return db && db->Data ? db->Data->menu.get() : nullptr;
}

// The pointer leads into the stored vector, so adding or removing a car can leave it dangling.
const StorageMenuDataCarItems* MenuStorage::FindCar(int carId) {
    auto* menu = Menu();
    if (!menu) return nullptr;
    for (auto& car : menu->carItems)
        if (car.carId == carId) return &car;
    return nullptr;
}

// Creates the menu record only when it is missing, so existing marks survive repeated calls.
void MenuStorage::Setup() {
    auto* db = Storage::db.Get();
    if (db && db->Data && !db->Data->menu) db->Data->menu = std::make_shared<StorageMenuData>();
}

void MenuStorage::Save() {
    if (auto* db = Storage::db.Get()) db->SaveGameData();
}

void MenuStorage::AddItem(int carId, int typeId, int itemId) {
    // Zero is not accepted as an id, and the check comes before Setup so that such a call creates
    // nothing.
    if (carId == 0 || typeId == 0 || itemId == 0) return;
    Setup();
    auto* menu = Menu();
    if (!menu) return;
    auto car = std::ranges::find(menu->carItems, carId, &StorageMenuDataCarItems::carId);
    // insert returns an iterator to the new element; the old one may be invalid once the vector
    // grows.
    if (car == menu->carItems.end()) car = menu->carItems.insert(car, StorageMenuDataCarItems{.carId = carId});
    auto type = std::ranges::find(car->types, typeId, &StorageMenuDataCarItemsType::typeId);
    if (type == car->types.end()) type = car->types.insert(type, StorageMenuDataCarItemsType{.typeId = typeId});
    // An item already marked is neither added again nor saved again.
    if (std::ranges::find(type->ids, itemId) != type->ids.end()) return;
    type->ids.push_back(itemId);
    Save();
}

// Undoes AddItem from the inside out. If car 3 has only item 15 of type 2, viewing it empties the
// ids, then removes the type, then the car, and the main menu badge goes out.
void MenuStorage::ItemViewed(int carId, int typeId, int itemId) {
    auto* menu = Menu();
    if (!menu) return;
    auto car = std::ranges::find(menu->carItems, carId, &StorageMenuDataCarItems::carId);
    if (car == menu->carItems.end()) return;
    auto type = std::ranges::find(car->types, typeId, &StorageMenuDataCarItemsType::typeId);
    if (type == car->types.end()) return;
    if (auto id = std::ranges::find(type->ids, itemId); id != type->ids.end()) type->ids.erase(id);
    // An entry without marks would still light the badges.
    if (type->ids.empty()) car->types.erase(type);
    if (car->types.empty()) menu->carItems.erase(car);
    Save();
}

bool MenuStorage::HasNewItemMainMenu() const {
    auto* menu = Menu();
    return menu && !menu->carItems.empty();
}

bool MenuStorage::HasNewItemCar(int carId) const {
    return FindCar(carId) != nullptr;
}

bool MenuStorage::HasNewItemType(int carId, int typeId) const {
    auto* car = FindCar(carId);
    if (!car) return false;
    auto type = std::ranges::find(car->types, typeId, &StorageMenuDataCarItemsType::typeId);
    return type != car->types.end() && !type->ids.empty();
}

bool MenuStorage::HasNewItem(int carId, int typeId, int itemId) const {
    auto* car = FindCar(carId);
    if (!car) return false;
    auto type = std::ranges::find(car->types, typeId, &StorageMenuDataCarItemsType::typeId);
    return type != car->types.end() && std::ranges::find(type->ids, itemId) != type->ids.end();
}

bool MenuStorage::TipAlreadyShowed(const std::string& tipName) const {
    auto* db = Storage::db.Get();
    // Without storage a tip counts as not shown, and SaveShowedTip will not record it either.
    if (!db || !db->Data) return false;
    return std::ranges::find(db->Data->menuTipsShowed, tipName) != db->Data->menuTipsShowed.end();
}

void MenuStorage::SaveShowedTip(const std::string& tipName) {
    auto* db = Storage::db.Get();
    if (!db || !db->Data) return;
    auto& shown = db->Data->menuTipsShowed;
    if (std::ranges::find(shown, tipName) != shown.end()) return;
    shown.push_back(tipName);
    Save();
}

// Gives the id of the first free deal of today, or -1 when there is none or the settings are not
// loaded.
int MenuStorage::GetStoreServerData() const {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return -1;
    for (auto& deal : store->settings->store.dailyDeal.today)
        if (deal.costType == CostType::Free) return deal.changeableId;
    return -1;
}

bool MenuStorage::GetStoreUserData(int itemId) const {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return false;
    return std::ranges::find(store->user->storeItemsBought, itemId) != store->user->storeItemsBought.end();
}

// True while today's free deal exists and its id is not among the player's bought items.
bool MenuStorage::HasNewStore() const {
    int id = GetStoreServerData();
    return id != -1 && !GetStoreUserData(id);
}

bool MenuStorage::GetRewardDailyWatchedUserData() const {
    auto* store = DataController::data.Get();
    // True only while the reward index is 0; without a profile the answer is false.
    return store && store->user && store->user->rewards.tvRewards.index == 0;
}

} // namespace gf

/*
 * Scans the settings' car and weapon rows in list order and hands back a pointer to the first
 * match, and ties catalogue ids to carousel positions. The pointers lead into the rows the
 * settings own, so look a row up again after the settings are replaced. The player's own car and
 * weapon are found in two steps: the player record gives a tag, and the catalogue row for that tag
 * gives the id.
 */
#include "menus/garage/MenuCarSelectionUtilities.h"

#include "core/data/DataController.h"
#include "session/players/PlayerController.h"

namespace gf {

namespace {

const SettingsData* Settings() {
    auto* store = DataController::data.Get();
    return store && store->settings ? store->settings.get() : nullptr;
}

const PlayerDataCar* LocalCar() {
    auto* players = PlayerController::playerController.Get();
    return players && players->playerData && players->playerData->car ? players->playerData->car.get() : nullptr;
}

} // namespace

// Ids stay unique but indexes can leave holes: ids 3, 5, 3 set at 0, 1, 2 end as 3 at 2 and 5 at
// 1, so CarIdAt(0) then gives 0.
void MenuCarsOrder::Set(int carId, int index) {
    for (auto& [id, at] : entries)
        if (id == carId) {
            at = index;
            return;
        }
    entries.emplace_back(carId, index);
}

int MenuCarsOrder::IndexOf(int carId) const {
    for (const auto& [id, at] : entries)
        if (id == carId) return at;
    // Zero is a real carousel position, so a miss needs a negative value.
    return -1;
}

int MenuCarsOrder::CarIdAt(int index) const {
    for (const auto& [id, at] : entries)
        if (at == index) return id;
    return 0;
}

MenuCarsOrder MenuCarSelectionUtilities::CreateCarsOrder(const std::vector<Car>& cars) {
    MenuCarsOrder order;
    // The index is the position in the given list, not a running count: if the second of three
    // cars is not in the catalogue, the others keep 0 and 2 and Count() is 2.
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        const SettingsDataCar* car = GetCarByTag(TagName(cars[i]));
        // A carousel car the catalogue lacks cannot be shown; it takes no place.
        if (car) order.Set(car->id, i);
    }
    return order;
}

int MenuCarSelectionUtilities::GetUserCarId() {
    const PlayerDataCar* car = LocalCar();
    const SettingsDataCar* row = car ? GetCarByTag(car->tag) : nullptr;
    return row ? row->id : 0;
}

const SettingsDataCar* MenuCarSelectionUtilities::GetCarByTag(std::string_view tag) {
    if (const SettingsData* settings = Settings())
        for (const auto& car : settings->cars)
            if (car.tag == tag) return &car;
    return nullptr;
}

const SettingsDataCar* MenuCarSelectionUtilities::GetCarCarById(int id) {
    if (const SettingsData* settings = Settings())
        for (const auto& car : settings->cars)
            if (car.id == id) return &car;
    return nullptr;
}

const SettingsDataCarWeapon* MenuCarSelectionUtilities::GetCarWeaponByTag(Weapon tag) {
    // Rows hold the tag as text, so the enum value is compared through its name.
    if (const SettingsData* settings = Settings())
        for (const auto& weapon : settings->carsWeapons)
            if (weapon.tag == TagName(tag)) return &weapon;
    return nullptr;
}

const SettingsDataCarWeapon* MenuCarSelectionUtilities::GetCarWeaponById(int id) {
    if (const SettingsData* settings = Settings())
        for (const auto& weapon : settings->carsWeapons)
            if (weapon.id == id) return &weapon;
    return nullptr;
}

int MenuCarSelectionUtilities::GetUserCarWeaponId() {
    const PlayerDataCar* car = LocalCar();
    const SettingsDataCarWeapon* row = car ? GetCarWeaponByTag(car->weapon) : nullptr;
    return row ? row->id : 0;
}

} // namespace gf

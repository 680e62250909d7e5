#pragma once
// Catalogue lookups by car and weapon, shared by the garage, the reward reveal, the gear pass and the story
// result screens. Every lookup reads the data store's settings and finds nothing (null, or 0 for an id) when
// they are not in yet.

#include "core/data/records/SettingsDataCar.h"
#include "core/data/records/SettingsTags.h"

#include <string_view>
#include <utility>
#include <vector>

namespace gf {

/// Catalogue car id to carousel index, kept in the order the ids were first added.
class MenuCarsOrder {
public:
    /// A key added again keeps its place and takes the new index.
    void Set(int carId, int index);
    /// The carousel index of a car id; -1 when it is not in the carousel.
    int IndexOf(int carId) const;
    /// The first car id, in insertion order, at that index; 0 when none.
    int CarIdAt(int index) const;
    int Count() const { return static_cast<int>(entries.size()); }

private:
    std::vector<std::pair<int, int>> entries;
};

class MenuCarSelectionUtilities {
public:
    /// Each carousel entry's catalogue id, at its position in the carousel.
    static MenuCarsOrder CreateCarsOrder(const std::vector<Car>& cars);
    static int GetCarIdByIndex(const MenuCarsOrder& order, int index) { return order.CarIdAt(index); }
    /// The catalogue id of the local player's car; 0 when there is none.
    static int GetUserCarId();
    static const SettingsDataCar* GetCarByTag(std::string_view tag);
    static const SettingsDataCar* GetCarCarById(int id);
    static const SettingsDataCarWeapon* GetCarWeaponByTag(Weapon tag);
    static const SettingsDataCarWeapon* GetCarWeaponById(int id);
    /// The catalogue id of the local player car's weapon; 0 when there is none.
    static int GetUserCarWeaponId();
};

} // namespace gf

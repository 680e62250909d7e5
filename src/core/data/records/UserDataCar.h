#pragma once
// The player's owned cars: stat levels, equipped and owned parts per kind, and weapons.

#include "engine/content/Fields.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

struct CarItem;

/// The ten part kinds, in the order every part list keeps.
inline constexpr std::array<std::string_view, 10> kCarPartKinds = {"wheel", "pole",    "color", "rear",  "front",
                                                                   "side",  "cockpit", "roof",  "trunk", "hood"};

struct UserDataCarLevel {
    int shield = 0;
    int motor = 0;
    int turbo = 0;
    int rotate = 0;
    FIELDS(shield, motor, turbo, rotate)
};

struct UserDataCarWeaponLevel {
    int damage = 0;
    FIELDS(damage)
};

struct UserDataCarWeapon {
    /// Weapon catalogue id.
    int id = 0;
    /// A `Weapon` name, copied from the settings weapon of the same id when the weapon is added.
    std::string tag;
    UserDataCarWeaponLevel level;
    int carId = 0;
    FIELDS(id, tag, level, carId)
};

/// An owned or equipped part.
struct UserDataCarItem {
    /// Catalogue part id.
    int itemId = 0;
    int carId = 0;
    /// From 1.
    int level = 0;
    /// Duplicates collected towards the next level.
    int amount = 0;
    FIELDS(itemId, carId, level, amount)

    /// The server says "no part" with either id 0.
    bool IsPart() const { return itemId != 0 && carId != 0; }

    /// The catalogue entry, linked when the profile or a part list arrives; not wire data.
    std::shared_ptr<const CarItem> item;
};

/// The equipped part of each kind; absent, null and a record that is no part all mean nothing is equipped.
struct UserDataCarCurrentItems {
    std::optional<UserDataCarItem> wheel, pole, color, rear, front, side, cockpit, roof, trunk, hood;
    FIELDS(wheel, pole, color, rear, front, side, cockpit, roof, trunk, hood)

    /// The slot of a kind name; null for a name that is no kind.
    std::optional<UserDataCarItem>* Slot(std::string_view kind);
    /// The part equipped in a kind, null when there is none.
    const UserDataCarItem* Equipped(std::string_view kind) const;
};

/// Every owned part, per kind; a list the server left out is absent, not empty.
struct UserDataCarAllItems {
    std::optional<std::vector<UserDataCarItem>> wheel, pole, color, rear, front, side, cockpit, roof, trunk, hood;
    FIELDS(wheel, pole, color, rear, front, side, cockpit, roof, trunk, hood)

    /// The list of a kind name; null for a name that is no kind.
    std::optional<std::vector<UserDataCarItem>>* List(std::string_view kind);
};

/// One owned car.
struct UserDataCar {
    /// The settings car's id.
    int id = 0;
    int trophies = 0;
    UserDataCarLevel level;
    UserDataCarCurrentItems items;
    /// Loaded on demand with the car's part list.
    std::optional<UserDataCarAllItems> allItems;
    /// Set when allItems is a fresh copy; a reward that changes the car's parts clears it.
    bool loadAllItems = false;
    std::vector<UserDataCarWeapon> weapons;
    /// Id of the mounted weapon.
    int selectedWeapon = 0;
    FIELDS(id, trophies, level, items, allItems, loadAllItems, weapons, selectedWeapon)
};

} // namespace gf

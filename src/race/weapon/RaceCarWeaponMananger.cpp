/*
 * Turns the participant's weapon choice into a built weapon and returns its engine component.
 * Initialize stores the anchor and the built node; UpdateWeapon relies on both to destroy the old
 * weapon and build the next in the same place. Both return null when there are no options.
 */
#include "race/weapon/RaceCarWeaponMananger.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/weapon/RaceCarWeapon.h"

#include <stdexcept>

namespace gf {

GF_BEHAVIOUR(RaceCarWeaponMananger);

// The position in the name table is cast straight to the enum, so the names must stand in enum
// order with values counting up from 0.
Weapon RaceCarWeaponMananger::StringToWeapon(std::string_view weapon) {
    int i = 0;
    for (const char* name : EnumNames<Weapon>::names) {
        if (weapon == name) return Weapon(i);
        ++i;
    }
    throw std::invalid_argument("'" + std::string(weapon) + "' is no weapon");
}

const RaceCarWeaponOption* RaceCarWeaponMananger::OptionFor(Weapon weapon) const {
    for (auto& option : options)
        if (option.weapon == weapon) return &option;
    return options.empty() ? nullptr : &options.front();
}

RaceCar* RaceCarWeaponMananger::Car() {
    if (!raceCarScript) raceCarScript = node().Get<RaceCar>();
    return raceCarScript.Get();
}

RaceCarWeapon* RaceCarWeaponMananger::Initialize(Node& position, bool isRace) {
    weaponPosition = position;
    auto* car = Car();
    // A car without a participant falls back to the same default weapon here and in UpdateWeapon.
    Weapon wanted = car && car->player ? car->player->car->weapon : Weapon::GatlingGun;
    const RaceCarWeaponOption* option = OptionFor(wanted);
    if (!option) return nullptr;
    Node& weapon = Content::Get().Instantiate(option->prefab, position);
    weaponObj = weapon;
    auto* base = weapon.Get<RaceCarWeaponBase>();
    if (isRace && base)
        if (Node* root = base->settings.containers.rootContainer.Get()) {
            root->SetActive(true);
            root->SetParent(&node(), true);
        }
    // The engine is looked up through its base class, so callers need not know which of the three
    // firing types was built.
    return weapon.Get<RaceCarWeapon>();
}

RaceCarWeapon* RaceCarWeaponMananger::UpdateWeapon() {
    Node* position = weaponPosition.Get();
    if (!position) return nullptr;
    if (Node* old = weaponObj.Get()) Destroy(*old);
    auto* car = Car();
    const RaceCarWeaponOption* option = OptionFor(car && car->player ? car->player->car->weapon : Weapon::GatlingGun);
    if (!option) return nullptr;
    Node& weapon = Content::Get().Instantiate(option->prefab, *position);
    weaponObj = weapon;
    return weapon.Get<RaceCarWeapon>();
}

} // namespace gf

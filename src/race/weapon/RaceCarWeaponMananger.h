#pragma once
// On the car root: the weapon templates a car can carry, and the one built for its participant.

#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace gf {

class RaceCar;
class RaceCarWeapon;

struct RaceCarWeaponOption {
    Weapon weapon = Weapon::GatlingGun;
    /// The weapon template.
    std::string prefab;
    FIELDS(weapon, prefab)
};

class RaceCarWeaponMananger final : public Behaviour {
public:
    std::vector<RaceCarWeaponOption> options;
    /// The car's weapon anchor.
    Ref<Node> weaponPosition;
    FIELDS(options, weaponPosition)

    Ref<Node> weaponObj;
    Ref<RaceCar> raceCarScript;

    /// Builds the participant's weapon under the anchor (the first option when none matches). In a race the
    /// shot containers move under the car root, so shots live outside the turning weapon.
    RaceCarWeapon* Initialize(Node& position, bool isRace);
    /// Rebuilds it after the garage changed the weapon; the containers stay where they are.
    RaceCarWeapon* UpdateWeapon();
    /// A Weapon by name; throws for a name that is none.
    static Weapon StringToWeapon(std::string_view weapon);

private:
    const RaceCarWeaponOption* OptionFor(Weapon weapon) const;
    RaceCar* Car();
};

} // namespace gf

#pragma once
// Enumerations whose member names are the tags of the settings document. The settings and the stage
// menus carry them as exact names ("KissingBug"); records that hold them as enumerations send them as
// lower-case words ("kissing_bug").

#include "engine/content/Fields.h"

#include <optional>
#include <string_view>

namespace gf {

enum class Car { Eleanor, Predator, Kombat, KissingBug, PussyWagon, Wraith };

enum class Weapon {
    GatlingGun,
    GrenadeLauncher,
    Shotgun,
    LaserWeapon,
    DoubleCannon,
    MissileLauncher,
    EMP,
    Flamethrower,
    Bazooka,
    MiniGun
};

/// The five upgrade-card kinds, also the order of a car's levels.
enum class CardTypes { Shield, Damage, Motor, Turbo, Rotate };

/// The member of a record of the five upgrade kinds (shield, damage, motor, turbo, rotate) that a card raises.
template <class Record>
auto& MemberFor(Record& record, CardTypes type) {
    switch (type) {
    case CardTypes::Shield:
        return record.shield;
    case CardTypes::Damage:
        return record.damage;
    case CardTypes::Motor:
        return record.motor;
    case CardTypes::Turbo:
        return record.turbo;
    case CardTypes::Rotate:
        break;
    }
    return record.rotate;
}

/// A race scene and one of its tracks, joined by "_".
enum class RaceSceneTrack {
    DesertTown_Highway9,
    DesertTown_BrokenHill,
    DesertTown_RustlersCave,
    DesertTown_PredatorBoss,
    MineCaves_TNTDrums,
    MineCaves_CartCarnage,
    MineCaves_PumpWagonBoss,
    SandStorm_SandStorm,
    SandStorm_KombatBoss,
    DarkForest_LostWoods,
    DarkForest_WebWoods,
    DarkForest_TreetopTrumble,
    DarkForest_KissingBugBoss,
    DarkForest_WraithBoss
};

enum class AmbientModifier { Day, Day2, BloodMoon, Fire, Sunset, Night, Night2, NightRain, NightHeavyRain, DayRain };

} // namespace gf

GF_ENUM_NAMES(gf::Car, Eleanor, Predator, Kombat, KissingBug, PussyWagon, Wraith);
GF_ENUM_NAMES(gf::Weapon, GatlingGun, GrenadeLauncher, Shotgun, LaserWeapon, DoubleCannon, MissileLauncher, EMP,
              Flamethrower, Bazooka, MiniGun);
GF_ENUM_NAMES(gf::CardTypes, Shield, Damage, Motor, Turbo, Rotate);
GF_ENUM_NAMES(gf::RaceSceneTrack, DesertTown_Highway9, DesertTown_BrokenHill, DesertTown_RustlersCave,
              DesertTown_PredatorBoss, MineCaves_TNTDrums, MineCaves_CartCarnage, MineCaves_PumpWagonBoss,
              SandStorm_SandStorm, SandStorm_KombatBoss, DarkForest_LostWoods, DarkForest_WebWoods,
              DarkForest_TreetopTrumble, DarkForest_KissingBugBoss, DarkForest_WraithBoss);
GF_ENUM_NAMES(gf::AmbientModifier, Day, Day2, BloodMoon, Fire, Sunset, Night, Night2, NightRain, NightHeavyRain,
              DayRain);

namespace gf {

/// The member whose name is exactly `name` (case counts: settings tags are exact), or none.
template <class E>
std::optional<E> ParseTag(std::string_view name) {
    int i = 0;
    for (const char* n : EnumNames<E>::names) {
        if (name == n) return E(i);
        ++i;
    }
    return std::nullopt;
}

/// The exact name of a member; "" for a value outside the enumeration.
template <class E>
std::string_view TagName(E value) {
    int i = int(value);
    if (i < 0 || i >= int(std::size(EnumNames<E>::names))) return {};
    return EnumNames<E>::names[i];
}

/// A card kind as the server writes it ("shield"), and back; none for any other word.
std::string_view CardTypeWord(CardTypes type);
std::optional<CardTypes> ParseCardType(std::string_view word);

} // namespace gf

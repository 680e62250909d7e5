#pragma once
// Client copies of the server's card-count, part-cost and card-upgrade rules.

#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataCarItemAttributes.h"

namespace gf {

class ServerLogicCarLevelCards {
public:
    /// 1, 2, 5, 10, 20, 50, ... cards by level; 0 for a negative level.
    static int GetTotalCards(int level);
    static int GetPrice(int level) { return GetTotalCards(level) * (level - 1); }
};

class ServerLogicItemCost {
public:
    static int GetCost(int rarity, const UserDataCarItemAttributes& attributes);
};

/// The level curve that a card kind upgrades, from a car model's authored settings and its weapon's.
class ServerLogicCarEnhancements {
public:
    /// Null for a value that is no card kind.
    template <class CarSettings, class WeaponSettings>
    static auto GetLevelSettings(CardTypes type, const CarSettings& carSettings, const WeaponSettings& weaponSettings)
        -> decltype(&carSettings.shield.shield) {
        switch (type) {
        case CardTypes::Shield:
            return &carSettings.shield.shield;
        case CardTypes::Damage:
            return &weaponSettings.damage;
        case CardTypes::Motor:
            return &carSettings.motor.speed;
        case CardTypes::Turbo:
            return &carSettings.turbo.speed;
        case CardTypes::Rotate:
            return &carSettings.rotate.speed;
        }
        return nullptr;
    }
};

} // namespace gf

#pragma once
// Which authored level curve each upgrade card raises, as the server rules it.

#include "core/data/records/SettingsTags.h"

namespace gf {

/// The level curve that a card kind upgrades, from a car model's authored settings and its weapon's. A template,
/// because those records live with the race code, above this layer.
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

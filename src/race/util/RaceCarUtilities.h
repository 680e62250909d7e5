#pragma once
// Level curves of the authored car records. A level value is
// round((attribute points x 0.25 + level - 1) x increaseLevel + initial), halves to even, in single precision;
// a duration is initial + increaseLevel x (level - 1).

#include "core/data/formulas/ServerLogicCarEnhancements.h"
#include "core/data/records/PlayerData.h"
#include "race/car/RaceCarSettings.h"

namespace gf {

class RaceCarUtilities {
public:
    static int CalculateLevelMaxValue(int level, const RaceCarSettingsLevel& settings, int additional);
    static int CalculateLevelMaxValue(int level, const RaceCarSettingsLevel& settings) {
        return CalculateLevelMaxValue(level, settings, 0);
    }
    static float CalculateLevelMaxValue(int level, const RaceCarSettingsSeconds& settings);
    /// The value on the curve that a card kind upgrades (the weapon's own record holds the damage curve);
    /// 0 for a value that is no card kind.
    template <class WeaponSettings>
    static int CalculateLevelMaxValue(int level, const RaceCarSettings& settings, const WeaponSettings& weaponSettings,
                                      CardTypes type, int additional) {
        const RaceCarSettingsLevel* curve =
            ServerLogicCarEnhancements::GetLevelSettings(type, settings, weaponSettings);
        return curve ? CalculateLevelMaxValue(level, *curve, additional) : 0;
    }
    /// floor of the mean of the five levels.
    static int LevelAverage(const PlayerDataCarLevel& carLevel);
};

} // namespace gf

/*
 * Evaluates linear level curves without clamping the level, so level 1 with no attribute points
 * gives the initial value.
 */
#include "race/util/RaceCarUtilities.h"

#include "engine/base/Math.h"

namespace gf {

int RaceCarUtilities::CalculateLevelMaxValue(int level, const RaceCarSettingsLevel& settings, int additional) {
    // Level 3 with 2 points is 2.5 steps, so an increase of 10 on an initial 100 gives 125.
    float steps = float(additional) * 0.25f + float(level - 1);
    return RoundToInt(steps * float(settings.increaseLevel) + float(settings.initial));
}

float RaceCarUtilities::CalculateLevelMaxValue(int level, const RaceCarSettingsSeconds& settings) {
    return settings.initial + settings.increaseLevel * float(level - 1);
}

int RaceCarUtilities::LevelAverage(const PlayerDataCarLevel& l) {
    float sum = float(l.shield + l.damage + l.motor + l.turbo + l.rotate);
    return FloorToInt(sum / 5.0f);
}

} // namespace gf

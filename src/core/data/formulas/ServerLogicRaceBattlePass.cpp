/*
 * Maps chips to a pass level by walking rising thresholds, and a level to its next threshold by a
 * closed formula that must stay in step with the walk.
 */
#include "core/data/formulas/ServerLogicRaceBattlePass.h"

#include <cstdint>

namespace gf {

int ServerLogicRaceBattlePass::CalculateLevel(const UserDataSeasonBattlePassLevelSettings& levelSettings, int chips) {
    if (chips < levelSettings.levelBase) return 0;
    // Without growth the threshold might never pass `chips` and the loop below would not end.
    if (levelSettings.extraPerLevel <= 0) return 1;
    int level = 0;
    // 64-bit, because the last step beyond `chips` can exceed the int range.
    int64_t threshold = levelSettings.levelBase;
    while (threshold <= chips) {
        ++level;
        threshold += int64_t(level + 1) * levelSettings.extraPerLevel;
    }
    return level;
}

int ServerLogicRaceBattlePass::CalculateNextLevelChips(const UserDataSeasonBattlePassLevelSettings& levelSettings,
                                                       int userLevel) {
    int l = userLevel;
    if (l < 0) return 0;
    if (l == 0) return levelSettings.levelBase;
    // With base 100 and extra 50, level 1 gives 100 + 50 * 2 = 200, the same threshold the loop
    // reaches.
    return levelSettings.levelBase + levelSettings.extraPerLevel * (3 * l + (l - 1) * (l - 2) / 2 - 1);
}

} // namespace gf

#pragma once
// Client copies of the server's gear-pass level curve.

#include "core/data/records/UserDataSeason.h"

namespace gf {

class ServerLogicRaceBattlePass {
public:
    /// 0 below `levelBase`. Level L starts at levelBase + extraPerLevel * (L * (L + 1) / 2 - 1). A curve
    /// that does not grow (extraPerLevel <= 0) stops at level 1.
    static int CalculateLevel(const UserDataSeasonBattlePassLevelSettings& levelSettings, int chips);
    /// The chips at which the level after `userLevel` starts; 0 for a negative level.
    static int CalculateNextLevelChips(const UserDataSeasonBattlePassLevelSettings& levelSettings, int userLevel);
};

/// A flat pass curve of 100 chips a level.
class ServerLogicGearPassLevel {
public:
    static int Level(int chips) { return chips / 100; }
    static int NextLevel(int level) { return 100 * level + 100; }
};

} // namespace gf

#pragma once
// A race car's live records: its race statistics (a data record, since the finish reports it), the three
// gauges the combat parts and the HUD share, and its respawn point. Owned by the car's progress for the car's
// whole life.

#include "core/data/records/RaceCarStatistics.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"

#include <vector>

namespace gf {

enum class RaceCarStatusShieldStatus { None = 0, Immortal = 1, Resistant = 2 };

struct RaceCarStatusShield {
    /// Shield points when full.
    int max = 0;
    /// Fraction left, 0 to 1.
    float current = 1;
    RaceCarStatusShieldStatus status = RaceCarStatusShieldStatus::None;
};

struct RaceCarStatusAmmunition {
    /// Shots of a full magazine.
    int max = 0;
    float current = 0;
    bool canShot = false;
};

struct RaceCarStatusSkill {
    float current = 0;
    /// Charged and ready.
    bool actived = false;
};

struct RaceCarStatus {
    RaceCarStatusShield shield;
    RaceCarStatusAmmunition ammunition;
    RaceCarStatusSkill skill;
};

/// Where a destroyed car reappears, and the roads it belongs to there.
struct RaceCarRespaw {
    Vec2 position{0, 0};
    float rotation = 0;
    std::vector<bool> terrainCollisions;
    bool terrainBack = false;
};

} // namespace gf

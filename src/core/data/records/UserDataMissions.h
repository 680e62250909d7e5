#pragma once
// The player's mission progress.

#include "engine/content/Fields.h"

#include <vector>

namespace gf {

struct UserDataMissionsCurrent {
    /// The settings mission's id.
    int id = 0;
    int current = 0;
    /// The reward is collected.
    bool rescued = false;
    FIELDS(id, current, rescued)
};

struct UserDataMissions {
    std::vector<UserDataMissionsCurrent> current;
    /// Missions whose reward the last race collected.
    std::vector<int> rescued;
    FIELDS(current, rescued)
};

} // namespace gf

#pragma once
// One mission of the catalogue.

#include "engine/content/Fields.h"

#include <string>

namespace gf {

struct SettingsDataMission {
    int id = 0;
    /// The mission's period, e.g. "daily".
    std::string type;
    /// What is counted ("flips", "kills", "victories", "races"); also names its icon and text.
    std::string objective;
    /// 0 or less: any car.
    int carId = 0;
    /// Target count.
    int value = 0;
    int rewardChips = 0;
    std::string startedAt;
    std::string finishedAt;
    FIELDS(id, type, objective, carId, value, rewardChips, startedAt, finishedAt)
};

} // namespace gf

#pragma once
// The player's record of one story stage.

#include "engine/content/Fields.h"

#include <vector>

namespace gf {

struct UserDataStoryStage {
    bool completed = false;
    /// One flag per stage objective.
    std::vector<bool> objectives;
    FIELDS(completed, objectives)

    /// Whether objective `index` was met; a stage never played, or a shorter list, counts as not met.
    bool Objective(std::size_t index) const { return index < objectives.size() && objectives[index]; }
};

} // namespace gf

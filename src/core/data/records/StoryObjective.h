#pragma once
// One objective of a story stage: a task and the quantity to reach.

#include "core/data/records/RaceCarStatistics.h"
#include "engine/content/Fields.h"

#include <string>

namespace gf {

struct StoryObjective {
    enum class Task { None = -1, Flips, Kills, Damage, Time };

    Task objective = Task::None;
    /// Flips, kills or damage to reach; seconds for a time objective.
    int qtd = 0;
    FIELDS(objective, qtd)

    /// The task's name in lower case ("flips"); the objective texts are keyed "objectives-" + this.
    std::string TaskTag() const;
    /// The quantity as shown: "mm:ss" for a time, the plain number otherwise.
    std::string TaskValue() const;
    /// "flips -> 3", for logs.
    std::string ToString() const;
    /// Whether a finished race's statistics meet it; a time objective is met by a race of exactly qtd seconds.
    bool IsMet(const RaceCarStatistics& statistics) const;
};

} // namespace gf

GF_ENUM_NAMES(gf::StoryObjective::Task, Flips, Kills, Damage, Time);

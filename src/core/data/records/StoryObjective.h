#pragma once
// One objective of a story stage: a task and the quantity to reach.

#include "engine/content/Fields.h"

#include <string>

namespace gf {

struct StoryObjective {
    enum class Task { None = -1, Flips, Kills, Damage, Time };

    Task objective = Task::None;
    /// Flips, kills or damage to reach; seconds for a time objective.
    int qtd = 0;
    FIELDS(objective, qtd)

    /// The quantity as shown: "mm:ss" for a time objective, else the number.
    std::string TaskValue() const;
    /// The task's name in lower case: "none", "flips", "kills", "damage" or "time".
    std::string TaskTag() const;
    std::string ToString() const { return TaskTag() + " -> " + TaskValue(); }
};

} // namespace gf

GF_ENUM_NAMES(gf::StoryObjective::Task, Flips, Kills, Damage, Time);

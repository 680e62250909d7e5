#pragma once
// One objective of a story stage: a task and the quantity to reach.

#include "engine/content/Fields.h"

namespace gf {

struct StoryObjective {
    enum class Task { None = -1, Flips, Kills, Damage, Time };

    Task objective = Task::None;
    /// Flips, kills or damage to reach; seconds for a time objective.
    int qtd = 0;
    FIELDS(objective, qtd)
};

} // namespace gf

GF_ENUM_NAMES(gf::StoryObjective::Task, Flips, Kills, Damage, Time);

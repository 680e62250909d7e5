/*
 * Supplies two fixed sample objectives for a story race, none on a boss stage.
 */
#include "session/flow/RaceGameLocal.h"

namespace gf {

std::vector<StoryRaceObjective> RaceGameLocal::RaceObjectives() const {
    if (RaceStoryIsBossStage()) return {};
    return {{{StoryObjective::Task::Flips, 1}, true}, {{StoryObjective::Task::Time, 100}, false}};
}

} // namespace gf

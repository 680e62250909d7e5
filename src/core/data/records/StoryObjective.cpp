/*
 * Gives a story objective its text key and shown quantity, and judges it against race statistics.
 * Time is the exception: it is shown as a clock and is an upper limit, while flips, kills and
 * damage are lower limits.
 */
#include "core/data/records/StoryObjective.h"

#include <fmt/format.h>

namespace gf {

std::string StoryObjective::TaskTag() const {
    switch (objective) {
    case Task::Flips:
        return "flips";
    case Task::Kills:
        return "kills";
    case Task::Damage:
        return "damage";
    case Task::Time:
        return "time";
    case Task::None:
        break;
    }
    return "none";
}

std::string StoryObjective::TaskValue() const {
    if (objective != Task::Time) return std::to_string(qtd);
    // Minutes are not wrapped into hours: a stage never lasts that long, and 60:00 still reads right.
    int seconds = qtd < 0 ? 0 : qtd;
    // For 125 seconds, 125 / 60 = 2 and 125 % 60 = 5 give "02:05".
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string StoryObjective::ToString() const {
    return TaskTag() + " -> " + TaskValue();
}

bool StoryObjective::IsMet(const RaceCarStatistics& statistics) const {
    switch (objective) {
    case Task::Flips:
        return statistics.flips >= qtd;
    case Task::Kills:
        return statistics.kills >= qtd;
    case Task::Damage:
        return statistics.damage >= qtd;
    case Task::Time:
        return statistics.raceTime <= qtd;
    case Task::None:
        break;
    }
    // An objective without a task demands nothing, so it counts as met.
    return true;
}

} // namespace gf

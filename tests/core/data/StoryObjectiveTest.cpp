/*
 * Checks how a story objective, a task with a quantity, describes itself as text and when a race's
 * statistics meet it. The objectives are built directly, so no JSON is involved.
 */
#include "core/data/records/StoryObjective.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Task = StoryObjective::Task;

TEST(StoryObjective, ReadsAsItsTaskAndValue) {
    struct Case {
        StoryObjective objective;
        const char* tag;
        const char* value;
    };
    // Time is given in seconds and shown as padded minutes and seconds: 95 becomes 01:35. Other
    // tasks show the plain number.
    const Case cases[] = {
        {{Task::Time, 600}, "time", "10:00"}, {{Task::Time, 95}, "time", "01:35"},    {{Task::Kills, 3}, "kills", "3"},
        {{Task::Flips, 12}, "flips", "12"},   {{Task::Damage, 250}, "damage", "250"}, {{Task::None, 0}, "none", "0"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.objective.TaskTag(), c.tag);
        EXPECT_EQ(c.objective.TaskValue(), c.value);
        EXPECT_EQ(c.objective.ToString(), std::string(c.tag) + " -> " + c.value);
    }
}

TEST(StoryObjective, IsMetAtItsQuantityExactly) {
    RaceCarStatistics race;
    race.raceTime = 90;
    race.flips = 4;
    race.kills = 1;
    race.damage = 300;
    // Time is an upper limit: 90 seconds meets 90 but misses 89. For kills, falling below the
    // quantity fails.
    EXPECT_TRUE((StoryObjective{Task::Time, 90}).IsMet(race));
    EXPECT_FALSE((StoryObjective{Task::Time, 89}).IsMet(race));
    EXPECT_TRUE((StoryObjective{Task::Flips, 4}).IsMet(race));
    EXPECT_FALSE((StoryObjective{Task::Kills, 2}).IsMet(race));
    EXPECT_TRUE((StoryObjective{Task::Damage, 300}).IsMet(race));
    // Without a task the quantity is ignored.
    EXPECT_TRUE((StoryObjective{Task::None, 99}).IsMet(race));
}

} // namespace
} // namespace gf

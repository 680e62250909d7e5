/*
 * Pins down how a score becomes a division, its top flag and the interval its bar runs along,
 * first over a full list of thresholds and then over lists too short to give an interval.
 */
#include "menus/league/MenuPlayerLeague.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

TEST(MenuPlayerLeague, TheDivisionCountsThresholdsReachedAndTheTopOneSpansTheLastTwo) {
    UserDataSeasonLeagueDivisions divisions;
    // 19 has reached only the 10, so it is in division 1 with the interval 10 to 20. No threshold
    // follows 30, so 30 and 500 share the interval 20 to 30.
    divisions.scores = {10, 20, 30};
    struct Case {
        int score, division;
        bool isMax;
        int min, max;
    } cases[] = {
        {-5, 0, false, 0, 0},   {9, 0, false, 0, 0},    // below the first threshold: no division, no bar
        {10, 1, false, 10, 20}, {19, 1, false, 10, 20}, // exactly on a threshold starts that division
        {20, 2, false, 20, 30}, {30, 3, true, 20, 30},  // all passed: the top division's bar is the last two
        {500, 3, true, 20, 30},
    };
    for (const auto& c : cases) {
        auto data = MenuPlayerLeague::UserLeagueDivisionData(divisions, c.score);
        EXPECT_EQ(data.division, c.division) << c.score;
        EXPECT_EQ(data.score, c.score);
        EXPECT_EQ(data.isMax, c.isMax) << c.score;
        EXPECT_EQ(data.intervalMin, c.min) << c.score;
        EXPECT_EQ(data.intervalMax, c.max) << c.score;
    }
}

TEST(MenuPlayerLeague, AShortOrMissingListNeverReadsPastItsEnd) {
    UserDataSeasonLeagueDivisions one;
    // One threshold leaves no earlier one to start an interval from, so both ends are 0.
    one.scores = {0};
    auto top = MenuPlayerLeague::UserLeagueDivisionData(one, 7);
    EXPECT_EQ(top.division, 1);
    EXPECT_TRUE(top.isMax);
    EXPECT_EQ(top.intervalMin, 0);
    EXPECT_EQ(top.intervalMax, 0);

    auto none = MenuPlayerLeague::UserLeagueDivisionData(std::shared_ptr<UserDataSeasonLeagueDivisions>(), 40);
    EXPECT_EQ(none.division, 0);
    // Having passed none of no thresholds must not count as the top division.
    EXPECT_FALSE(none.isMax);
    EXPECT_EQ(none.score, 40);
}

} // namespace
} // namespace gf

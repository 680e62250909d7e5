/*
 * Checks how reported race results are ranked: finishers by time, then the rest by slot. The
 * fixture passes hand-built statistics to AddCar and reads the ranking back after SortPositions,
 * so no car has to be driven. The last test works out stopping points from plain field values, on
 * an ending object that belongs to no scene.
 */
#include "session/flow/RaceGameProgress.h"
#include "session/flow/RaceGameEnding.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

struct Progress : test::EngineTest {
    Scene& sc = OpenScene();
    RaceGameProgress& progress = sc.CreateRoot("Race").Add<RaceGameProgress>();

    // The slot becomes the car's index, the value Order returns, and the user name is built from
    // it so a test can tell whose player was kept.
    void Report(int slot, bool finished, double time) {
        RaceCarStatistics s;
        s.status = finished ? RaceCarStatisticsStatus::Finished : RaceCarStatisticsStatus::Interrupted;
        s.raceTime = time;
        auto player = std::make_shared<PlayerData>();
        player->user->username = "Slot " + std::to_string(slot);
        progress.AddCar(player, slot, finished, s);
    }
    std::vector<int> Order() {
        progress.SortPositions();
        std::vector<int> slots;
        for (auto& c : progress.statistics.cars) {
            EXPECT_EQ(c.position, int(slots.size()) + 1) << "positions follow the sorted list";
            slots.push_back(c.index);
        }
        return slots;
    }
};

TEST_F(Progress, FinishersByTimeAheadOfTheRestByGridSlot) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, bool, double>> reports; // slot, finished, time, in report order
        std::vector<int> order;
    };
    const Case cases[] = {
        {"two finishers by time", {{3, true, 52.5}, {1, true, 48.25}}, {1, 3}},
        {"a finisher ahead of a stopped car", {{0, false, 0}, {4, true, 70}}, {4, 0}},
        {"unfinished cars by grid slot", {{5, false, 0}, {2, false, 0}, {3, true, 61}}, {3, 2, 5}},
        // The story clock stops at the player's finish: a bot crossing later shows the same time.
        {"equal times keep their report order", {{2, true, 40}, {0, true, 40}, {1, true, 40}}, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        // One progress object serves the whole table. A slot left over from the previous case
        // would keep its old result, so the list is emptied first.
        progress.statistics.cars.clear();
        for (auto [slot, finished, time] : c.reports) Report(slot, finished, time);
        EXPECT_EQ(Order(), c.order) << c.what;
        // Sorting a sorted list must not swap ties: 2, 0, 1, all at 40 s, stay as they are.
        EXPECT_EQ(Order(), c.order) << c.what << ", sorted again";
    }
}

TEST_F(Progress, TheFirstReportOfASlotWins) {
    Report(2, true, 45);
    Report(2, false, 0);
    ASSERT_EQ(progress.statistics.cars.size(), 1u);
    EXPECT_TRUE(progress.statistics.cars[0].finished);
    EXPECT_DOUBLE_EQ(progress.statistics.cars[0].statistics.raceTime, 45);
    EXPECT_EQ(progress.statistics.cars[0].player->user->username, "Slot 2");
    EXPECT_EQ(progress.GetMainPlayer(), -1) << "no main car on the grid";
}

TEST(RaceGameEndingStops, EachLaterFinisherStopsFurtherOn) {
    RaceGameEnding ending;
    ending.endPositionX = 1000;
    ending.distanceToDefine = 10;
    ending.minDistanceBetweenCars = 3;
    // The first place stops at 1000 + 10 = 1010; each further place adds 3, so the third gets 1010
    // + 2 * 3 = 1016.
    EXPECT_FLOAT_EQ(ending.StopPoint(1), 1010);
    EXPECT_FLOAT_EQ(ending.StopPoint(3), 1016);
}

} // namespace
} // namespace gf

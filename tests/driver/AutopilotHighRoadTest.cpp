// Past the fork the autopilot's car flies over both roads, and the high road meets it well before the main road
// would: a flip timed for the main road lands it on its roof at the start of the high road.
#include "drive/lib/Autopilot.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

TEST(AutopilotHighRoad, TheFlipOffTheLaunchIsTimedForTheHighRoadAndLandsOnTheWheels) {
    for (uint64_t seed : {1, 2}) {
        test::StandaloneScene scene;
        scene.Open(seed, "autopilot-high-road-" + std::to_string(seed));
        for (int frame = 0; frame < 60 * 60 && !(RaceGame::race && RaceGame::race->raceStarted); ++frame) scene.Frame();
        ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
        drive::Autopilot pilot;
        pilot.SetMode(drive::Autopilot::Mode::On);
        RaceCar& car = *RaceGame::mainRaceCar->Get<RaceCar>();
        auto x = [&] { return car.Car()->Position().x; };
        int frame = 0;
        for (; frame < 100 * 60 && x() < 1150; ++frame) pilot.Frame(), scene.Frame();
        ASSERT_GE(x(), 1150) << "seed " << seed;
        int deaths = car.ProgressStatistics().deaths;
        for (; frame < 100 * 60 && x() < 1300; ++frame) pilot.Frame(), scene.Frame();
        EXPECT_GE(x(), 1300) << "seed " << seed;
        EXPECT_EQ(car.ProgressStatistics().deaths, deaths) << "seed " << seed << ": wrecked on the high road";
        pilot.SetMode(drive::Autopilot::Mode::Off);
    }
}

} // namespace
} // namespace gf

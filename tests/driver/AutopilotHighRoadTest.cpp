// Past the fork the autopilot's car flies over both roads, and the high road meets it well before the main road
// would: a flip timed for the main road lands it on its roof at the start of the high road.
#include "drive/lib/Autopilot.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>
#include <optional>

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

// Off the kicker before the fork, the car crosses the fork in the air. The high road joins its roads only as it
// passes the switch, yet the high road is what it comes down on: the flight is planned for it from the take-off,
// not cut short by a landing that turns up half a second before it. The car is thrown as it left the kicker
// in a story race where it went three flips round and came down on its roof.
TEST(AutopilotHighRoad, AFlightThatCrossesTheForkIsPlannedForTheHighRoadFromTheTakeOff) {
    for (Vec2 velocity : {Vec2(67.4f, 14.2f), Vec2(62, 13)}) {
        test::StandaloneScene scene;
        scene.Open(1, "autopilot-fork-" + std::to_string(int(velocity.x)));
        for (int frame = 0; frame < 60 * 60 && !(RaceGame::race && RaceGame::race->raceStarted); ++frame) scene.Frame();
        ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
        RaceCar& car = *RaceGame::mainRaceCar->Get<RaceCar>();
        auto x = [&] { return car.Car()->Position().x; };
        for (int frame = 0; frame < 60 * 60 && x() < 200; ++frame) scene.Frame();
        Rigidbody& body = *car.CarBody();
        body.Teleport({1032.4f, 6.7f}, 36);
        for (Rigidbody* part : car.Car()->Parent()->GetAllInChildren<Rigidbody>()) part->SetVelocity(velocity);
        body.SetAngularVelocity(183);
        drive::Autopilot pilot;
        pilot.SetMode(drive::Autopilot::Mode::On);
        int deaths = car.ProgressStatistics().deaths;
        bool airborneOverTheFork = false;
        // Where and how it first meets a road past the fork: on its wheels, or with its body, which stops the fall.
        std::optional<float> touchX, touchTilt;
        float lastVy = velocity.y;
        for (int frame = 0; frame < 20 * 60 && x() < 1300; ++frame) {
            pilot.Frame(), scene.Frame();
            bool air = !car.TerrainIsInGround();
            airborneOverTheFork = airborneOverTheFork || (std::abs(x() - 1152) < 3 && air);
            float vy = body.Velocity().y;
            if (!touchX && x() > 1152 && (!air || vy > lastVy + 4)) {
                touchX = x();
                touchTilt = std::abs(DeltaAngle(car.Car()->Rotation(), 0));
            }
            lastVy = vy;
        }
        ASSERT_TRUE(airborneOverTheFork) << velocity.x;
        ASSERT_TRUE(touchX.has_value()) << velocity.x;
        EXPECT_LT(*touchTilt, 25) << velocity.x << ": came down at x " << *touchX << " tilted " << *touchTilt;
        EXPECT_GE(x(), 1300) << velocity.x;
        EXPECT_EQ(car.ProgressStatistics().deaths, deaths) << velocity.x << ": wrecked on the high road";
        EXPECT_GT(pilot.flipLandings, 0) << velocity.x << ": the flight holds flips";
        pilot.SetMode(drive::Autopilot::Mode::Off);
    }
}

} // namespace
} // namespace gf

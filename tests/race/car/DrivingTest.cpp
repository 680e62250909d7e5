// Eleanor on real physics: how it accelerates, cruises, holds the road, flies, flips and lands.
#include "CarFixture.h"

namespace gf::test {
namespace {

// Lays a road, puts a car on it and advances physics in fixed steps, reading speed, tilt, flips
// and turbo from the car as it goes. The jump tests share one ramp and mostly steer through
// JumpAndTurn, which returns only once the rotation has seen the landing, so flips and turbo can
// be read straight after it. Limits are bands rather than exact figures where the outcome depends
// on the physics. The course at the end compares two whole drives, with the world rebuilt between
// them.
struct Driving : CarTest {};

TEST_F(Driving, AcceleratesBrisklyToCruiseAndHoldsIt) {
    FlatRoad();
    auto& car = Car();
    Seconds(2);
    EXPECT_GT(car.MotorGetVelocity(), 15);
    Seconds(2.5f);
    EXPECT_EQ(car.MotorStatus(), RaceCarMotorStatus::Run);
    // Sampled every half second for 5 s, so a speed that drifts or swings out of the band after
    // 4.5 s is caught, not just a wrong value at one moment.
    for (int i = 0; i < 10; ++i) {
        Seconds(0.5f);
        EXPECT_GE(car.MotorGetVelocity(), 30);
        EXPECT_LE(car.MotorGetVelocity(), 40);
        EXPECT_TRUE(car.TerrainIsAllWheelsInGround());
        EXPECT_NEAR(DeltaAngle(Body(car).Rotation(), 0), 0, 3);
    }
    // Calibrated at cruise: the speedometer reads 0.8 at run speed.
    EXPECT_TRUE(Motor(car).reachedVelocitylimit);
    EXPECT_NEAR(car.MotorGetMotorPctCapacity(), 0.8f, 0.05f);
}

TEST_F(Driving, HoldsTheRoadOverBumps) {
    std::vector<Vec2> bumps{{-60, 0}};
    // Long waves of 60 units carry ripples of 6 units. A point every 2 units gives each ripple
    // three, just enough to keep its shape.
    for (float x = 20; x <= 700; x += 2)
        bumps.push_back({x, 0.6f * std::sin(x * 2 * float(M_PI) / 60) + 0.08f * std::sin(x * 2 * float(M_PI) / 6)});
    // The run-out keeps the height of the last bump, so no step is left in the road. The drive
    // stops at 650, before the bumps end.
    bumps.push_back({3000, bumps.back().y});
    Road(bumps);
    auto& car = Car();
    int airSteps = 0, steps = 0;
    for (int i = 0; i < 1250 && Body(car).Position().x < 650; ++i) {
        Steps(1);
        Vec2 p = Body(car).Position();
        // Never under the road, never on its back.
        ASSERT_GT(p.y, RoadHeight(bumps, p.x)) << "at x " << p.x;
        float tilt = std::abs(DeltaAngle(Body(car).Rotation(), 0));
        ASSERT_LT(tilt, 60) << "at x " << p.x;
        airSteps += car.TerrainIsInGround() ? 0 : 1;
        ++steps;
    }
    EXPECT_GT(Body(car).Position().x, 650) << "the bumps held the car back";
    // Integer arithmetic: over 1000 steps, fewer than 150 may be spent with the car off the
    // ground.
    EXPECT_LT(airSteps, steps * 15 / 100) << "the wheels skipped over the bumps";
}

TEST_F(Driving, FliesOffARampTurnsByTheControlsAndLandsAFlipAsTurbo) {
    Road(RampProfile());
    auto& car = Car();
    car.StatisticsStart();
    // The control is released at 250 degrees, well short of a full turn; the rest of the flip has
    // to come about without it.
    JumpAndTurn(car, ControllerRotateAction::Left, 250);
    EXPECT_EQ(car.ProgressStatistics().flips, 1);
    EXPECT_EQ(car.MotorCurrentFlipTotal(), 1);
    EXPECT_GT(Motor(car).dateTurbo, 0);
    EXPECT_NEAR(DeltaAngle(Body(car).Rotation(), 0), 0, 50) << "landed on its wheels";
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        top = std::max(top, car.MotorGetVelocity());
    }
    // 40 is the upper limit that the cruise test sets, so a peak above it within these 1.2 s can't
    // be plain cruising.
    EXPECT_GT(top, 40) << "the turbo drives faster than the cruise";
}

TEST_F(Driving, ADoubleFlipCombinesTwoFlipsOfTurbo) {
    Road(RampProfile());
    auto& car = Car();
    car.StatisticsStart();
    // 620 is one full turn and 260 degrees more, so the control is let go during the second flip.
    JumpAndTurn(car, ControllerRotateAction::Left, 620);
    ASSERT_EQ(car.ProgressStatistics().flips, 2);
    auto& motor = Motor(car);
    float d = motor.turboDuration, k = motor.durationCoefficient;
    EXPECT_EQ(motor.turboComboTimes, 2);
    EXPECT_FLOAT_EQ(motor.turboComboMultiplier, 1 + motor.speedCoefficient);
    // Two flips of time less the steps that ran since the landing.
    EXPECT_NEAR(motor.dateTurbo, d + (d - k), 0.1f);
}

TEST_F(Driving, TurningTheOtherWayCountsToo) {
    Road(RampProfile());
    auto& car = Car();
    car.StatisticsStart();
    JumpAndTurn(car, ControllerRotateAction::Right, 250);
    EXPECT_EQ(car.ProgressStatistics().flips, 1);
}

TEST_F(Driving, ATumbleWithoutTheControlsEarnsNoFlip) {
    Road(RampProfile());
    auto& car = Car();
    car.StatisticsStart();
    bool spun = false;
    for (int i = 0; i < 800 && !(spun && car.TerrainIsInGround()); ++i) {
        Steps(1);
        // Past 131 the car has cleared the lip at 130.2. The spin is given once, straight to the
        // body, and the rotation control is never touched.
        if (!spun && !car.TerrainIsInGround() && Body(car).Position().x > 131) {
            Body(car).SetAngularVelocity(420);
            spun = true;
        }
    }
    // The rotation notices a landing one step after it happens; without these steps a flip wrongly
    // counted could go unseen.
    Steps(2);
    ASSERT_TRUE(spun);
    EXPECT_EQ(car.ProgressStatistics().flips, 0);
    EXPECT_FALSE(car.MotorIsTurbo());
}

TEST_F(Driving, ABotLandsItsOwnFlips) {
    Road(RampProfile());
    auto& car = Car(RaceCar::Types::LocalBot);
    car.StatisticsStart();
    // JumpAndTurn reads the flip angle through a reference cast to RaceCarRotateActive, which
    // throws if a bot's rotation is of another type.
    JumpAndTurn(car, ControllerRotateAction::Left, 250);
    EXPECT_EQ(car.ProgressStatistics().flips, 1);
    EXPECT_GT(Motor(car).dateTurbo, 0);
}

TEST_F(Driving, ABotFlyingOntoTheHighRoadLinesUpForItNotForTheGroundFarBelow) {
    // A kicker on road 0 throws the car onto a deck of road 1; under the deck the floor falls away.
    Road({{-60, 0}, {100, 0}, {130, 8}, {130.2f, -40}, {3000, -40}});
    // The deck starts 20 units past the lip and at the same height, so the car must cross a gap
    // with the floor 48 units below.
    Road({{150, 8}, {600, 8}}, 1, "Deck");
    auto& car = Car(RaceCar::Types::LocalBot);
    car.TerrainSetValues({true, true}, false);
    car.StatisticsStart();
    // The bot's own driver does the steering: the test gives no rotation input, so the attitude on
    // landing is the driver's work.
    car.ControllerActive(true);
    bool flew = false;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        bool air = !car.TerrainIsInGround();
        flew = flew || (air && Body(car).Position().x > 130);
        if (flew && !air) break;
    }
    ASSERT_TRUE(flew);
    Seconds(1);
    EXPECT_FALSE(car.DestroyIsDestroyed());
    EXPECT_GT(Body(car).Position().y, 8) << "on the deck";
    EXPECT_LT(std::abs(DeltaAngle(0, Body(car).Rotation())), 30) << "on its wheels";
}

TEST_F(Driving, APadTurboAtFullSpeedNeverTunnelsThroughTheRoad) {
    std::vector<Vec2> hills{{-60, 0}, {60, 0}};
    // Heights repeat as 6, 0, 3: x = 100 gives 2 and so 6, x = 140 gives 3, which wraps to 0, and
    // x = 180 gives 3.
    for (float x = 100; x <= 1500; x += 40) hills.push_back({x, (int(x / 40) % 3) * 3.0f});
    hills.push_back({3000, 0});
    Road(hills);
    auto& car = Car();
    Seconds(3);
    car.MotorSetTurboAndMultiplier(600, 30); // 6000 degrees a second: about 80 units a second
    for (int i = 0; i < 2000 && Body(car).Position().x < 1400; ++i) {
        // At about 80 units a second a step covers some 1.6 units, so every wheel is checked after
        // each step, before it could come back up unnoticed.
        Steps(1);
        for (auto& wheel : car.configurations.wheels.objects) {
            Vec2 p = Vec2(wheel->Position());
            ASSERT_GT(p.y, RoadHeight(hills, p.x) - 0.3f) << "a wheel went through the road at x " << p.x;
        }
    }
    EXPECT_GT(Body(car).Position().x, 1400);
}

TEST_F(Driving, TheSameInputsDriveTheSamePathStepForStep) {
    // Road and car are built inside the run, in the same order both times. The path is returned by
    // value because Restart destroys the world that the car lives in.
    auto run = [this] {
        Road(RampProfile());
        auto& car = Car();
        car.StatisticsStart();
        std::vector<Vec3> path;
        for (int i = 0; i < 600; ++i) {
            car.RotateSetController(i > 280 && i < 330 ? ControllerRotateAction::Left : ControllerRotateAction::None);
            Steps(1);
            // Position and angle are packed into one value, so a difference in rotation alone also
            // fails the comparison.
            path.push_back(Vec3(Body(car).Position(), Body(car).Rotation()));
        }
        return path;
    };
    auto first = run();
    Restart();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

/// Flat stretches and 15 degree kickers every 300 units.
std::vector<Vec2> RampCourse() {
    // Thirteen kickers, from x = 100 to x = 3700. Each drop is 0.2 wide rather than vertical,
    // which keeps x rising from point to point.
    std::vector<Vec2> course{{-60, 0}};
    for (float x = 100; x < 4000; x += 300) {
        course.push_back({x, 0});
        course.push_back({x + 30, 8});
        course.push_back({x + 30.2f, 0});
    }
    course.push_back({6000, 0});
    return course;
}

struct Course : CarTest {
    /// Distance covered in `seconds`, flipping once at every jump or never.
    float Drive(bool flip, float seconds) {
        Road(RampCourse());
        auto& car = Car();
        car.StatisticsStart();
        for (int i = 0; i < int(seconds / 0.02f); ++i) {
            Steps(1);
            bool air = !car.TerrainIsInGround();
            // Releasing at 250 degrees, as in the single flip tests, keeps the car from going on
            // into a second flip.
            bool turning = flip && air && std::abs(Rotation(car).flipScript->angle) < 250;
            car.RotateSetController(turning ? ControllerRotateAction::Left : ControllerRotateAction::None);
        }
        // The count is left in a member because the return value is the distance; the next drive
        // overwrites it, so it must be read before then.
        flips = car.ProgressStatistics().flips;
        return Body(car).Position().x;
    }
    int flips = 0;
};

TEST_F(Course, FlippingAtEveryJumpPaysOffInDistance) {
    float plain = Drive(false, 40);
    EXPECT_EQ(flips, 0);
    Restart();
    float flipping = Drive(true, 40);
    EXPECT_GE(flips, 5);
    // Both drives start at x = 0 and last 40 s, so the end positions compare directly: a plain
    // 1000 units would call for more than 1080.
    EXPECT_GT(flipping, plain * 1.08f) << "flipping " << flipping << " against " << plain;
}

} // namespace
} // namespace gf::test

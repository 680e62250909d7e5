// Flip counting and the spin rules of the air rotation.
#include "CarFixture.h"

namespace gf::test {
namespace {

TEST(FlipCount, FirstFlipAt240ThenEvery360) {
    struct Case {
        float angle;
        int flips;
    };
    for (Case c : {Case{0, 0}, {239, 0}, {240, 1}, {599, 1}, {600, 2}, {960, 3}, {-240, 1}, {-601, 2}})
        EXPECT_EQ(RaceCarRotateFlip::FlipsOf(c.angle), c.flips) << c.angle;
}

TEST(FlipCount, AccumulatesSignedRotationAcrossTheWrap) {
    RaceCarRotateFlip flip;
    for (float z : {350.0f, 10.0f, 60.0f}) flip.AddRotation(z); // up through 0
    EXPECT_FLOAT_EQ(flip.angle, 70);
    flip.Clear();
    // 200 degrees one way and 200 back is no flip.
    for (float z : {0.0f, 100.0f, 200.0f, 100.0f, 0.0f}) flip.AddRotation(z);
    EXPECT_NEAR(flip.angle, 0, 1e-4);
    EXPECT_EQ(flip.Flips(), 0);
    flip.Clear();
    for (float z : {10.0f, 350.0f, 300.0f, 250.0f}) flip.AddRotation(z); // clockwise, down through 0
    EXPECT_FLOAT_EQ(flip.angle, -120);
}

struct AirRotation : CarTest {
    /// A car floating in still air, released.
    RaceCar& Floating() {
        physics->SetGravity({0, 0});
        auto& car = Car(RaceCar::Types::Main, 0);
        Body(car).Teleport({0, 50});
        return car;
    }
};

TEST_F(AirRotation, WithoutInputTheSpinDecaysToRestWithoutReversing) {
    auto& car = Floating();
    car.RotateSetController(ControllerRotateAction::Left);
    Seconds(1.5f);
    float top = Body(car).AngularVelocity();
    ASSERT_GT(top, 300);
    car.RotateSetController(ControllerRotateAction::None);
    Seconds(0.5f);
    EXPECT_LT(Body(car).AngularVelocity(), top / 2);
    float lowest = top;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, Body(car).AngularVelocity());
    }
    EXPECT_EQ(Rotation(car).action, RaceCarRotateAction::Decelerate);
    EXPECT_NEAR(Body(car).AngularVelocity(), 0, 1);
    EXPECT_GT(lowest, -1) << "the brake never turns the spin round";
}

TEST_F(AirRotation, TheControlsStopTheTumbleAndTurnUpToTheTopSpin) {
    auto& car = Floating();
    Steps(1);
    auto& rotation = Rotation(car);
    Body(car).SetAngularVelocity(-200);
    rotation.ResetRotate(); // clears the respawn's rotate mode
    rotation.rotateMode = false;
    car.RotateSetController(ControllerRotateAction::Left);
    Steps(1);
    EXPECT_TRUE(rotation.rotateMode);
    // Taking control stops the spin first; the sprung wheels keep a little of it.
    EXPECT_GT(Body(car).AngularVelocity(), -30);
    Seconds(2);
    EXPECT_NEAR(Body(car).AngularVelocity(), float(rotation.maxSpeed), rotation.maxSpeed * 0.1f);
    EXPECT_EQ(car.RotateStatus(), RaceCarRotateStatus::TurnBack);
    EXPECT_GE(car.RotateGetTotalFlips(), 2);
    car.RotateSetController(ControllerRotateAction::Right);
    Seconds(2);
    EXPECT_EQ(car.RotateStatus(), RaceCarRotateStatus::TurnFront);
}

TEST_F(AirRotation, ACarResetInTheAirCountsItsRotationUntilItLands) {
    Road(RampProfile());
    auto& car = Car();
    car.StatisticsStart();
    for (int i = 0; i < 600 && (car.TerrainIsInGround() || Body(car).Position().x < 131); ++i) Steps(1);
    ASSERT_FALSE(car.TerrainIsInGround());
    car.RotateReset();
    Body(car).SetAngularVelocity(1000);
    for (int i = 0; i < 400 && !car.TerrainIsInGround(); ++i) Steps(1);
    Steps(2);
    EXPECT_GE(car.ProgressStatistics().flips, 1);
}

} // namespace
} // namespace gf::test

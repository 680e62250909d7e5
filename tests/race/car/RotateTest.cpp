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

TEST_F(AirRotation, OnTheGroundANoseDiveIsLiftedWhileBrakingAndAWheelieBroughtDown) {
    // No gravity and one wheel resting over a plank it does not quite touch: the only turn left is the
    // steadying torque, of ((360 - z) / 90) x 4 nose up, or (z / 90) x -2 nose down, times the force.
    struct Case {
        float z;
        bool braking, frontWheel;
        float share;
    };
    float wheelie = 0;
    for (Case c : {Case{45, false, false, -1}, // a wheelie on the back wheel: brought down
                   {315, true, true, 2},       // nose down on the front wheel, braking: lifted
                   {315, false, true, 0},      // not braking: the nose is left alone
                   {315, true, false, 0},      // braking on the wrong wheel
                   {45, true, false, 0},       // braking steadies only the nose
                   {45, false, true, 0}}) {    // a wheelie on the front wheel
        SCOPED_TRACE(testing::Message() << c.z << (c.braking ? " braking" : "") << (c.frontWheel ? " front" : " back"));
        Restart();
        physics->SetGravity({0, 0});
        auto& car = Car(RaceCar::Types::Main, 0);
        car.MotorSetRunValues(0, 0); // wheels that drive would turn the body back on their own
        car.MotorBraking(c.braking);
        Steps(1); // the bodies join the world
        Body(car).Teleport({0, 50}, c.z);
        Vec3 wheel = car.configurations.wheels.objects[c.frontWheel ? 0 : 1]->Position();
        float y = wheel.y - 0.8f - 0.03f;
        Road({{wheel.x - 1, y}, {wheel.x + 1, y}});
        Steps(2); // the motor's state, and the landing that stops the spin
        ASSERT_EQ(c.frontWheel ? car.TerrainIsOnlyFrontWheelInGround() : car.TerrainIsOnlyBackWheelInGround(), true);
        float before = Body(car).AngularVelocity();
        Steps(1);
        float turn = Body(car).AngularVelocity() - before;
        if (c.share == 0) {
            EXPECT_NEAR(turn, 0, 1.5f) << "the springs settling, no more";
        } else if (wheelie == 0) {
            EXPECT_LT(turn, -5);
            wheelie = turn;
        } else {
            EXPECT_NEAR(turn / wheelie, -c.share, 0.15f);
        }
    }
}

} // namespace
} // namespace gf::test

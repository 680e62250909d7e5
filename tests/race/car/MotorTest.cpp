// Motor and turbo state changes, on Eleanor and real physics.
#include "CarFixture.h"

namespace gf::test {
namespace {

struct MotorStates : CarTest {};

TEST_F(MotorStates, FlipTurbosAddUpWithDiminishingReturns) {
    FlatRoad();
    auto& car = Car();
    auto& motor = Motor(car);
    // Read from the motor, so the expected values follow the car's settings instead of repeating
    // them.
    float d = motor.turboDuration, k = motor.durationCoefficient, s = motor.speedCoefficient;
    ASSERT_GT(k, 0);
    ASSERT_GT(s, 0);

    // Zero or negative flip counts start no turbo and do not open a combo.
    car.MotorSetTurbo(0);
    car.MotorSetTurbo(-2);
    EXPECT_EQ(motor.dateTurbo, 0);
    EXPECT_EQ(motor.turboComboTimes, 0);

    car.MotorSetTurbo(2);
    // The first flip is worth d and the second d - k. With d = 2 and k = 0.5 that is 3.5 s, and
    // the third flip below adds 1.25 s for 4.75 s in all.
    EXPECT_FLOAT_EQ(motor.dateTurbo, d + (d - k));
    EXPECT_FLOAT_EQ(motor.turboComboMultiplier, 1 + s);
    EXPECT_EQ(car.MotorCurrentFlipTotal(), 2);
    // One more flip during that turbo: the third flip's share, and the speed of a three-flip combo.
    car.MotorSetTurbo(1);
    EXPECT_FLOAT_EQ(motor.dateTurbo, d + (d - k) + (d - k - k / 2));
    EXPECT_FLOAT_EQ(motor.turboComboMultiplier, 1 + s + s / 2);
    // The two counters part here: the combo has counted all three flips, while the flip total
    // still reads 2.
    EXPECT_EQ(car.MotorTurboCombo(), 3);
    EXPECT_EQ(car.MotorCurrentFlipTotal(), 2);
    // No step has run yet, so the whole turbo time, extension included, is still left.
    EXPECT_FLOAT_EQ(car.MotorGetTurboPctDuration(), 1);

    // The step that ends the turbo ends the combo with it.
    Seconds(motor.dateTurbo + 0.1f);
    EXPECT_FALSE(car.MotorIsTurbo());
    EXPECT_EQ(motor.turboComboTimes, 0);
    // The multiplier rests at 1, not 0, because it is a factor of the turbo's top speed.
    EXPECT_EQ(motor.turboComboMultiplier, 1);
    EXPECT_EQ(car.MotorCurrentFlipTotal(), 0);
}

TEST_F(MotorStates, APadTurboDrivesAtItsOwnSpeedWhateverTheCombo) {
    FlatRoad();
    auto& car = Car();
    auto& motor = Motor(car);
    Seconds(4);
    car.MotorSetTurbo(2);
    // The pad's 300 becomes 3000 in motor units, the same factor of ten that MotorSetRunValues
    // applies.
    car.MotorSetTurboAndMultiplier(300, 2);
    EXPECT_FLOAT_EQ(motor.dateTurbo, 2) << "a pad replaces the turbo time";
    // The combo multiplier is a factor of the target, so the pad's own multiplier has to cancel it
    // for the product to come to 3000. With a combo multiplier of 1.4, the other two factors must
    // make about 2143.
    float target = motor.multiplierTurboMaxSpeed * float(motor.turboMaxSpeed) * motor.turboComboMultiplier;
    EXPECT_NEAR(target, 3000, 0.01f);
    Steps(1);
    EXPECT_EQ(car.MotorStatus(), RaceCarMotorStatus::Turbo);
    EXPECT_NEAR(motor.maxSpeed, 3000, 0.01f);
    // A flip landed afterwards raises the target by the ratio of the combo multipliers.
    float before = motor.turboComboMultiplier;
    car.MotorSetTurbo(1);
    Steps(1);
    EXPECT_NEAR(motor.maxSpeed, 3000 * motor.turboComboMultiplier / before, 0.05f);
}

TEST_F(MotorStates, TheFinishTurboEndsAtTheNextStep) {
    FlatRoad();
    auto& car = Car();
    car.MotorSetTurbo(1);
    ASSERT_EQ(car.MotorCurrentFlipTotal(), 1);
    // The float argument matters: an int 0 adds nothing, whereas this turbo of zero length still
    // raises the flip total, and the next step then ends it together with the flip turbo that had
    // time left.
    car.MotorSetTurbo(0.0f);
    EXPECT_EQ(car.MotorCurrentFlipTotal(), 2);
    Steps(1);
    EXPECT_FALSE(car.MotorIsTurbo());
    EXPECT_EQ(car.MotorCurrentFlipTotal(), 0);
}

TEST_F(MotorStates, AFinishedCarHasNoTurboEvenWithTimeLeft) {
    FlatRoad();
    auto& car = Car();
    // Needed because a finish is ignored unless the car is racing.
    car.StatisticsStart();
    car.MotorSetTurbo(3);
    EXPECT_TRUE(car.MotorIsTurbo());
    car.StatisticsFinishRace(61.5);
    // No step has run since the finish, so the time is still there. The turbo must therefore be
    // refused because of the race status, not because the time ran out.
    EXPECT_GT(Motor(car).dateTurbo, 0);
    EXPECT_FALSE(car.MotorIsTurbo());
    EXPECT_EQ(car.MotorGetTurboPctDuration(), 0);
}

TEST_F(MotorStates, BrakingHoldsTheCarAndTheAirReleasesTheWheels) {
    FlatRoad();
    auto& car = Car();
    Seconds(3);
    car.MotorBraking(true);
    Seconds(3.5f);
    EXPECT_EQ(car.MotorStatus(), RaceCarMotorStatus::Brake);
    // The target speed is zero but the motors stay on, since a wheel motor driving towards zero is
    // what resists rolling. Switched off, the wheels would turn freely.
    EXPECT_EQ(car.MotorSpeed(), 0);
    EXPECT_TRUE(Motor(car).isMotorOn) << "the engaged wheel motors hold the car";
    EXPECT_TRUE(car.MotorIsStopped());

    // Lifted into the air, still braking: nothing drives.
    Body(car).Teleport({Body(car).Position().x, 30});
    Steps(2);
    // Braking is still requested, so the status depends on ground contact as well as on the input.
    EXPECT_EQ(car.MotorStatus(), RaceCarMotorStatus::None);
    for (auto& joint : Motor(car).wheelJoints) EXPECT_FALSE(joint->useMotor);
}

TEST_F(MotorStates, ACarHeldAgainstAWallCalibratesOnlyOnceItMoves) {
    FlatRoad();
    Node& wall = stage->CreateRoot("Wall");
    wall.layer = LayerUtilities::Get().terrainLayers[0];
    // The wall is 1 wide and centred at 4.5, so its near face stands at x 4, just ahead of the
    // car.
    wall.SetPosition(Vec2(4.5f, 3));
    wall.Add<BoxCollider>().size = {1, 6};
    wall.Get<BoxCollider>()->Refresh();
    auto& car = Car();
    auto& motor = Motor(car);
    Seconds(6);
    // Wheel speed alone does not prove that the car moves. A top velocity measured now would be
    // close to zero, so calibration has to wait until the car itself gets going.
    ASSERT_EQ(motor.currentSpeed, float(motor.runMaxSpeed)) << "the wheels spin at run speed";
    EXPECT_TRUE(car.MotorIsStopped());
    EXPECT_FALSE(motor.reachedVelocitylimit);

    Behaviour::Destroy(wall);
    Seconds(6);
    ASSERT_TRUE(motor.reachedVelocitylimit);
    EXPECT_GT(motor.maxVelocityMotor, 0);
    EXPECT_GT(car.MotorGetVelocity(), 20) << "the car does not crawl";
    EXPECT_TRUE(std::isfinite(car.MotorGetMotorPctCapacity()));
}

TEST_F(MotorStates, TheShowcaseCarRampsToItsRunValuesAndNeverLetsGo) {
    FlatRoad();
    auto& car = Car(RaceCar::Types::Menu);
    car.MotorSetRunValues(30, 100);
    auto& motor = Motor(car);
    EXPECT_EQ(motor.runMaxSpeed, 300);
    EXPECT_EQ(motor.acceleration, 1000);
    // Checked after every step, because a brake or a release in between would not show in the
    // final values.
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        EXPECT_NE(car.MotorStatus(), RaceCarMotorStatus::Brake);
        EXPECT_TRUE(motor.isMotorActive);
    }
    EXPECT_EQ(car.MotorSpeed(), 300);
    EXPECT_GT(car.MotorGetVelocity(), 2);
}

TEST_F(MotorStates, ARemoteCarsSpeedIsTheMeanOfItsLastEightFrames) {
    FlatRoad();
    auto& car = Car(RaceCar::Types::Enemy);
    auto& motor = dynamic_cast<RaceCarMotorSimulated&>(*car.motorScript);
    EXPECT_EQ(car.MotorGetVelocity(), 0);
    // The network moves the copy 0.5 a frame of 0.02 s: 25 units a second once eight frames are in.
    Body(car).SetBodyType(BodyType::Kinematic);
    for (int i = 0; i < 4; ++i) {
        car.Car()->SetPosition(car.Car()->Position() + Vec3(0.5f, 0, 0));
        Frames(1, 0.02);
    }
    // The mean is always taken over eight entries: four frames at 25 and four zeros give 12.5.
    // Eight further frames push the zeros out, and the window keeps its size.
    EXPECT_NEAR(car.MotorGetVelocity(), 25.0f * 4 / 8, 0.01f);
    for (int i = 0; i < 8; ++i) {
        car.Car()->SetPosition(car.Car()->Position() + Vec3(0.5f, 0, 0));
        Frames(1, 0.02);
    }
    EXPECT_NEAR(car.MotorGetVelocity(), 25, 0.01f);
    EXPECT_EQ(motor.velocities.size(), 8u);
}

TEST(MotorCombo, FormulasMatchTheWorkedExample) {
    // D = 2, k = 0.5: the flips give 2, 1.5 and 1.25 s.
    EXPECT_FLOAT_EQ(RaceCarMotorUtilities::CalculateTurboComboDuration(0, 2, 2, 0.5f), 3.5f);
    // With two flips already in the combo, the result is only the new flip's share, 2 - 0.5 -
    // 0.25, and not the total of all three.
    EXPECT_FLOAT_EQ(RaceCarMotorUtilities::CalculateTurboComboDuration(2, 1, 2, 0.5f), 1.25f);
    EXPECT_FLOAT_EQ(RaceCarMotorUtilities::CalculateTurboComboMultiplier(1, 0.4f), 1);
    EXPECT_FLOAT_EQ(RaceCarMotorUtilities::CalculateTurboComboMultiplier(3, 0.4f), 1 + 0.4f + 0.2f);
}

} // namespace
} // namespace gf::test

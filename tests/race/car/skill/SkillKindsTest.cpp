// Every skill fired in real physics, its effect worked out by hand from the level formulas.
#include "SkillFixture.h"

#include "race/car/skill/RaceCarSkillDash.h"
#include "race/car/skill/RaceCarSkillFlip.h"

namespace gf::test {
namespace {

struct SkillKinds : SkillTest {};

// The dash pushes the body for one step with force x 100 along (1, 0.12), times 0.5 in the air. At level 3
// the force is 60 + 2 x 2 = 64, so the car of 5 + 2 x 1.5 = 8 mass gains (128, 15.36) of momentum on the
// ground, (64, 7.68) in the air.
TEST_F(SkillKinds, TheDashKicksTheCarByItsLevelledForceHalvedInTheAir) {
    struct Case {
        bool ground;
        Vec2 impulse;
    };
    for (Case c : {Case{true, {128, 15.36f}}, Case{false, {64, 7.68f}}}) {
        SCOPED_TRACE(c.ground ? "ground" : "air");
        Vec2 gained[2];
        for (int fired = 0; fired < 2; ++fired) {
            Restart();
            nextIndex = 0;
            FlatRoad();
            if (!c.ground) physics->SetGravity({0, 0});
            auto& car = SkillCar("dash", RaceCar::Types::LocalBot, 0, 3, c.ground ? 1.8f : 40);
            Seconds(1.5f);
            ASSERT_EQ(car.TerrainIsInGround(), c.ground);
            Vec2 before = Momentum(car);
            auto& dash = *car.configurations.skill->Get<RaceCarSkillDash>();
            EXPECT_FLOAT_EQ(dash.force, 64);
            if (fired) Fire(car);
            Steps(1);
            gained[fired] = Momentum(car) - before;
            if (fired) {
                EXPECT_TRUE(dash.isActive);
                EXPECT_EQ(dash.activeInFloor, c.ground);
                Seconds(0.7f);
                EXPECT_FALSE(dash.isActive) << "over with the motor's dash of 0.6 s";
            }
        }
        Vec2 kick = gained[1] - gained[0];
        EXPECT_NEAR(kick.x, c.impulse.x, c.impulse.x * 0.05f);
        EXPECT_NEAR(kick.y, c.impulse.y, c.impulse.x * 0.05f);
    }
}

// The rotation boost at level 3 multiplies the top spin of 380 + 2 x 6 = 392 by 1.6 + 2 x 0.02 = 1.64, for
// 2.5 + 2 x 0.05 = 2.6 s.
TEST_F(SkillKinds, TheRotationBoostRaisesTheTopSpinForItsLevelledTime) {
    physics->SetGravity({0, 0});
    auto& car = SkillCar("flip", RaceCar::Types::LocalBot, 0, 3, 50);
    auto& flip = *car.configurations.skill->Get<RaceCarSkillFlip>();
    car.RotateSetController(ControllerRotateAction::Left);
    Seconds(2);
    EXPECT_NEAR(Body(car).AngularVelocity(), 392, 392 * 0.05f);
    Fire(car);
    EXPECT_FLOAT_EQ(flip.maxSpeedMultiplier, 1.64f);
    EXPECT_FLOAT_EQ(flip.timeSeconds, 2.6f);
    Seconds(2.4f);
    EXPECT_TRUE(flip.isActive);
    EXPECT_TRUE(car.RotateIsTurbo());
    EXPECT_NEAR(Body(car).AngularVelocity(), 392 * 1.64f, 392 * 1.64f * 0.05f);
    Seconds(0.4f);
    EXPECT_FALSE(car.RotateIsTurbo());
    EXPECT_FALSE(flip.isActive);
    Seconds(1.5f);
    EXPECT_NEAR(Body(car).AngularVelocity(), 392, 392 * 0.08f) << "back to the plain top spin";
}

} // namespace
} // namespace gf::test

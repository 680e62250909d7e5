#include "race/control/RaceCarBotController.h"
#include "engine/physics/PhysicsFixture.h"

#include <cmath>

namespace gf::test {
namespace {

// The bot's air-rotation brain on a real body in flight, with the world's own gravity.
struct BotRotateTest : PhysicsTest {
    BotRotateTest() {
        physics->SetGravity({0, -20});
        car = &Box("Car", {0, 10}, {6, 1}, BodyType::Dynamic);
        body = car->Get<Rigidbody>();
        brain.body = body;
        brain.carTransform = car;
        Frames(1);
    }
    /// Sets the body's motion and asks for the tilt, with the road `below` units down and the ray ahead
    /// meeting it `ahead` units along the diagonal.
    ControllerRotateAction Ask(Vec2 velocity, float spin, float rotation, float below, float ahead) {
        body->Teleport(car->Position(), rotation);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        Vec2 at = car->Position();
        Vec2 diagonal = glm::normalize(Vec2(1, -1));
        return brain.GetRotate(at + diagonal * ahead, at + Vec2(0, -below));
    }

    Node* car = nullptr;
    Rigidbody* body = nullptr;
    RaceCarBotControllerRotate brain;
};

TEST_F(BotRotateTest, ClimbingFastItAlwaysTurnsOn) {
    EXPECT_EQ(Ask({2, 5}, 0, 0, 0.5f, 0.7f), ControllerRotateAction::Right);
    EXPECT_EQ(Ask({-3, 9}, -400, 170, 0.5f, 0.7f), ControllerRotateAction::Right);
}

TEST_F(BotRotateTest, ItTurnsOnOnlyWhileAHalfTurnStillFitsBeforeTheGround) {
    brain.stopMultiplier = 1;
    // Falling along the diagonal from far up: plenty of time for half a turn at 360 degrees a second.
    EXPECT_EQ(Ask({20, -2}, 360, 0, 40, 55), ControllerRotateAction::Right);
    // The same spin just above the road: no time, so it lines up instead (level car, flat road: Left).
    EXPECT_EQ(Ask({20, -2}, 100, 10, 1.5f, 2.1f), ControllerRotateAction::Left);
    // No spin at all never fits a half turn.
    EXPECT_EQ(Ask({20, -2}, 0, 10, 40, 55), ControllerRotateAction::Left);
}

TEST_F(BotRotateTest, LiningUpFollowsTheSpinTheTiltAndTheGroundAhead) {
    struct Case {
        float spin, rotation;
        ControllerRotateAction expected;
        const char* why;
    };
    // Slow sideways drift (no time to turn): only the lining-up rule speaks. The ground ahead is flat.
    for (auto [spin, rotation, expected, why] : {
             Case{0, 150, ControllerRotateAction::Right, "upside down: turn on through"},
             Case{0, 250, ControllerRotateAction::Right, "upside down the other way"},
             Case{200, 0, ControllerRotateAction::Right, "fast backward spin"},
             Case{-200, 0, ControllerRotateAction::Left, "fast forward spin"},
             Case{0, 60, ControllerRotateAction::Right, "nose up: bring it down"},
             Case{0, 20, ControllerRotateAction::Left, "nearly level: lift the nose"},
             Case{0, 320, ControllerRotateAction::Left, "nose down"},
         }) {
        EXPECT_EQ(Ask({0.5f, -1}, spin, rotation, 2, 2.0f / std::cos(0.785398f)), expected) << why;
    }
}

TEST_F(BotRotateTest, TheGroundAheadSetsTheAngleToLineUpWith) {
    float level = std::sqrt(2.0f) * 2;
    EXPECT_NEAR(RaceCarBotControllerRotate::TerrainAngle(level, 2), 0, 1e-3f);
    EXPECT_GT(RaceCarBotControllerRotate::TerrainAngle(level * 0.5f, 2), 30) << "rising ahead";
    EXPECT_LT(RaceCarBotControllerRotate::TerrainAngle(level * 3, 2), -30) << "falling away ahead";
}

TEST(BotStrength, WeakerBotsStopTurningEarlier) {
    EXPECT_FLOAT_EQ(RaceCarBotController::RotateStopMultiplier(0), 1.6f);
    EXPECT_FLOAT_EQ(RaceCarBotController::RotateStopMultiplier(200), 1.3f);
    EXPECT_FLOAT_EQ(RaceCarBotController::RotateStopMultiplier(400), 1.0f);
    EXPECT_FLOAT_EQ(RaceCarBotController::RotateStopMultiplier(5000), 1.0f);
    EXPECT_NEAR(RaceCarBotController::RotateStopMultiplier(-1), 1.6015f, 1e-5f) << "no strength given";
}

} // namespace
} // namespace gf::test

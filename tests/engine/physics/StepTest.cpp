/*
 * Checks how frames turn into physics steps: a step of zero, fast bodies cut into sub-steps, how
 * long forces last, and how drawn positions blend between steps. Frame times are often given
 * explicitly so that it is known which frames run a step. The last test builds the same pile-up
 * twice in separate worlds and compares the results exactly.
 */
#include "PhysicsFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/StepInterpolation.h"

namespace gf::test {
namespace {

struct Stepping : PhysicsTest {};

class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(Stepping, AStepOfZeroRunsNothing) {
    Node& ball = Ball("Ball", {0, 10});
    auto& counter = ball.Add<StepCounter>();
    Time::SetFixedDeltaTime(0);
    Frames(30);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_EQ(ball.Position().y, 10);
    EXPECT_EQ(ball.Get<Rigidbody>()->Velocity(), Vec2(0, 0));
    // A direct call with zero must do nothing either.
    physics->Step(0);
    EXPECT_EQ(ball.Get<Rigidbody>()->Position().y, 10);

    // The same world has to start moving again once the step is positive.
    Time::SetFixedDeltaTime(0.02f);
    Frames(30);
    EXPECT_GT(counter.steps, 0);
    EXPECT_LT(ball.Position().y, 10);
}

TEST_F(Stepping, FastBodiesKeepTheirSpeedAndStopAtAThinWall) {
    physics->SetGravity({0, 0});
    // Flies at y = 50, far above the wall, which ends at y = 5.
    Node& free = Ball("Free", {0, 50}, 0.25f);
    free.Get<Rigidbody>()->SetVelocity({200, 0});
    Box("Wall", {30, 0}, {0.1f, 10});
    Node& blocked = Ball("Blocked", {0, 0}, 0.25f);
    blocked.Get<Rigidbody>()->SetVelocity({200, 0});
    Time::SetFixedDeltaTime(0.02f);
    Frames(1, 0.02);
    // Two pieces would be exactly 2 units each, so three is the fewest that fit.
    EXPECT_GE(physics->SubStepsLastStep(), 3); // 4 units a step in pieces of less than 2
    RunFor(0.48, 0.02);
    // Half a second at 200 units a second: the solver alone would clamp it to 2 units a step.
    EXPECT_NEAR(free.Get<Rigidbody>()->Position().x / float(Time::FixedTime()), 200, 0.5);
    EXPECT_GT(Time::FixedTime(), 0.4);
    // Unblocked, it would be near x = 100 by now.
    EXPECT_LT(blocked.Get<Rigidbody>()->Position().x, 30);
}

TEST_F(Stepping, ForcesLastOneStepAndImpulsesActAtOnce) {
    physics->SetGravity({0, 0});
    Node& n = Ball("Puck", {0, 0});
    auto& rb = *n.Get<Rigidbody>();
    // Damping would eat into the speeds, which are compared to within 1e-4.
    rb.SetDamping(0, 0);
    rb.SetMass(2);
    // Fast enough to be cut into sub-steps: the force still acts for exactly one step.
    rb.SetVelocity({150, 0});
    rb.AddForce({0, 100});
    Frames(1, 0.02);
    // Force over mass times the step: 100 / 2 * 0.02 = 1. At 150 units a second the body moves 3
    // units in this step, enough to be cut up.
    EXPECT_NEAR(rb.Velocity().y, 100.0f / 2 * 0.02f, 1e-4);
    Frames(5, 0.02);
    // Still 1 after five more steps, so the force was dropped after the first.
    EXPECT_NEAR(rb.Velocity().y, 1, 1e-4);
    rb.AddImpulse({0, -2});
    // The impulse changes the speed by -2 / 2 = -1 with no frame in between.
    EXPECT_NEAR(rb.Velocity().y, 0, 1e-4);
    rb.SetAngularVelocity(-90);
    EXPECT_NEAR(rb.AngularVelocity(), -90, 1e-3);
    Frames(50, 0.02);                      // one second
    EXPECT_NEAR(rb.Rotation(), 270, 0.01); // read in [0, 360)
}

TEST_F(Stepping, RulesSeeTheSteppedPoseAndDrawingBlendsBetweenSteps) {
    RenderSystem render({.mode = RenderMode::Off, .loadAtlases = false});
    world->AddSubsystem(render);
    physics->SetGravity({0, 0});
    Node& smooth = Ball("Smooth", {0, 0});
    Node& stepped = stage->CreateRoot("Stepped");
    // Kept inactive while it is set up, so that interpolation is already off when the body becomes
    // active.
    stepped.SetActive(false);
    stepped.SetPosition(Vec2(0, 5));
    stepped.Add<Rigidbody>().interpolate = false;
    stepped.Add<CircleCollider>();
    stepped.SetActive(true);
    EXPECT_EQ(stepped.Get<StepInterpolation>(), nullptr);
    for (Node* n : {&smooth, &stepped}) n->Get<Rigidbody>()->SetVelocity({10, 0});
    Frames(1, 0.02);
    std::vector<float> drawn, rule, plain;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.01); // a step every second frame
        drawn.push_back(StepInterpolation::PositionOf(smooth).x);
        rule.push_back(smooth.Position().x);
        plain.push_back(StepInterpolation::PositionOf(stepped).x);
    }
    // At 10 units a second each frame should draw about 0.1 further on, including frames without a
    // step.
    for (int i = 1; i < 4; ++i) EXPECT_GT(drawn[i], drawn[i - 1] + 0.05f) << i;
    // No step runs in the third frame, so the node's own position stands still while the drawn one
    // moves.
    EXPECT_EQ(rule[1], rule[2]);
    EXPECT_EQ(rule[3], smooth.Get<Rigidbody>()->Position().x);
    // Both balls share start x and speed, so without interpolation the drawn positions are exactly
    // the stepped ones.
    EXPECT_EQ(plain, rule);

    // A teleport is drawn at once where it lands, not slid to.
    smooth.Get<Rigidbody>()->Teleport({100, 0});
    Frames(1, 0.01);
    EXPECT_NEAR(StepInterpolation::PositionOf(smooth).x, smooth.Position().x, 0.15f);
    // The render system is local to this test and the world outlives it, so it must be taken out
    // first.
    world->RemoveSubsystem(render);
}

/// A little pile-up: a car on a slope, boxes thrown at it.
std::vector<Vec2> RunPileUp() {
    std::vector<Vec2> out;
    // Both runs must start from the same clock.
    Time::Reset();
    // Declared before the world, so it is destroyed after it and the nodes can still reach the
    // physics as they go.
    PhysicsSystem ps;
    World w;
    w.AddSubsystem(ps);
    w.SetSceneResolver([](const std::string& n, std::string& name, int& index) {
        name = n;
        index = 0;
        return true;
    });
    w.LoadSceneNow("Pile");
    Scene& s = *w.ActiveScene();
    Node& ground = s.CreateRoot("Ground");
    ground.Add<ChainCollider>().points = {{100, -20}, {0, 0}, {-100, 0}};
    ground.Get<ChainCollider>()->Refresh();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        Node& n = s.CreateRoot("Box" + std::to_string(i));
        // Three rows of four: box 5 is in column 1 of row 1, at (1.1, 3.2).
        n.SetPosition(Vec2(float(i % 4) * 1.1f, 2.0f + float(i / 4) * 1.2f));
        n.localRotation = float(i) * 7;
        auto& rb = n.Add<Rigidbody>();
        n.Add<BoxCollider>();
        rb.SetVelocity({float(i % 3) * 4 - 4, 0});
        rb.SetAngularVelocity(float(i) * 30);
        bodies.push_back(&rb);
    }
    // Four seconds in fixed frames, so real time has no influence.
    for (int f = 0; f < 240; ++f) w.RunFrame(1.0 / 60.0, 1.0 / 60.0);
    for (Rigidbody* rb : bodies) {
        out.push_back(rb->Position());
        out.push_back({rb->Rotation(), rb->AngularVelocity()});
    }
    return out;
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSamePositions) {
    auto a = RunPileUp();
    auto b = RunPileUp();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality, with no tolerance: the smallest drift between runs is a failure.
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
    }
    // The boxes did move and tumble: the comparison is not of a world at rest at its start.
    EXPECT_NE(a[0], Vec2(0, 2));
}

} // namespace
} // namespace gf::test

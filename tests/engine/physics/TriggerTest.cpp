/*
 * Checks that trigger and collision events arrive exactly once for each meeting and each parting,
 * and on both nodes. Event logs on the nodes count by the other node's name while bodies fall,
 * cross or are taken away. The cases include bodies that cross a thin trigger within a single
 * step, bodies that aren't dynamic, and pairs ended by deactivation, destruction or teleport.
 */
#include "PhysicsFixture.h"

namespace gf::test {
namespace {

struct Triggers : PhysicsTest {};

TEST_F(Triggers, EnterAndExitArriveOncePerPairOnBothNodes) {
    Node& zone = Box("Zone", {0, 0}, {4, 1}, BodyType::Static, true);
    auto& zoneLog = zone.Add<EventLog>();
    // Two colliders on one falling body: each pairs with the zone once.
    Node& ball = Ball("Ball", {0, 5});
    auto& second = ball.Add<BoxCollider>();
    second.size = {0.4f, 0.4f};
    second.Refresh();
    auto& ballLog = ball.Add<EventLog>();
    RunFor(3);
    EXPECT_LT(ball.Position().y, -2);
    // Two because the body has two colliders. Both share the node's name, so they land in one
    // count.
    EXPECT_EQ(zoneLog.enters["Ball"], 2);
    EXPECT_EQ(zoneLog.exits["Ball"], 2);
    EXPECT_EQ(ballLog.enters["Zone"], 2);
    EXPECT_EQ(ballLog.exits["Zone"], 2);
}

TEST_F(Triggers, AThinTriggerCatchesEveryFastBullet) {
    physics->SetGravity({0, 0});
    Node& gate = Box("Gate", {0, 0}, {0.05f, 200}, BodyType::Static, true);
    auto& log = gate.Add<EventLog>();
    std::vector<Node*> bullets;
    for (int i = 0; i < 100; ++i) {
        // The staggered starts and speeds, 150 to 447 units a second, bring the bullets to the
        // gate at different moments within a step. They fly one unit apart, between y = -50 and
        // 49, so they don't touch each other and all meet the gate.
        Node& b = Ball("Bullet" + std::to_string(i), {-3.0f - 0.037f * float(i), float(i) - 50}, 0.05f);
        b.Get<Rigidbody>()->SetVelocity({150.0f + 3.0f * float(i), 0});
        bullets.push_back(&b);
    }
    RunFor(0.5);
    for (Node* b : bullets) ASSERT_GT(b->Position().x, 5) << b->name;
    // A hundred names and a hundred events in total leave exactly one for each bullet.
    EXPECT_EQ(int(log.enters.size()), 100);
    EXPECT_EQ(log.Enters(), 100);
    EXPECT_EQ(log.Exits(), 100);
}

TEST_F(Triggers, NonDynamicBodiesMeetTriggersToo) {
    physics->SetGravity({0, 0});
    Node& wall = Box("Wall", {0, 0}, {1, 4});
    Node& zone = Box("StaticZone", {5, 0}, {0.1f, 4}, BodyType::Static, true);
    auto& zoneLog = zone.Add<EventLog>();
    // A kinematic trigger crossing a still wall, and a fast kinematic body crossing a thin still trigger.
    Node& sweeper = Box("Sweeper", {-2, 0}, {0.5f, 0.5f}, BodyType::Kinematic, true);
    auto& sweeperLog = sweeper.Add<EventLog>();
    // The boxes touch while the centres are within 0.25 + 0.5 = 0.75. From x = -2 at 4 units a
    // second that lasts from about 0.31 to 0.69 seconds, so the first check falls inside the
    // overlap and the second after it.
    sweeper.Get<Rigidbody>()->SetVelocity({4, 0});
    Node& fast = Box("Fast", {3, 1}, {0.2f, 0.2f}, BodyType::Kinematic);
    fast.Get<Rigidbody>()->SetVelocity({120, 0});
    RunFor(0.5);
    EXPECT_EQ(sweeperLog.enters["Wall"], 1);
    EXPECT_EQ(sweeperLog.exits["Wall"], 0);
    EXPECT_EQ(zoneLog.enters["Fast"], 1);
    EXPECT_EQ(zoneLog.exits["Fast"], 1);
    RunFor(1.5);
    EXPECT_EQ(sweeperLog.enters["Wall"], 1);
    EXPECT_EQ(sweeperLog.exits["Wall"], 1);
    (void)wall;
}

TEST_F(Triggers, DeactivationAndDestructionEndThePair) {
    physics->SetGravity({0, 0});
    Node& zone = Box("Zone", {0, 0}, {4, 4}, BodyType::Static, true);
    auto& log = zone.Add<EventLog>();
    Node& ball = Ball("Ball", {0, 0});
    Frames(3);
    EXPECT_EQ(log.enters["Ball"], 1);

    ball.SetActive(false);
    Frames(3);
    EXPECT_EQ(log.exits["Ball"], 1);
    ball.SetActive(true);
    Frames(3);
    EXPECT_EQ(log.enters["Ball"], 2);

    // Also when nothing steps.
    Time::SetFixedDeltaTime(0);
    // With the step at zero no physics step will come to end the pair, so the exit has to arrive
    // without one.
    Behaviour::Destroy(ball);
    Frames(2);
    EXPECT_EQ(log.exits["Ball"], 2);
    // The destruction adds an exit but no further enter.
    EXPECT_EQ(log.Enters(), 2);
}

TEST_F(Triggers, CollisionsReportPointsAndNormalsToBothSides) {
    Node& ground = Box("Floor", {0, -0.5f}, {20, 1});
    auto& groundLog = ground.Add<EventLog>();
    Node& ball = Ball("Ball", {1, 3});
    auto& ballLog = ball.Add<EventLog>();
    RunFor(2);
    ASSERT_EQ(ballLog.collisionEnters["Floor"], 1);
    ASSERT_EQ(groundLog.collisionEnters["Ball"], 1);
    // A reference into the log, which the next landing overwrites, so these checks come before the
    // teleports.
    const Collision& c = ballLog.lastCollision;
    EXPECT_NEAR(c.normal.x, 0, 1e-4);
    EXPECT_NEAR(c.normal.y, 1, 1e-4);
    ASSERT_FALSE(c.points.empty());
    EXPECT_NEAR(c.points[0].x, 1, 0.05);
    EXPECT_NEAR(c.points[0].y, 0, 0.05);
    // The other side's velocity minus its own: 0 minus a downward speed is positive.
    EXPECT_GT(c.relativeVelocity.y, 3); // the floor comes up at the falling ball
    EXPECT_EQ(c.ownCollider.Get(), ball.Get<Collider>());
    // Each side gets the normal pointing towards itself, so the floor sees the ball's one
    // reversed.
    EXPECT_NEAR(groundLog.lastCollision.normal.y, -1, 1e-4);
    EXPECT_EQ(groundLog.lastCollision.rigidbody.Get(), ball.Get<Rigidbody>());

    ball.Get<Rigidbody>()->Teleport({1, 10});
    Frames(3);
    EXPECT_EQ(ballLog.collisionExits["Floor"], 1);
    EXPECT_EQ(groundLog.collisionExits["Ball"], 1);

    // The same pair meeting again elsewhere reports the new contact, not what the ended one left behind.
    ball.Get<Rigidbody>()->Teleport({-4, 3});
    RunFor(2);
    ASSERT_EQ(ballLog.collisionEnters["Floor"], 2);
    // A ball on a flat top touches at one point; a second would be left over from the earlier
    // contact.
    ASSERT_EQ(ballLog.lastCollision.points.size(), 1u);
    EXPECT_NEAR(ballLog.lastCollision.points[0].x, -4, 0.05);
    EXPECT_NEAR(ballLog.lastCollision.normal.y, 1, 1e-4);
    EXPECT_EQ(ballLog.lastCollision.collider.Get(), ground.Get<Collider>());
}

} // namespace
} // namespace gf::test

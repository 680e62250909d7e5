/*
 * Each test builds a small scene out of cars, boxes, balls and outlines, runs it for some frames,
 * and reads poses and velocities back from nodes and bodies. The first group covers bodies:
 * motorised wheels, teleports, reactivation, type changes, which body a collider belongs to,
 * one-sided chains and named materials. The second covers the outlines of colliders and what
 * happens to broken ones. Collider fields are plain data, so a test writes them and then calls
 * Refresh before it relies on the new shape.
 */
#include "PhysicsFixture.h"

namespace gf::test {
namespace {

struct Bodies : PhysicsTest {
    struct Car {
        Node* body;
        Node* wheels[2];
        WheelJoint* joints[2];
    };
    /// A 6-unit car on two wheels, its wheels beside it in the tree as content lays them out.
    Car MakeCar(Vec2 at, float motorSpeed) {
        Car car;
        car.body = &Box("Car", at, {6, 1}, BodyType::Dynamic);
        car.body->Get<Rigidbody>()->SetMass(20);
        for (int i = 0; i < 2; ++i) {
            Vec2 offset{i == 0 ? -2.2f : 2.2f, -0.8f};
            // A root node, not a child of the car, so nothing in the tree carries it along: only
            // the joint and the body tie it to the car.
            Node& wheel = Ball("Wheel" + std::to_string(i), at + offset, 0.6f);
            wheel.Get<Rigidbody>()->SetMass(2);
            // Both joints sit on the car's own node, which is why Car keeps a pointer to each.
            auto& j = car.body->Add<WheelJoint>();
            // The same offset that placed the wheel, so the wheel's centre starts on its anchor
            // while the car is unturned.
            j.anchor = offset;
            j.useMotor = true;
            j.motorSpeed = motorSpeed;
            j.maxMotorTorque = 400;
            j.connectedBody = wheel.Get<Rigidbody>();
            // Comes last, once the wheel's body, anchor and motor values are set. The driving test
            // expects the joint to be connected before any frame has run.
            j.TryConnect();
            car.wheels[i] = &wheel;
            car.joints[i] = &j;
        }
        return car;
    }
};

TEST_F(Bodies, AWheelMotorCarDrivesByTheSignOfItsSpeed) {
    struct Case {
        float speed, direction;
    };
    // A negative speed turns the wheels clockwise and rolls the car towards positive x. At 720
    // degrees a second a wheel of radius 0.6 covers about 7.5 units a second, so three seconds
    // leave ample room for spinning up before the 10 units asked for.
    for (Case c : {Case{-720, 1}, Case{720, -1}}) {
        SCOPED_TRACE(c.speed);
        Ground();
        Car car = MakeCar({0, 1.5f}, c.speed);
        ASSERT_TRUE(car.joints[0]->IsConnected());
        RunFor(3);
        // Multiplying by the direction folds both cases into one check: a car at -15 with
        // direction -1 gives 15.
        EXPECT_GT(car.body->Position().x * c.direction, 10);
        EXPECT_GT(car.body->Position().y, 0.5f); // on its wheels, not dragged on its belly
        EXPECT_NEAR(car.joints[1]->JointSpeed(), c.speed, 30);
        // The loop walks a copy of the root list, so destroying nodes can't disturb it. The frame
        // after it lets the destruction finish, because both cases share one world and the second
        // needs an empty one.
        for (auto& root : std::vector(stage->Roots())) Behaviour::Destroy(*root);
        Frames(1);
    }
}

TEST_F(Bodies, ATeleportCarriesTheWheelsAndKeepsTheirPlace) {
    Ground();
    Car car = MakeCar({0, 1.5f}, -360);
    RunFor(1);
    auto& body = *car.body->Get<Rigidbody>();
    Vec2 before = car.wheels[1]->Get<Rigidbody>()->Position() - body.Position();
    // The turn the teleport is about to make, in radians. For a level car it is a quarter turn,
    // and the wheel's offset (2.2, -0.8) should become (0.8, 2.2).
    float turn = (90 - body.Rotation()) * Deg2Rad;
    float wheelAngle = car.wheels[1]->Get<Rigidbody>()->Rotation();
    body.Teleport({200, 30}, 90);
    Vec2 after = car.wheels[1]->Get<Rigidbody>()->Position() - body.Position();
    EXPECT_NEAR(after.x, before.x * std::cos(turn) - before.y * std::sin(turn), 1e-3);
    EXPECT_NEAR(after.y, before.x * std::sin(turn) + before.y * std::cos(turn), 1e-3);
    // Compared as angles, since the wheel has been spinning for a second and its reading may wrap
    // past 360.
    EXPECT_NEAR(DeltaAngle(wheelAngle + turn * Rad2Deg, car.wheels[1]->Get<Rigidbody>()->Rotation()), 0, 1e-2);
    // Read before any frame runs: the teleport must move the wheel's node as well as its body.
    EXPECT_NEAR(car.wheels[1]->Position().x, 200 + after.x, 1e-3);
    Frames(1);
    EXPECT_NEAR(car.body->Position().y, 30, 0.1);

    // Moving the car's node moves its body, and the wheels with it.
    car.body->SetPosition(Vec2(-50, 10));
    car.body->SetRotation(0);
    Frames(1, 0.02);
    EXPECT_NEAR(car.body->Get<Rigidbody>()->Position().x, -50, 0.1);
    // With the car level again the wheel belongs at -50 - 2.2. The tolerance leaves room for one
    // step of motion on the joint.
    EXPECT_NEAR(car.wheels[0]->Get<Rigidbody>()->Position().x, -52.2f, 0.3);
}

TEST_F(Bodies, AReactivatedBodyStartsAtRestWhereItsNodeIs) {
    // Without gravity, any motion after the reactivation could only be left over from before it.
    physics->SetGravity({0, 0});
    Node& n = Ball("Ball", {0, 0});
    auto& rb = *n.Get<Rigidbody>();
    rb.SetVelocity({5, 3});
    rb.SetAngularVelocity(200);
    Frames(5);
    n.SetActive(false);
    // Moved while inactive, so the body has to take its pose from the node when it wakes.
    n.SetPosition(Vec2(10, 10));
    Frames(2);
    n.SetActive(true);
    // Checked with no frame in between: activation itself clears the velocities and places the
    // body.
    EXPECT_EQ(rb.Velocity(), Vec2(0, 0));
    EXPECT_EQ(rb.AngularVelocity(), 0);
    EXPECT_EQ(rb.Position(), Vec2(10, 10));
    Frames(5);
    EXPECT_EQ(n.Position().x, 10);
}

TEST_F(Bodies, TypesSwitchAtRunTime) {
    Node& n = Box("Crate", {0, 10}, {1, 1}, BodyType::Kinematic);
    auto& rb = *n.Get<Rigidbody>();
    RunFor(0.5);
    EXPECT_EQ(n.Position().y, 10);
    rb.SetBodyType(BodyType::Dynamic);
    RunFor(0.5);
    // Falling more than 1 unit in half a second takes a pull above 8, as half of 8 times 0.25 is
    // 1. A body that stayed kinematic would still be at 10.
    EXPECT_LT(n.Position().y, 9);
    rb.SetBodyType(BodyType::Static);
    // Read after the switch, while the crate had been falling: a static body must not keep that
    // speed.
    float y = rb.Position().y;
    RunFor(0.5);
    EXPECT_EQ(rb.Position().y, y);
}

TEST_F(Bodies, ChildCollidersJoinTheNearestBody) {
    Node& car = Box("Car", {0, 5}, {2, 1}, BodyType::Dynamic);
    auto& carBody = *car.Get<Rigidbody>();
    carBody.mass = 0; // from the colliders
    Node& roof = car.CreateChild("Roof");
    roof.localPosition = {0, 1, 0};
    auto& roofBox = roof.Add<BoxCollider>();
    Node& wheel = car.CreateChild("Wheel");
    wheel.localPosition = {1, -1, 0};
    auto& wheelBody = wheel.Add<Rigidbody>();
    auto& wheelCircle = wheel.Add<CircleCollider>();
    Node& hub = wheel.CreateChild("Hub");
    auto& hubCircle = hub.Add<CircleCollider>();
    hubCircle.radius = 0.2f;
    hubCircle.Refresh();
    // Called once all the child colliders exist, so that the mass counts them.
    carBody.ApplyMass();

    EXPECT_EQ(roofBox.AttachedRigidbody(), &carBody);
    EXPECT_EQ(wheelCircle.AttachedRigidbody(), &wheelBody);
    // The hub has two bodies above it in the tree, and the wheel's is the nearer.
    EXPECT_EQ(hubCircle.AttachedRigidbody(), &wheelBody);
    EXPECT_NEAR(carBody.Mass(), 2 + 1, 1e-4); // the box and the roof, not the wheel
    // The roof's shape sits where its node is, in the body's frame.
    EXPECT_TRUE(roofBox.OverlapPoint({0, 6.4f}));
    // The roof's centre is at 5 + 1 = 6, so its box spans 5.5 to 6.5. The point at 5 is the car's
    // centre, where the roof would be if its offset were lost.
    EXPECT_FALSE(roofBox.OverlapPoint({0, 5}));

    // Without its body the roof stands alone, and rejoins when the body returns.
    carBody.SetEnabled(false);
    Frames(1, 0.02);
    EXPECT_EQ(roofBox.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(roofBox.OverlapPoint(roof.Position()));
    carBody.SetEnabled(true);
    // Rejoining takes effect at once, without a frame.
    EXPECT_EQ(roofBox.AttachedRigidbody(), &carBody);
}

TEST_F(Bodies, ChainsHoldFromAboveAndLetThroughFromBelow) {
    Ground(0); // listed right to left
    Node& falling = Ball("Falling", {0, 3});
    Node& rising = Ball("Rising", {5, -3});
    // Against a pull near 9.8, a speed of 12 climbs about 7.3 units, from -3 to above 4. That
    // clears the chain with time left to fall back and settle.
    rising.Get<Rigidbody>()->SetVelocity({0, 12});
    RunFor(3);
    EXPECT_NEAR(falling.Position().y, 0.5f, 0.05f);
    // Up through the chain, then down onto it from above.
    EXPECT_NEAR(rising.Position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, MaterialsByName) {
    PhysicsMaterial::Define("Ice", {0, 0});
    PhysicsMaterial::Define("Rubber", {1, 0.9f});
    Box("Floor", {0, -0.5f}, {100, 1});
    Node& ice = Box("Ice", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    Node& rubber = Ball("Rubber", {10, 5});
    ice.Get<BoxCollider>()->material = "Ice";
    ice.Get<BoxCollider>()->Refresh();
    rubber.Get<CircleCollider>()->material = "Rubber";
    rubber.Get<CircleCollider>()->Refresh();
    ice.Get<Rigidbody>()->SetVelocity({5, 0});
    // Long enough for the ball to land and short enough to catch it rising. With a pull near 9.8
    // it falls 4.5 units in about 0.96 seconds, and after the bounce it still climbs at about 6.
    RunFor(1.2);
    EXPECT_NEAR(ice.Get<Rigidbody>()->Velocity().x, 5, 0.05); // nothing slows it
    EXPECT_GT(rubber.Get<Rigidbody>()->Velocity().y, 2);      // bounced back up

    // An unknown material name is reported when the collider is refreshed, so the expectation is
    // set first.
    ExpectErrors(1);
    rubber.Get<CircleCollider>()->material = "Unobtainium";
    rubber.Get<CircleCollider>()->Refresh();
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

struct Shapes : PhysicsTest {};

TEST_F(Shapes, OutlinesFollowTheirNodesScaleAndTurn) {
    Node& box = stage->CreateRoot("Box");
    box.localPosition = {10, 0, 0};
    box.localRotation = 90;
    box.localScale = {2, 1, 1};
    auto& boxShape = box.Add<BoxCollider>();
    boxShape.size = {2, 1}; // 4 x 1 after scale, standing up after the turn
    boxShape.Refresh();

    Node& ring = stage->CreateRoot("Ring");
    ring.localScale = {3, 3, 1};
    auto& circle = ring.Add<CircleCollider>();
    circle.offset = {1, 0};
    circle.radius = 0.5f;
    circle.Refresh();

    Node& ell = stage->CreateRoot("Ell"); // concave: cut into pieces
    ell.localPosition = {-10, 0, 0};
    auto& poly = ell.Add<PolygonCollider>();
    poly.points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    poly.Refresh();

    struct Case {
        Collider* shape;
        Vec2 point;
        bool inside;
    };
    // The box covers x 9.5 to 10.5, so 11.5 would be inside only if the turn were lost. The scale
    // also applies to the circle's offset, giving centre (3, 0) and radius 1.5. The L's last point
    // is (3, 3) in its own frame: within its bounding square but in the notch.
    for (Case c : {Case{&boxShape, {10, 1.9f}, true}, Case{&boxShape, {11.5f, 0}, false}, Case{&circle, {3, 0}, true},
                   Case{&circle, {4.4f, 0}, true}, Case{&circle, {0.5f, 0}, false}, Case{&poly, {-9.5f, 3.5f}, true},
                   Case{&poly, {-6.5f, 0.5f}, true}, Case{&poly, {-7, 3}, false}}) {
        EXPECT_EQ(c.shape->OverlapPoint(c.point), c.inside)
            << c.shape->node().name << " " << c.point.x << "," << c.point.y;
    }
    EXPECT_GT(poly.Fixtures().size(), 1u);
}

TEST_F(Shapes, EdgesBlockFromBothSidesAndBrokenOutlinesSaySo) {
    Node& ceiling = stage->CreateRoot("Ceiling");
    auto& edge = ceiling.Add<EdgeCollider>();
    edge.points = {{-10, 2}, {10, 2}};
    edge.Refresh();
    Node& ball = Ball("Ball", {0, 0});
    // Unblocked, the ball would be well above 6 after half a second.
    ball.Get<Rigidbody>()->SetVelocity({0, 15});
    RunFor(0.5);
    EXPECT_LT(ball.Position().y, 2); // bounced off the underside

    // One error for each outline below: three points on a line enclose no area, two equal points
    // make no segment, and a box of zero width has no inside.
    ExpectErrors(3);
    auto& flat = stage->CreateRoot("Flat").Add<PolygonCollider>();
    flat.points = {{0, 0}, {1, 0}, {2, 0}};
    flat.Refresh();
    auto& dot = stage->CreateRoot("Dot").Add<ChainCollider>();
    dot.points = {{1, 1}, {1, 1}};
    dot.Refresh();
    auto& tiny = stage->CreateRoot("Tiny").Add<BoxCollider>();
    tiny.size = {0, 1};
    tiny.Refresh();
    // A refused outline leaves its collider with no fixtures at all.
    EXPECT_TRUE(flat.Fixtures().empty());
    EXPECT_TRUE(dot.Fixtures().empty());
    EXPECT_TRUE(tiny.Fixtures().empty());
}

} // namespace
} // namespace gf::test

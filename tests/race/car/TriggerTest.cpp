// The car side of the track's race points, with real sensors crossing real trigger areas.
#include "CarFixture.h"

#include "race/car/RaceCarTriggers.h"
#include "race/track/TerrainTrigger.h"
#include "session/flow/RaceGame.h"

namespace gf::test {
namespace {

// Drives a car through trigger boxes on the road and checks what its body sensor does with each
// kind of race point: road switch, respawn point, motor zone and finish line. Point builds the box
// and its script, DriveTo runs physics until the body has passed a given x, and the test then
// reads the car's state. One test calls the sensor's enter method by hand to control the exact
// order of contacts. The car drives off at once unless a RaceGame that has not started is on the
// stage.
struct Triggers : CarTest {
    /// A race point across the road at x, two units wide and tall enough for a car.
    template <class T>
    T& Point(const std::string& name, float x) {
        Node& n = stage->CreateRoot(name);
        n.layer = LayerUtilities::Get().racePointLayer;
        n.SetPosition(Vec2(x, 3));
        auto& box = n.Add<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 8};
        box.Refresh();
        return n.Add<T>();
    }
    /// Drives until the body is past x.
    void DriveTo(RaceCar& car, float x) {
        // Gives up after 3000 steps, so a car that is stuck ends in a failed check and not in an
        // endless loop.
        for (int i = 0; i < 3000 && Body(car).Position().x < x; ++i) Steps(1);
        // A fatal assertion leaves this helper alone; the calling test runs on with the car short
        // of x.
        ASSERT_GE(Body(car).Position().x, x);
    }
};

TEST_F(Triggers, ARoadSwitchMovesTheCarToTheOtherRoadAndBehindTheScenery) {
    Road({{-60, 0}, {3000, 0}}, 0, "Upper");
    Road({{-60, -0.5f}, {3000, -0.5f}}, 1, "Lower");
    auto& swap = Point<TerrainTriggerTerrain>("Swap", 40);
    swap.terrain0 = false;
    swap.terrain1 = true;
    swap.back = true;
    auto& car = Car();
    // The switch covers x = 39 to 41, so at 45 the body is through it. Driving on to 120 then
    // gives the car time to drop the half unit to the lower road.
    DriveTo(car, 45);
    EXPECT_FALSE(car.TerrainIsInByIndex(0));
    EXPECT_TRUE(car.TerrainIsInByIndex(1));
    EXPECT_TRUE(car.terrainScript->isTerrainBack);
    DriveTo(car, 120);
    EXPECT_NEAR(car.PositionGetTerrainPosition().y, -0.5f, 0.05f) << "drives on road 1";
}

TEST_F(Triggers, RespawnPointsAreSavedAsTheCarPassesThemLinkedOnesFirst) {
    FlatRoad();
    auto& first = Point<TerrainTriggerRespaw>("First", 30);
    (void)first;
    auto& linkedSpot = Point<TerrainTriggerRespaw>("Linked", 500); // never driven through
    linkedSpot.terrain1 = true;
    auto& motor = Point<TerrainTriggerMotor>("Slow", 80);
    motor.multiplier = 0.5f;
    // The motor zone stands at 80 but names another point, so the saved position has to become 500
    // and not 80.
    motor.respaw = linkedSpot.node().Get<Collider>();
    auto& car = Car();
    DriveTo(car, 35);
    EXPECT_NEAR(car.ProgressRespaw().position.x, 30, 1e-3);
    // At 82 the body's centre is just past the zone's edge at 81, yet the sensor is still inside
    // and the halved speed still applies; by 95 it has left.
    DriveTo(car, 82);
    EXPECT_NEAR(car.ProgressRespaw().position.x, 500, 1e-3) << "the linked point";
    // Road 1 was switched on for this point and road 0 was left as it comes, so a return there
    // puts the car on both.
    EXPECT_EQ(car.ProgressRespaw().terrainCollisions, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(dynamic_cast<RaceCarMotorActive&>(*car.motorScript).multiplierMaxSpeed, 0.5f);
    DriveTo(car, 95);
    EXPECT_FLOAT_EQ(dynamic_cast<RaceCarMotorActive&>(*car.motorScript).multiplierMaxSpeed, 1) << "left the zone";
}

TEST_F(Triggers, ThePointLastHandledIsHandledOnceUntilAnotherComes) {
    FlatRoad();
    auto& a = Point<TerrainTriggerRespaw>("A", 300);
    auto& b = Point<TerrainTriggerRespaw>("B", 400);
    // Inactive and far from both points, so the hand-made calls below are the contacts that count.
    auto& car = Car(RaceCar::Types::Main, 0, false);
    Steps(1);
    auto& sensor = *car.triggerBodyScript;
    Collider& ca = *a.node().Get<Collider>();
    Collider& cb = *b.node().Get<Collider>();
    sensor.OnTriggerEnter(ca);
    EXPECT_NEAR(car.ProgressRespaw().position.x, 300, 1e-3);
    // Overwrites the saved place with the car's own position, so a point that is handled again
    // shows by bringing 300 back.
    car.RespawSavePosition(car.node(), {true, false}, false);
    sensor.OnTriggerEnter(ca);
    EXPECT_NE(car.ProgressRespaw().position.x, 300) << "A again, with nothing between";
    sensor.OnTriggerEnter(cb);
    sensor.OnTriggerEnter(ca);
    EXPECT_NEAR(car.ProgressRespaw().position.x, 300, 1e-3) << "A, B, A handles A twice";
    // Forgets the last point, which lets A count again without B in between.
    car.TriggerBodyResetLast();
    car.RespawSavePosition(car.node(), {true, false}, false);
    sensor.OnTriggerEnter(ca);
    EXPECT_NEAR(car.ProgressRespaw().position.x, 300, 1e-3) << "after a destruction the last point works again";
}

TEST_F(Triggers, TheFinishLineFinishesTheCarAndBecomesItsRespawnPoint) {
    FlatRoad();
    Point<TerrainTriggerFinished>("Finish", 150);
    auto& car = Car();
    car.StatisticsStart();
    DriveTo(car, 160);
    EXPECT_TRUE(car.StatisticsIsFinished());
    EXPECT_NEAR(car.ProgressRespaw().position.x, 150, 1e-3);
}

TEST_F(Triggers, BeforeTheStartACarHoldsOnTheGridAndIgnoresRacePointsButNotTheirExits) {
    FlatRoad();
    // With a race on the stage that has not started, the motor brakes at speed 0 instead of
    // driving off.
    auto& race = stage->CreateRoot("Race").Add<RaceGame>();
    auto& slow = Point<TerrainTriggerMotor>("Slow", 3);
    slow.multiplier = 0.5f;
    auto& car = Car();
    auto& motor = dynamic_cast<RaceCarMotorActive&>(*car.motorScript);
    Seconds(1);
    EXPECT_EQ(car.MotorStatus(), RaceCarMotorStatus::Brake);
    EXPECT_EQ(car.MotorSpeed(), 0);
    EXPECT_LT(std::abs(Body(car).Position().x), 0.1f) << "held on the grid";
    EXPECT_FLOAT_EQ(motor.multiplierMaxSpeed, 1) << "the zone it stands in is not entered before the start";

    race.raceStarted = true;
    // The entry was ignored, so the multiplier is lowered by hand; without this the final 1 would
    // not show that the exit was handled.
    car.MotorSetMaxSpeedMultiplier(0.5f);
    DriveTo(car, 10);
    EXPECT_EQ(car.MotorStatus(), RaceCarMotorStatus::Run);
    EXPECT_FLOAT_EQ(motor.multiplierMaxSpeed, 1) << "leaving a zone counts at any time";
}

} // namespace
} // namespace gf::test

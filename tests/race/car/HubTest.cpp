// What each kind of car is made of, and how set-up and release treat its bodies.
#include "CarFixture.h"

#include "race/car/RaceCarAirDensity.h"
#include "race/car/RaceCarPosition.h"
#include "race/car/RaceCarProgress.h"
#include "race/car/RaceCarRespawController.h"
#include "race/car/RaceCarTriggers.h"
#include "race/car/skill/RaceCarSkillController.h"
#include "race/control/RaceCarBot.h"
#include "race/control/RaceCarController.h"

namespace gf::test {
namespace {

struct Hub : CarTest {};

// Spawns one car per row and compares its component pointers with the row's flags. The flags vary
// independently: the Tutorial row has the race components and the trigger sensor but a simulated
// motor, while Menu has an active motor and none of the race components.
TEST_F(Hub, EachKindGetsItsComponents) {
    FlatRoad();
    using T = RaceCar::Types;
    struct Case {
        T type;
        bool race, activeMotor, sensor, controller, bot;
    };
    float x = 0;
    for (Case c : {Case{T::Menu, false, true, false, false, false},
                   {T::Tutorial, true, false, true, false, false},
                   {T::Main, true, true, true, true, false},
                   {T::LocalBot, true, true, true, true, true},
                   {T::Enemy, true, false, false, false, false}}) {
        // The step of 20 keeps the cars apart on the one road, since all five stay in the scene
        // together. The last argument leaves the car unreleased, so the checks see it as set-up
        // made it.
        auto& car = Car(c.type, x += 20, false);
        SCOPED_TRACE(int(c.type));
        EXPECT_TRUE(car.positionScript);
        EXPECT_TRUE(car.terrainScript);
        EXPECT_EQ(bool(car.respawScript), c.race);
        EXPECT_EQ(bool(car.progressScript), c.race);
        EXPECT_EQ(bool(car.statisticsScript), c.race);
        EXPECT_EQ(bool(car.airDensityScript), c.race);
        EXPECT_EQ(bool(car.skillScript), c.race);
        // Each cast is checked with its opposite, so a motor of the wrong kind fails and so does a
        // missing one: with no motor both casts come back empty, and one of the two lines breaks.
        // The rotation is tested the same way.
        EXPECT_EQ(bool(car.motorScript.As<RaceCarMotorActive>()), c.activeMotor);
        EXPECT_EQ(bool(car.motorScript.As<RaceCarMotorSimulated>()), !c.activeMotor);
        EXPECT_EQ(bool(car.rotateScript.As<RaceCarRotateActive>()), c.activeMotor);
        EXPECT_EQ(bool(car.rotateScript.As<RaceCarRotateSimulated>()), !c.activeMotor);
        // Only cars simulated here in a race meet the track's race points; copies follow their owners.
        EXPECT_EQ(bool(car.triggerBodyScript), c.sensor);
        EXPECT_EQ(bool(car.controllerScript), c.controller);
        EXPECT_EQ(bool(car.botScript), c.bot);
        // Components on the body, the others on the root.
        EXPECT_EQ(&car.positionScript->node(), car.Car());
        EXPECT_EQ(&car.motorScript->node(), car.Car());
        EXPECT_EQ(&car.terrainScript->node(), &car.node());
    }
}

// Each row gives the hull's body type after set-up and again after ActiveCar. The Menu car is
// Dynamic from the start because nothing releases it later in its row's expectations.
TEST_F(Hub, RaceCarsHoldStillUntilReleasedAndACopysBodyStaysKinematic) {
    FlatRoad();
    using T = RaceCar::Types;
    struct Case {
        T type;
        BodyType setUp, released;
    };
    float x = 0;
    for (Case c : {Case{T::Menu, BodyType::Dynamic, BodyType::Dynamic},
                   {T::Main, BodyType::Kinematic, BodyType::Dynamic},
                   {T::LocalBot, BodyType::Kinematic, BodyType::Dynamic},
                   {T::Enemy, BodyType::Kinematic, BodyType::Kinematic}}) {
        SCOPED_TRACE(int(c.type));
        auto& car = Car(c.type, x += 20, false);
        EXPECT_EQ(Body(car).Type(), c.setUp);
        // Before release the wheels must match the hull. A Dynamic wheel on a Kinematic hull would
        // already be moving while the car is meant to hold still.
        for (auto& wheel : car.configurations.wheels.objects) EXPECT_EQ(wheel->Get<Rigidbody>()->Type(), c.setUp);
        car.ActiveCar();
        EXPECT_EQ(Body(car).Type(), c.released);
        // Compared with a fixed Dynamic and not with c.released, because the Enemy row differs
        // here: its hull stays Kinematic after release while its wheels become Dynamic.
        for (auto& wheel : car.configurations.wheels.objects)
            EXPECT_EQ(wheel->Get<Rigidbody>()->Type(), BodyType::Dynamic);
    }
}

// A Menu car has no statistics or trigger component, so these calls on the car must cope with an
// empty pointer and give a neutral answer, such as "not finished".
TEST_F(Hub, AShowcaseCarAnswersTheNullTolerantFacade) {
    FlatRoad();
    auto& car = Car(RaceCar::Types::Menu);
    EXPECT_FALSE(car.StatisticsIsFinished());
    car.MotorReset();
    car.RotateReset();
    car.TriggerBodyResetLast();
    Seconds(1);
    // The resets above must not leave the showcase car standing: one second later it has to be
    // moving.
    EXPECT_GT(car.MotorGetVelocity(), 1);
    EXPECT_TRUE(car.IsMenu() && car.IsMainOrMenu() && car.IsActiveCar() && car.IsMenuScene() && !car.IsRace());
}

TEST_F(Hub, KindTests) {
    using T = RaceCar::Types;
    // A bare car with no node and no set-up. Only its type changes between rows, so the answers
    // must come from the type alone and not from components.
    RaceCar car;
    struct Case {
        T type;
        bool local, race, activeCar, menuScene;
    };
    for (Case c : {Case{T::Menu, true, false, true, true},
                   {T::Tutorial, true, true, false, true},
                   {T::Main, true, true, true, false},
                   {T::LocalBot, true, true, true, false},
                   {T::Enemy, false, true, false, false}}) {
        car.type = c.type;
        EXPECT_EQ(car.IsLocal(), c.local);
        EXPECT_EQ(car.IsRace(), c.race);
        EXPECT_EQ(car.IsActiveCar(), c.activeCar);
        EXPECT_EQ(car.IsMenuScene(), c.menuScene);
        EXPECT_EQ(car.IsMainOrMenu(), c.type == T::Main || c.type == T::Menu);
    }
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

TEST_F(Hub, ACarPlacedOnTheGridInTheFrameItWasMadeKeepsItsWheelsAndSprings) {
    FlatRoad();
    // As the race makes its cars: all at one spot, set up, then moved to their slots before any step.
    std::vector<RaceCar*> cars;
    for (int slot = 0; slot < 3; ++slot) {
        auto root = Content::Get().Instantiate("GameObjects/Cars/Eleanor");
        // Placed before it joins the stage, so every car is set up at the same spot, overlapping
        // the ones before it.
        root->localPosition = Vec3(0, 1.8f, 0);
        Node& node = stage->AddRoot(root);
        auto& car = *node.Get<RaceCar>();
        car.Setup(slot == 0 ? RaceCar::Types::Main : RaceCar::Types::LocalBot, Driver(), slot);
        // The slots lie at x 0, -8 and -16. The move comes after Setup and before the first
        // physics step, so wheels and springs have to follow the root without a step to help them.
        node.SetPosition(Vec3(-8.0f * float(slot), 1.8f, 0));
        cars.push_back(&car);
    }
    // The cars stand held for a moment and are then released together, as at a start.
    Seconds(0.3f);
    for (auto* car : cars) car->ActiveCar();
    Seconds(3);
    for (auto* car : cars) {
        SCOPED_TRACE(car->index);
        auto& wheels = car->configurations.wheels.objects;
        Vec2 front = Body(*car).Position() - wheels[0]->Get<Rigidbody>()->Position();
        Vec2 back = Body(*car).Position() - wheels[1]->Get<Rigidbody>()->Position();
        // Lengths are compared, not offsets, so the hull's tilt does not matter. The expected
        // distance is about 2.14, give or take 0.5; a wheel left at the spawn spot of a car moved
        // by 8 or 16 units would be far outside that.
        EXPECT_NEAR(glm::length(front), glm::length(Vec2(2.05f, 0.6f)), 0.5f);
        EXPECT_NEAR(glm::length(back), glm::length(Vec2(2.05f, 0.6f)), 0.5f);
        EXPECT_TRUE(car->TerrainIsAllWheelsInGround());
        // Sprung: the hull rides above the road instead of dragging on it.
        EXPECT_GT(Body(*car).Position().y, 1);
        EXPECT_GT(car->MotorGetVelocity(), 20);
    }
}

} // namespace
} // namespace gf::test

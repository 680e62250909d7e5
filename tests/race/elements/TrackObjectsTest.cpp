// The track's own elements, built from their shipped templates on a flat road in real physics.
#include "ElementFixture.h"

#include "race/elements/RaceElementGate.h"
#include "race/elements/RaceElementShield.h"

namespace gf::test {
namespace {

struct TrackObjects : ElementTest {
    /// A template standing on the road at x.
    Node& Place(const std::string& name, float x) {
        auto root = Content::Get().Instantiate(name);
        root->SetPosition(Vec3(x, 0, 0));
        return stage->AddRoot(root);
    }
    /// A car on a layer of its own, as the race puts it, driving on from x.
    RaceCar& Driver(float x, int index) {
        auto& car = Car(RaceCar::Types::LocalBot, x, false, index);
        std::string layer = "Car" + std::to_string(index);
        RaceGame::AddDescendantsWithLayer(*car.Car(), layer);
        for (auto& wheel : car.configurations.wheels.objects) RaceGame::AddDescendantsWithLayer(*wheel, layer);
        car.ActiveCar();
        return car;
    }
    void DriveTo(RaceCar& car, float x) {
        for (int i = 0; i < 600 && Body(car).Position().x < x; ++i) Steps(1);
        ASSERT_GE(Body(car).Position().x, x);
    }
};

// Eleanor at level 1 has 100 points; the gate costs FloorToInt(100 x 1.1) = 110 of them, with no one to blame.
TEST_F(TrackObjects, AClosedGateWrecksTheCarThatDrivesInAsASuicideAndIsGoneForTheNext) {
    FlatRoad();
    auto& gate = *Place("track/desert/gate", 40).Get<RaceElementGate>();
    auto& first = Driver(0, 0);
    first.StatisticsStart();
    DriveTo(first, 36);
    Steps(10);
    EXPECT_TRUE(first.DestroyIsDestroyed());
    EXPECT_EQ(first.ProgressStatusShield().current, 0);
    EXPECT_EQ(first.ProgressStatistics().deaths, 1);
    EXPECT_EQ(gate.carTarget.Get(), &first.node());
    EXPECT_TRUE(gate.IsDestroying());
    EXPECT_FALSE(gate.body->ActiveSelf());
    // A car already wrecked that is told to end itself again stays as it is: one death.
    first.DestroySuicide();
    EXPECT_EQ(first.ProgressStatistics().deaths, 1);

    auto& second = Driver(20, 1);
    DriveTo(second, 50);
    EXPECT_FALSE(second.DestroyIsDestroyed());
    EXPECT_EQ(second.ProgressStatusShield().current, 1);
}

TEST_F(TrackObjects, RightAfterARespawnACarSurvivesTheGateAndTheGateIsGoneAnyway) {
    FlatRoad();
    auto& gate = *Place("track/desert/gate", 40).Get<RaceElementGate>();
    auto& car = Driver(0, 0);
    car.ShieldRevival();
    ASSERT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::Immortal);
    DriveTo(car, 45);
    EXPECT_FALSE(car.DestroyIsDestroyed());
    EXPECT_EQ(car.ProgressStatusShield().current, 1);
    EXPECT_TRUE(gate.IsDestroying());
}

// The switch's strength is 1: with no shooter a hit takes its share from it, so four quarter hits bring it
// down (as four shots of a weapon firing every 0.25 s would), the gate opens once and nobody is hurt after.
TEST_F(TrackObjects, TheGateSwitchFallsAfterItsStrengthIsShotAwayAndOpensTheGateOnce) {
    FlatRoad();
    auto& gate = *Place("track/desert/gate", 60).Get<RaceElementGate>();
    Node& switchNode = Place("track/desert/gate-switch", 30);
    auto& trigger = *switchNode.Get<RaceElementTrigger>();
    auto& shield = *switchNode.Get<RaceElementShield>();
    RaceElementDamage& gun = stage->CreateRoot("Gun").Add<RaceElementDamage>();
    gun.Setup(5, nullptr);
    RaceElementTarget hit;
    hit.type = RaceElementTargetTypes::Object;
    hit.gameObject = &switchNode;
    hit.damagePercentage = 0.25f;
    Frames(1);
    for (int shot = 1; shot <= 3; ++shot) {
        gun.Hit(hit);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(shield.current, 0.25f);
    EXPECT_FALSE(trigger.IsDestroying());
    EXPECT_FALSE(gate.IsDestroying());
    gun.Hit(hit);
    Frames(1);
    EXPECT_TRUE(trigger.IsDestroying()) << "the fourth hit";
    EXPECT_TRUE(gate.IsDestroying()) << "its scene event opened the gate";
    EXPECT_FALSE(gate.carTarget);
    gun.Hit(hit);
    Frames(2);
    EXPECT_TRUE(shield.destroyed);

    auto& car = Driver(50, 0);
    DriveTo(car, 70);
    EXPECT_FALSE(car.DestroyIsDestroyed()) << "the open gate lets it through";
}

} // namespace
} // namespace gf::test

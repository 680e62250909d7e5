// The track's own elements, built from their shipped templates on a flat road in real physics.
#include "ElementFixture.h"

#include <cmath>

#include "race/elements/RaceElementExplosion.h"
#include "race/elements/RaceElementGate.h"
#include "race/elements/RaceElementObject.h"
#include "race/elements/RaceElementObjectUtilities.h"
#include "race/elements/RaceElementShield.h"

namespace gf::test {
namespace {

struct TrackObjects : ElementTest {
    /// The race director that blasts ask for the cars and race objects around them.
    RaceGame& race = stage->CreateRoot("Race").Add<RaceGame>();
    TrackObjects() {
        race.Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Offline, 6);
        race.raceStarted = true;
    }
    /// A template standing on the road at x.
    Node& Place(const std::string& name, float x) {
        auto root = Content::Get().Instantiate(name);
        root->SetPosition(Vec3(x, 0, 0));
        Node& placed = stage->AddRoot(root);
        if (placed.tag == RaceGame::RACE_OBJECT_TAG) race.raceObjects.push_back(&placed);
        return placed;
    }
    /// A car on a layer of its own, as the race puts it, driving on from x.
    RaceCar& Driver(float x, int index) {
        auto& car = Car(RaceCar::Types::LocalBot, x, false, index);
        race.raceCars[std::size_t(index)] = &car.node();
        std::string layer = "Car" + std::to_string(index);
        RaceGame::AddDescendantsWithLayer(*car.Car(), layer);
        for (auto& wheel : car.configurations.wheels.objects) RaceGame::AddDescendantsWithLayer(*wheel, layer);
        car.ActiveCar();
        return car;
    }
    /// A car standing still with its wheels on the road at x.
    RaceCar& Standing(float x, int index) {
        auto& car = Driver(x, index);
        car.MotorSetRunValues(0, 0);
        return car;
    }
    static float Points(RaceCar& car) {
        auto& shield = car.ProgressStatusShield();
        return shield.current * float(shield.max);
    }
    /// Hits an object as a shot of `shooter` (or none) with a share.
    void Shoot(Node& object, float share, RaceCar* shooter = nullptr) {
        if (!gun) gun = &stage->CreateRoot("Gun").Add<RaceElementDamage>();
        gun->Setup(5, shooter);
        RaceElementTarget hit;
        hit.type = RaceElementTargetTypes::Object;
        hit.gameObject = &object;
        hit.damagePercentage = share;
        gun->Hit(hit);
    }
    RaceElementDamage* gun = nullptr;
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

// The switch's strength is a quarter second of fire: with no shooter a hit takes its share from it, so the
// fourth minigun round (every 0.07 s) brings it down, the gate opens once and nobody is hurt after.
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
    hit.damagePercentage = 0.07f;
    Frames(1);
    for (int shot = 1; shot <= 3; ++shot) {
        gun.Hit(hit);
        Frames(1);
    }
    EXPECT_NEAR(shield.current, 0.04f, 1e-5f);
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

// A drum goes off when a car touches it: 0.2 of the toucher's 100 points is 20 at full share, and a car at d
// from its centre loses CeilToInt(share x 20), the share 1 up to 0.35 x 9 = 3.15 and falling to 0 at 9.
TEST_F(TrackObjects, ATouchedDrumCostsEveryCarNearAShareOfTheTouchersShield) {
    FlatRoad();
    Node& drum = Place("track/desert/fuel-drum", 40);
    auto& object = *drum.Get<RaceElementObject>();
    // Eleanor is six long: clear of the drum's sides from 3.7 on.
    auto& near = Standing(44.5f, 1);
    auto& farther = Standing(47.5f, 2);
    auto& away = Standing(60, 3);
    auto& toucher = Driver(20, 0);
    toucher.StatisticsStart();
    Steps(5);
    Vec2 center(object.explosionProps.centerExplosion->Position());
    auto expected = [&](RaceCar& car) {
        float d = glm::length(Body(car).Position() - center);
        return 100.0f - float(CeilToInt(RaceElementExplosion::Share(d, 9, 0.35f) * 20));
    };
    DriveTo(toucher, 30);
    for (int i = 0; i < 200 && !object.IsDestroying(); ++i) Steps(1);
    ASSERT_TRUE(object.IsDestroying()) << "the touch set it off";
    float nearPoints = expected(near), fartherPoints = expected(farther);
    EXPECT_EQ(object.damageScript->maxDamage, 20);
    EXPECT_FLOAT_EQ(Points(near), nearPoints);
    EXPECT_FLOAT_EQ(Points(farther), fartherPoints);
    EXPECT_LT(Points(farther), 100);
    EXPECT_GT(Points(farther), Points(near)) << "less farther off";
    EXPECT_FLOAT_EQ(Points(away), 100) << "outside the radius";
    EXPECT_LT(Points(toucher), 100) << "the toucher is caught too";
    EXPECT_GE(Points(toucher), 80);
    EXPECT_EQ(toucher.ProgressStatistics().damage, 0) << "nobody's doing";

    // The debris is thrown from the blast point and the drum leaves once its blast has played.
    Node* lid = drum.Find("Debris/Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->Get<Rigidbody>()->bodyType, BodyType::Dynamic);
    Steps(10);
    EXPECT_GT(lid->Position().y, 1.7f) << "thrown up from the drum's centre";
    Ref<Node> gone = &drum;
    Seconds(3);
    EXPECT_FALSE(gone) << "out of the scene";
}

// Shot down a drum hurts no car, but its neighbour 2.5 away takes the whole share 1 from its strength of 0.6
// and goes up the frame after.
TEST_F(TrackObjects, AShotDownDrumHurtsNoCarButSetsOffItsNeighbour) {
    FlatRoad();
    Node& first = Place("track/desert/fuel-drum", 40);
    Node& second = Place("track/desert/fuel-drum", 42.5f);
    auto& car = Standing(50, 0);
    Steps(5);
    Shoot(first, 0.4f);
    Frames(2);
    EXPECT_FALSE(first.Get<RaceElementObject>()->IsDestroying()) << "0.4 of 0.6";
    Shoot(first, 0.4f);
    Frames(1);
    EXPECT_TRUE(first.Get<RaceElementObject>()->IsDestroying());
    EXPECT_EQ(first.Get<RaceElementObject>()->damageScript->maxDamage, 0);
    EXPECT_FLOAT_EQ(second.Get<RaceElementShield>()->current, 0.6f - 1);
    Frames(1);
    EXPECT_TRUE(second.Get<RaceElementObject>()->IsDestroying()) << "the chain";
    EXPECT_FLOAT_EQ(Points(car), 100) << "neither blast hurt the car";
}

// A crate's strength is 0.8 seconds of fire: a weapon firing every `interval` seconds brings it down with
// its CeilToInt(0.8 / interval)-th direct hit, whatever the weapon's damage.
TEST_F(TrackObjects, ACrateFallsToTheHitThatUsesUpItsSecondsOfFire) {
    FlatRoad();
    auto& shooter = Driver(0, 0);
    Node& crate = Place("track/desert/crate", 30);
    Steps(2);
    float interval = shooter.WeaponSettings().intervalBetweenShots;
    ASSERT_GT(interval, 0);
    int needed = int(std::ceil(crate.Get<RaceElementShield>()->current / interval - 1e-4f));
    ASSERT_GT(needed, 1) << "a burst, not a single shot";
    auto& object = *crate.Get<RaceElementObject>();
    for (int shot = 1; shot < needed; ++shot) {
        Shoot(crate, 1, &shooter);
        Frames(1);
        ASSERT_FALSE(object.IsDestroying()) << "hit " << shot << " of " << needed;
    }
    Shoot(crate, 1, &shooter);
    Frames(1);
    EXPECT_TRUE(object.IsDestroying()) << "hit " << needed;
    Node* plank = crate.Find("Debris/PlankA");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->Get<Rigidbody>()->bodyType, BodyType::Dynamic);
}

// The debris helper on a small fixture: what it switches, and a chain that skips what is gone.
TEST_F(TrackObjects, DebrisSwitchesWakesAndChainsOnlyWhatStillStands) {
    FlatRoad();
    Node& standing = Place("track/desert/fuel-drum", 20);
    Node& off = Place("track/desert/fuel-drum", 40);
    Node& gone = Place("track/desert/crate", 60);
    off.SetActive(false);
    Node& piece = stage->CreateRoot("Piece");
    piece.SetPosition(Vec2(80, 5));
    auto& body = piece.Add<Rigidbody>();
    body.bodyType = BodyType::Kinematic;
    auto& box = piece.Add<BoxCollider>();
    box.size = {1, 1};
    box.SetEnabled(false);
    auto& utilities = stage->CreateRoot("Debris").Add<RaceElementObjectUtilities>();
    utilities.gameObjects = {&standing, &off, &gone, &piece};
    Behaviour::Destroy(gone);
    Frames(1);
    utilities.Explode();
    EXPECT_TRUE(standing.Get<RaceElementObject>()->IsDestroying());
    EXPECT_FALSE(off.Get<RaceElementObject>()->IsDestroying()) << "switched off: skipped";
    utilities.TurnOnCollider();
    EXPECT_TRUE(box.Enabled());
    utilities.DynamicRigidBody();
    EXPECT_EQ(body.bodyType, BodyType::Dynamic);
    utilities.DisableGameObjects();
    EXPECT_FALSE(piece.ActiveSelf());
    EXPECT_FALSE(standing.ActiveSelf());
}

} // namespace
} // namespace gf::test

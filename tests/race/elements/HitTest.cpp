// Shots in real physics: what they touch, what they ignore, and what a hit costs.
#include "ElementFixture.h"

#include "core/util/ItemsPool.h"
#include "race/elements/RaceCarImpact.h"
#include "race/elements/RaceElementShield.h"
#include "race/weapon/RaceCarWeapon.h"

namespace gf::test {
namespace {

using Hits = ElementTest;

TEST_F(Hits, AShotFlyingOutOfItsOwnCarHitsTheRivalAheadForItsWholeDamage) {
    FlatRoad();
    auto& shooter = Car(RaceCar::Types::Main, 0, false, 0);
    auto& rival = Rival(30);
    Steps(1);
    // From inside the shooter's hull, through its body and past its front wheel.
    auto& shot = Fire(&shooter, 7, {0, 1.2f}, {60, -0.5f});
    // At 60 units a second the shot covers the 30 units to the rival in about half a second,
    // sinking from 1.2 to about 0.95, so a second is ample.
    Seconds(1);
    ASSERT_EQ(shot.contacts.size(), 1u) << "no contact with its own car's body or wheels";
    ASSERT_TRUE(shot.contacts[0]);
    EXPECT_EQ(shot.contacts[0]->type, RaceElementTargetTypes::Car);
    EXPECT_EQ(shot.contacts[0]->gameObject.Get(), &rival.node()) << "the target is the car root";
    EXPECT_TRUE(shot.contacts[0]->isTrigger);
    EXPECT_TRUE(shot.element->IsDestroying());
    // The shot carries 7 at a full share, so 93 of the rival's 100 points remain. The same 7 is
    // booked as damage on the shooter and not on the car that was hit.
    EXPECT_NEAR(Points(rival), 100 - 7, 1e-3);
    EXPECT_EQ(shooter.ProgressStatistics().damage, 7);
    EXPECT_EQ(rival.ProgressStatistics().damage, 0);
    EXPECT_NEAR(Points(shooter), 100, 1e-3);
}

TEST_F(Hits, TheRoadOfTheOtherBranchIsFlownThroughAndTheOwnRoadStopsTheShot) {
    // This layer goes to Fire as the one to ignore, and the upper road is built with the matching
    // index 1. The shot drops from 12 at 40 units a second, so it crosses height 6 after 0.15
    // seconds and reaches the lower road after 0.3.
    int upper = LayerUtilities::Get().terrainLayers[1];
    Road({{-60, 0}, {200, 0}}, 0, "Lower");
    Road({{-60, 6}, {200, 6}}, 1, "Upper");
    auto& shot = Fire(nullptr, 5, {10, 12}, {0, -40}, false, upper);
    Seconds(1);
    ASSERT_EQ(shot.contacts.size(), 1u);
    ASSERT_TRUE(shot.contacts[0]);
    EXPECT_EQ(shot.contacts[0]->type, RaceElementTargetTypes::Terrain);
    // A road is reported as a contact with no share and no object, so there is nothing to take
    // damage.
    EXPECT_EQ(shot.contacts[0]->damagePercentage, 0);
    EXPECT_FALSE(shot.contacts[0]->gameObject);
    // The tolerance of 1.2 allows for the step in which the contact came and still tells the lower
    // road from the upper one at 6.
    EXPECT_NEAR(shot.element->body->Position().y, 0, 1.2f) << "it ended on the lower road";
}

TEST_F(Hits, ASweepingFlameHitsOnlyTheFirstCarItMeets) {
    FlatRoad();
    auto& first = Rival(20, 1);
    auto& second = Rival(35, 2);
    Steps(1);
    auto& flame = Fire(nullptr, 9, {5, 1}, {50, 0}, true);
    Seconds(1);
    // From x 5 at 50 units a second the flame gets to about 55, past the cars at 20 and 35, so the
    // second car was really crossed.
    EXPECT_GT(flame.rigidbody->Position().x, 40) << "a trigger flies on through both";
    ASSERT_GE(flame.contacts.size(), 1u);
    EXPECT_EQ(flame.contacts[0]->type, RaceElementTargetTypes::Car);
    EXPECT_TRUE(flame.contacts[0]->isTrigger);
    EXPECT_TRUE(flame.colliders->hitted);
    // Later contacts may be reported, even unclassified ones, but none may be a car: the first car
    // has used up the element's hit.
    for (size_t i = 1; i < flame.contacts.size(); ++i)
        if (flame.contacts[i]) EXPECT_NE(flame.contacts[i]->type, RaceElementTargetTypes::Car) << i;
    EXPECT_NEAR(Points(first), 91, 1e-3);
    EXPECT_NEAR(Points(second), 100, 1e-3) << "one hit per element";
}

TEST_F(Hits, ASharesOfADamageCostsItsCeilingInWholePoints) {
    FlatRoad();
    auto& shooter = Car(RaceCar::Types::Main, -40, false, 0);
    auto& rival = Rival(0);
    Steps(1);
    struct Case {
        float share;
        int maxDamage;
        int points;
    };
    // The product is rounded up: 0.3 of 7 is 2.1 and costs 3, 0.5 of 5 is 2.5 and costs 3, and
    // 0.01 of 1 still costs 1. A zero share or zero damage costs nothing.
    for (Case c :
         {Case{0.3f, 7, 3}, Case{0.01f, 1, 1}, Case{1, 7, 7}, Case{0.5f, 5, 3}, Case{0, 40, 0}, Case{0.8f, 0, 0}}) {
        // The shield is refilled so that each case counts from 100. The shooter's damage total
        // keeps growing over the cases, so it is compared with its value before the hit.
        rival.ShieldResetCurrent();
        int before = shooter.ProgressStatistics().damage;
        RaceElementDamage damage;
        damage.Setup(c.maxDamage, &shooter);
        RaceElementTarget target;
        target.type = RaceElementTargetTypes::Car;
        target.gameObject = &rival.node();
        target.damagePercentage = c.share;
        damage.Hit(target);
        EXPECT_NEAR(Points(rival), 100 - c.points, 1e-3) << c.share << " of " << c.maxDamage;
        EXPECT_EQ(shooter.ProgressStatistics().damage - before, c.points) << c.share << " of " << c.maxDamage;
    }
}

TEST_F(Hits, TargetsAreFoundByTagFromTheTouchedObjectUp) {
    // The root carries no tag: a car is known by its tagged body, and the target is that body's
    // parent. A crate carries the tag itself and is its own target.
    Node& car = stage->CreateRoot("CarRoot");
    Node& body = car.CreateChild("Body");
    body.tag = "CarBody";
    Node& part = body.CreateChild("Bumper");
    Node& crate = stage->CreateRoot("Crate");
    crate.tag = "RaceObject";
    Node& plank = crate.CreateChild("Plank");
    Node& road = stage->CreateRoot("Road");
    road.tag = "Terrain";
    Node& shot = stage->CreateRoot("Bullet");
    shot.layer = Layers::NameToLayer("Shoot");
    shot.tag = "Terrain"; // the layer wins
    Node& stone = stage->CreateRoot("Stone");

    auto target = [](Node& n) { return RaceElementColliders::GetTarget(&n, true); };
    ASSERT_TRUE(target(part));
    EXPECT_EQ(target(part)->type, RaceElementTargetTypes::Car);
    EXPECT_EQ(target(part)->gameObject.Get(), &car);
    EXPECT_EQ(target(part)->damagePercentage, 1);
    EXPECT_EQ(target(plank)->type, RaceElementTargetTypes::Object);
    EXPECT_EQ(target(plank)->gameObject.Get(), &crate);
    EXPECT_EQ(target(shot)->type, RaceElementTargetTypes::Shoot);
    EXPECT_EQ(target(road)->type, RaceElementTargetTypes::Terrain);
    EXPECT_TRUE(target(road)->isTrigger);
    EXPECT_FALSE(target(stone)) << "nothing the element knows";
    // The first search includes the node it starts from, the second begins at its parent, so the
    // same tagged body is found by one and not by the other.
    EXPECT_EQ(RaceElementColliders::FindWithTag(&body, "CarBody"), &body);
    EXPECT_EQ(RaceElementColliders::FindParentWithTag(&body, "CarBody"), nullptr);
}

// An object's strength is seconds of its shooter's fire: with shots every 0.2 s, five direct hits break a
// strength of 1 whatever their damage; with no shooter each hit takes its share alone.
TEST_F(Hits, ATrackObjectLosesItsShootersIntervalPerHitAndBreaksOnceOnTheNextFrame) {
    FlatRoad();
    auto& shooter = Car(RaceCar::Types::Main, 0, false, 0);
    ASSERT_TRUE(shooter.weaponScript);
    shooter.weaponScript->settings.intervalBetweenShots = 0.2f;
    Node& crate = stage->CreateRoot("Crate");
    crate.tag = "RaceObject";
    crate.layer = LayerUtilities::Get().raceObjectLayer;
    crate.SetPosition(Vec2(20, 1));
    auto& box = crate.Add<BoxCollider>();
    box.size = {1.5f, 2};
    box.Refresh();
    auto& shield = crate.Add<RaceElementShield>();
    int broken = 0;
    shield.Setup({1, {}}, [&] { ++broken; });
    Steps(1);
    for (int shot = 1; shot <= 4; ++shot) {
        // The first shot carries 50 and the others 1, yet each takes 0.2 from the strength. The
        // crate's near side is about 9 units away, some 0.16 seconds of flight, so each shot lands
        // within its 0.3 seconds.
        Fire(&shooter, shot == 1 ? 50 : 1, {10, 1}, {60, 0});
        Seconds(0.3f);
        ASSERT_EQ(broken, 0) << "hit " << shot;
    }
    // Four hits of 0.2 leave 0.2 of the strength of 1, so the fifth uses it up.
    EXPECT_NEAR(shield.current, 0.2f, 1e-5f);
    Fire(&shooter, 3, {10, 1}, {60, 0});
    Seconds(0.3f);
    EXPECT_EQ(broken, 1) << "the fifth hit";
    EXPECT_NEAR(shield.current, 0, 1e-5f);
    Fire(nullptr, 50, {10, 1}, {60, 0});
    Seconds(0.3f);
    // A broken shield still counts hits: the strength goes from 0 to -1, but the callback is not
    // run a second time.
    EXPECT_NEAR(shield.current, -1, 1e-5f) << "a share of 1 with no shooter";
    EXPECT_EQ(broken, 1) << "once";
    shooter.weaponScript->settings.intervalBetweenShots = 0;
    Fire(&shooter, 50, {10, 1}, {60, 0});
    Seconds(0.3f);
    EXPECT_NEAR(shield.current, -1, 1e-5f) << "an interval of 0 takes nothing";

    auto& other = stage->CreateRoot("Barrel").Add<RaceElementShield>();
    int calls = 0;
    other.Setup({2, {}}, [&] { ++calls; });
    // The hit of 5 is more than the strength of 2, yet the callback waits for the next step, so
    // whoever deals the hit does not see the object break in the middle of its own call.
    other.HitElement(5);
    EXPECT_EQ(calls, 0) << "not within the hit";
    Steps(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Hits, AnInactiveObjectTakesNoHit) {
    Node& crate = stage->CreateRoot("Crate");
    auto& shield = crate.Add<RaceElementShield>();
    shield.Setup({1, {}}, [] {});
    crate.SetActive(false);
    RaceElementDamage damage;
    RaceElementTarget target;
    target.type = RaceElementTargetTypes::Object;
    target.gameObject = &crate;
    target.damagePercentage = 1;
    damage.Hit(target);
    // A full share would have used up the strength of 1 had the hit counted.
    EXPECT_FLOAT_EQ(shield.current, 1);
}

TEST_F(Hits, HitEffectsComeFromTheirPoolAndGoBackWhenTheyHavePlayed) {
    Node& sparks = stage->CreateRoot("Sparks");
    // The pool gets its prefab and size while its node is off, so both are in place when the node
    // is switched on.
    sparks.SetActive(false);
    auto& pool = sparks.Add<ItemsPool>();
    pool.prefab = "elements/impact-car";
    pool.poolSize = 2;
    sparks.SetActive(true);
    Node& shotRoot = stage->CreateRoot("Shot");
    auto& element = shotRoot.Add<RaceElementBody>();
    element.carImpactContainer = &sparks;
    // Three effects are asked of a pool of two. The third request is dropped: no extra item is
    // made and no playing one is taken back.
    for (int i = 0; i < 3; ++i) element.ShowImpact(RaceElementnImpactTypes::Car, {4, 2});
    EXPECT_FALSE(pool.IsAvailable()) << "two out, the third skipped";
    element.ShowImpact(RaceElementnImpactTypes::Terrain, {4, 2}); // no terrain pool: nothing
    int shown = 0;
    for (auto& child : sparks.Children())
        if (child->ActiveSelf()) {
            ++shown;
            EXPECT_NEAR(child->Position().x, 4, 1e-4);
        }
    EXPECT_EQ(shown, 2);
    Seconds(3);
    EXPECT_TRUE(pool.IsAvailable()) << "played out and back";
    // Finished effects stay as inactive children of the pool's node, ready to be used again.
    for (auto& child : sparks.Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(Hits, AnElementGoesBackToItsPoolOrIsDestroyedWithoutOne) {
    Node& loose = stage->CreateRoot("Loose");
    Node& looseBody = loose.CreateChild("Body");
    auto& element = loose.Add<RaceElementBody>();
    element.body = &looseBody;
    // The body is moved away from its root so that Reset has something to undo: a reused element
    // must start with its body back at the root.
    looseBody.localPosition = {3, 4, 0};
    element.Reset();
    EXPECT_EQ(element.status, RaceElementStatus::Active);
    EXPECT_FLOAT_EQ(looseBody.localPosition.x, 0);
    element.DestroyBody();
    EXPECT_TRUE(element.IsDestroying());
    EXPECT_FALSE(looseBody.ActiveSelf());
    // Reset also revives an element whose body was ended: it switches the body on again, as the
    // next use from a pool needs.
    element.Reset();
    EXPECT_TRUE(looseBody.ActiveSelf());
    // Distance is measured from the body, now back at the origin: the root of 9 + 16 is 5.
    EXPECT_FLOAT_EQ(element.GetDistance({3, 4}), 5);
    element.DestroyElement();
    EXPECT_EQ(element.status, RaceElementStatus::Destroyed);
    // The status changes at once, but the node is looked for only after a frame, when its removal
    // has taken effect.
    Frames(1);
    EXPECT_EQ(stage->Find("Loose"), nullptr);
}

} // namespace
} // namespace gf::test

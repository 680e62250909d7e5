// Every skill fired in real physics, its effect worked out by hand from the level formulas.
#include "SkillFixture.h"

#include "core/util/ItemsPool.h"
#include "engine/anim/ParticleSystem.h"
#include "race/car/skill/RaceCarSkillDash.h"
#include "race/car/skill/RaceCarSkillFlip.h"
#include "race/car/skill/RaceCarSkillHack.h"
#include "race/car/skill/RaceCarSkillJump.h"
#include "race/car/skill/RaceCarSkillMine.h"
#include "race/car/skill/RaceCarSkillShoot.h"
#include "race/car/skill/RaceCarSkillsDefense.h"
#include "race/elements/RaceElementBombs.h"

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

// The jump at level 3 hurts with RoundToInt(2 x 5 + 60) = 70 off the ground and RoundToInt(2 x 4 + 40) = 48
// in the air; a level 1 Eleanor has 100 shield points. Each car it touches is hurt once a jump, and the hits
// charge the jumper's skill by 0.002 a point, scaled back for its level.
TEST_F(SkillKinds, TheJumpHurtsEachCarItMeetsOnceByWhereItStarted) {
    struct Case {
        bool ground;
        int damage;
    };
    for (Case c : {Case{true, 70}, Case{false, 48}}) {
        SCOPED_TRACE(c.ground ? "ground" : "air");
        Restart();
        nextIndex = 0;
        FlatRoad();
        Race();
        if (!c.ground) physics->SetGravity({0, 0});
        float y = c.ground ? 1.8f : 40;
        auto& jumper = SkillCar("jump", RaceCar::Types::LocalBot, 0, 3, y);
        auto& near = SkillCar("", RaceCar::Types::LocalBot, 2, 1, y);
        auto& far = SkillCar("", RaceCar::Types::LocalBot, 40, 1, y);
        for (RaceCar* car : {&jumper, &near, &far}) car->MotorSetRunValues(0, 0);
        Seconds(1);
        auto& jump = *jumper.configurations.skill->Get<RaceCarSkillJump>();
        EXPECT_EQ(jump.damageFloor, 70);
        EXPECT_EQ(jump.damageAir, 48);
        Fire(jumper);
        Gauge(jumper).timeToComplete = 0;
        EXPECT_EQ(jump.currentEffect.Get(), (c.ground ? jump.floorEffect : jump.airEffect).Get());
        EXPECT_TRUE(jump.currentEffect->IsEmitting());
        EXPECT_TRUE(jump.boxCollider->ActiveSelf()) << "the field is on for the jump";
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(near.ProgressStatusShield().current, 1 - c.damage / 100.0f);
        EXPECT_EQ(far.ProgressStatusShield().current, 1) << "out of the field";
        EXPECT_EQ(jumper.ProgressStatistics().damage, c.damage);
        // Scaled back by the level 3 gun's damage: D(1) / D(3) of its curve.
        const auto& curve = jumper.WeaponSettings().damage;
        float d1 = float(curve.initial), d3 = float(RoundToInt(2.0f * float(curve.increaseLevel) + d1));
        EXPECT_NEAR(Status(jumper).current, 0.002f * float(c.damage) * d1 / d3, 1e-5f);
        Seconds(1);
        EXPECT_FALSE(jump.isActive);
        EXPECT_FALSE(jump.boxCollider->ActiveSelf()) << "and off when the dash is over";
        EXPECT_FLOAT_EQ(near.ProgressStatusShield().current, 1 - c.damage / 100.0f) << "once a jump";
    }
}

// The jump hops over a car and lands in the camera's view: at levels 1 and 10 the body rises more than a
// car's height above where it stood and not three. (A jump once threw a car some 90 units up, over the
// finish line and out of sight.)
TEST_F(SkillKinds, TheJumpClearsACarAndStaysInView) {
    for (int level : {1, 10}) {
        SCOPED_TRACE(level);
        Restart();
        nextIndex = 0;
        FlatRoad();
        Race();
        auto& jumper = SkillCar("jump", RaceCar::Types::LocalBot, 0, level);
        jumper.MotorSetRunValues(0, 0);
        Seconds(1.5f);
        ASSERT_TRUE(jumper.TerrainIsInGround());
        float ground = Body(jumper).Position().y, apex = ground;
        Fire(jumper);
        Gauge(jumper).timeToComplete = 0;
        for (int step = 0; step < 150; ++step) {
            Steps(1);
            apex = std::max(apex, Body(jumper).Position().y);
        }
        EXPECT_GT(apex - ground, 4.0f);
        EXPECT_LT(apex - ground, 12.0f);
        EXPECT_TRUE(jumper.TerrainIsInGround()) << "down again within 3 s";
    }
}

// The hack at level 3 keeps its field 3 + 2 x 0.05 = 3.1 s and hacks what it meets for 2.5 + 0.1 = 2.6 s; a
// hacked car's skill does not charge.
TEST_F(SkillKinds, TheHackFieldHacksTheCarsItTouchesForItsLevelledTime) {
    FlatRoad();
    Race();
    auto& hacker = SkillCar("hack", RaceCar::Types::LocalBot, 0, 3);
    auto& victim = SkillCar("", RaceCar::Types::LocalBot, 5);
    for (RaceCar* car : {&hacker, &victim}) car->MotorSetRunValues(0, 0);
    victim.SkillStartSkill();
    Seconds(1);
    auto& hack = *hacker.configurations.skill->Get<RaceCarSkillHack>();
    EXPECT_FLOAT_EQ(hack.durantionSeconds, 3.1f);
    EXPECT_FLOAT_EQ(hack.controllerHackTimeSeconds, 2.6f);
    Fire(hacker);
    Steps(3);
    ASSERT_TRUE(victim.HackIsHacked());
    EXPECT_FALSE(hacker.HackIsHacked());
    float frozen = Status(victim).current;
    Seconds(2.4f);
    EXPECT_TRUE(victim.HackIsHacked());
    EXPECT_EQ(Status(victim).current, frozen) << "charging stops while hacked";
    EXPECT_TRUE(hack.isActive);
    Seconds(0.4f);
    EXPECT_FALSE(victim.HackIsHacked()) << "2.6 s after the touch";
    EXPECT_GT(Status(victim).current, frozen) << "and resumes afterwards";
    Seconds(0.4f);
    EXPECT_FALSE(hack.isActive) << "the field is gone after 3.1 s";
    EXPECT_FALSE(hack.boxCollider->ActiveSelf());
}

// The defence at level 3 turns away 0.6 + 2 x 0.02 = 0.64 of every hit for 4 + 2 x 0.1 = 4.2 s: a hit of 50
// costs RoundToInt(0.36 x 50) = 18 of a level 3 Eleanor's 100 + 2 x 12 = 124 points.
TEST_F(SkillKinds, TheDefenceTurnsAwayItsShareOfEveryHitForItsTime) {
    FlatRoad();
    auto& car = SkillCar("defense", RaceCar::Types::LocalBot, 0, 3);
    Seconds(0.5f);
    auto& defense = *car.configurations.skill->Get<RaceCarSkillsDefense>();
    Fire(car);
    EXPECT_FLOAT_EQ(defense.defensePercentage, 0.64f);
    EXPECT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::Resistant);
    car.DamageHitCar(nullptr, 50);
    EXPECT_FLOAT_EQ(car.ProgressStatusShield().current, 1 - 18.0f / 124);
    Seconds(4.1f);
    EXPECT_TRUE(defense.isActive);
    Seconds(0.2f);
    EXPECT_FALSE(defense.isActive);
    EXPECT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::None);
    car.DamageHitCar(nullptr, 50);
    EXPECT_FLOAT_EQ(car.ProgressStatusShield().current, 1 - 68.0f / 124) << "full hits again";
}

// The mine at level 3 carries 45 + 2 x 4 = 53 points: it drops under the car, lies on the road, and the car
// that drives onto it takes up to that; the pool of three empties and a fourth charge is spent for nothing.
TEST_F(SkillKinds, TheMineDropsBehindAndHurtsTheCarThatDrivesOntoIt) {
    FlatRoad();
    Race();
    auto& dropper = SkillCar("mine", RaceCar::Types::LocalBot, 60, 3);
    auto& chaser = SkillCar("", RaceCar::Types::LocalBot, 20);
    dropper.MotorSetRunValues(0, 0);
    chaser.MotorSetRunValues(0, 0);
    Seconds(1);
    auto& mine = *dropper.configurations.skill->Get<RaceCarSkillMine>();
    EXPECT_EQ(mine.damage, 53);
    auto& pool = *mine.poolContainer;
    EXPECT_EQ(pool.node().Parent(), &dropper.node()) << "the pool rides with the car's root";
    float dropAt = Body(dropper).Position().x;
    Fire(dropper);
    Seconds(1);
    auto mines = pool.node().GetAllInChildren<RaceElementMine>();
    ASSERT_EQ(mines.size(), 1u) << "one mine out";
    EXPECT_TRUE(mines[0]->terrainCollided) << "it has landed";
    EXPECT_NEAR(mines[0]->body->Position().x, dropAt, 0.5f);
    auto& objects = RaceGame::race->raceObjects;
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](auto& o) { return o.Get() == &mines[0]->node(); }))
        << "mines are race objects";
    // The dropper moves off; the chaser drives onto the mine.
    Body(dropper).Teleport(Body(dropper).Position() + Vec2(60, 0));
    chaser.MotorSetRunValues(254, 70);
    for (int i = 0; i < 400 && Status(chaser).current == 0 && chaser.ProgressStatusShield().current == 1; ++i) Steps(1);
    float lost = (1 - chaser.ProgressStatusShield().current) * 100;
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, 53);
    EXPECT_EQ(dropper.ProgressStatistics().damage, RoundToInt(lost)) << "the dropper's doing";

    for (int i = 0; i < 3; ++i) Fire(dropper);
    EXPECT_FALSE(pool.IsAvailable()) << "three mines out";
    Fire(dropper);
    EXPECT_FALSE(Status(dropper).actived) << "an empty pool still spends the charge";
    EXPECT_EQ(Status(dropper).current, 0);
}

// The homing missile at level 3 carries 40 + 2 x 4 = 48 points and finds the car ahead.
TEST_F(SkillKinds, TheHomingMissileFindsTheCarAheadAndHitsIt) {
    FlatRoad();
    Race();
    auto& shooter = SkillCar("shoot", RaceCar::Types::LocalBot, 0, 3);
    auto& target = SkillCar("", RaceCar::Types::LocalBot, 25);
    shooter.MotorSetRunValues(0, 0);
    target.MotorSetRunValues(0, 0);
    Seconds(1);
    auto& shoot = *shooter.configurations.skill->Get<RaceCarSkillShoot>();
    EXPECT_EQ(shoot.damage, 48);
    Fire(shooter);
    auto missiles = shoot.poolContainer->node().GetAllInChildren<RaceElementMissileHoming>();
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->target.Get(), target.Car());
    Seconds(3);
    float lost = (1 - target.ProgressStatusShield().current) * 100;
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, 48);
    EXPECT_EQ(shooter.ProgressStatistics().damage, RoundToInt(lost));
}

// Facing backwards (between 90 and 270 degrees) the missile looks behind in world x and at most 20 ahead;
// facing forwards, ahead and at most 20 behind. The nearest that qualifies wins.
TEST_F(SkillKinds, TheMissilesTargetIsTheNearestOnTheSideTheCarFaces) {
    FlatRoad();
    Race();
    physics->SetGravity({0, 0});
    auto& shooter = SkillCar("shoot", RaceCar::Types::LocalBot, 100, 1, 30);
    auto& behind = SkillCar("", RaceCar::Types::LocalBot, 75, 1, 30);
    auto& ahead = SkillCar("", RaceCar::Types::LocalBot, 130, 1, 30);
    Steps(2);
    struct Case {
        float rotation, behindAt, aheadAt;
        RaceCar* picked;
    };
    // The shooter stands at 100.
    for (Case c : {Case{0, 75, 140, &ahead}, Case{0, 85, 130, &behind}, Case{0, 85, 110, &ahead},
                   Case{180, 75, 118, &ahead}, Case{180, 75, 121, &behind}, Case{100, 70, 115, &ahead},
                   Case{300, 75, 150, &ahead}, Case{300, 81, 150, &behind}}) {
        SCOPED_TRACE(testing::Message() << c.rotation << " with the others at " << c.behindAt << " and " << c.aheadAt);
        Body(shooter).Teleport({100, 30}, c.rotation);
        Body(behind).Teleport({c.behindAt, 30});
        Body(ahead).Teleport({c.aheadAt, 30});
        Steps(1);
        EXPECT_EQ(RaceCarSkillShoot::GetTarget(shooter, 20), c.picked->Car());
    }
}

} // namespace
} // namespace gf::test

// Every gun fired in real physics at a car parked ahead, with the damage worked out from the formulas: a
// direct hit costs the shot's damage, a blast CeilToInt(share x damage) with the share falling from 1 at
// L x R to 0 at R, and a beam one shot's damage per shot that finds the car.
#include "race/control/RaceCarBotController.h"
#include "race/elements/RaceElementBombs.h"
#include "race/weapon/RaceCarWeaponRotate.h"
#include "race/weapon/WeaponFixture.h"

#include <cmath>

namespace gf::test {
namespace {

struct WeaponHits : WeaponTest {
    /// Points the target has lost.
    static int Lost(RaceCar& target) {
        auto& shield = target.ProgressStatusShield();
        return RoundToInt((1 - shield.current) * float(shield.max));
    }
    /// The request that points the gun's first barrel at the target's body.
    static GameControllerShootCurrent AimAt(RaceCar& shooter, RaceCar& target) {
        Vec2 from = Vec2(shooter.WeaponFires().front().aim->Position());
        Vec2 d = Vec2(target.Car()->Position()) - from;
        GameControllerShootCurrent aim;
        aim.shootType = ControllerShootTypes::Slider;
        aim.shootAngle = std::atan2(d.y, d.x) * 57.29578f - shooter.WeaponSettings().baseAngle;
        return aim;
    }
    /// Shots the gauge has paid for since it was full.
    static int ShotsPaid(RaceCar& car) {
        auto& ammo = car.ProgressStatusAmmunition();
        return RoundToInt((1 - ammo.current) * float(ammo.max));
    }
    /// Where every blast of the car's bombs went off, recorded as they explode.
    std::vector<Vec2> Blasts(RaceCar& car) {
        std::vector<Vec2> at;
        for (auto* bomb : car.node().GetAllInChildren<RaceElementProjectileBomb>(true))
            if (bomb->explosionScript && bomb->explosionScript->exploding)
                at.push_back(Vec2(bomb->explosionScript->explosionObject->Position()));
        return at;
    }
};

TEST_F(WeaponHits, EveryGunHurtsACarAheadByItsFormula) {
    FlatRoad(4000);
    struct Case {
        Weapon weapon;
        float distance;
    };
    float x = 0;
    for (auto [weapon, distance] :
         {Case{Weapon::GatlingGun, 14}, Case{Weapon::MiniGun, 14}, Case{Weapon::DoubleCannon, 14},
          Case{Weapon::GrenadeLauncher, 12}, Case{Weapon::Shotgun, 9}, Case{Weapon::MissileLauncher, 14},
          Case{Weapon::Bazooka, 14}, Case{Weapon::EMP, 14}, Case{Weapon::LaserWeapon, 12},
          Case{Weapon::Flamethrower, 7}}) {
        SCOPED_TRACE(int(weapon));
        // Each pair on its own stretch of road, in the same two grid slots.
        x += 150;
        auto& shooter = Armed(weapon, RaceCar::Types::Main, x, 0, false);
        auto& target = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, x + distance, 1, false);
        shooter.EnemiesSetup();
        Arm(shooter);
        Seconds(2); // past the target's immortality
        ASSERT_EQ(Lost(target), 0);
        auto& gun = Gun(shooter);
        const int damage = gun.damage;
        ASSERT_EQ(damage, gun.Settings().damage.initial) << "level 1 and no points: the curve's start";
        auto aim = AimAt(shooter, target);
        auto& controller = *shooter.controllerScript;
        // Hold the trigger (and the aim) until a shot is paid for, then let go.
        int frames = 0;
        controller.ShootController(aim, false); // released first, as a player's trigger is
        aim.shootActive = true;
        std::vector<Vec2> blasts;
        bool onRelease = gun.Settings().engineType == RaceCarWeaponEngineTypes::Precision;
        while (frames < 200 && ShotsPaid(shooter) == 0 && !(onRelease && frames >= 20)) {
            controller.ShootController(aim, false);
            shooter.WeaponSetRotate(aim);
            Steps(1);
            ++frames;
        }
        bool beam = gun.type == RaceElementTypes::Emission;
        // A beam hurts at the shots after it has found the car: keep the trigger for a second.
        bool burnt = false;
        for (int i = 0; beam && i < 50; ++i) {
            controller.ShootController(aim, false);
            shooter.WeaponSetRotate(aim);
            Steps(1);
            burnt = burnt || target.BurnIsBurning();
        }
        aim.shootActive = false;
        int paid = ShotsPaid(shooter);
        for (int i = 0; i < 150; ++i) {
            controller.ShootController(aim, false);
            if (i == 1) paid = std::max(paid, ShotsPaid(shooter)); // a release shot has been paid for
            shooter.WeaponSetRotate(aim);
            for (Vec2 b : Blasts(shooter))
                if (std::find(blasts.begin(), blasts.end(), b) == blasts.end()) blasts.push_back(b);
            Steps(1);
        }
        ASSERT_GT(paid, 0) << "never fired";
        int lost = Lost(target);
        int expected = 0;
        switch (weapon) {
        case Weapon::GatlingGun:
        case Weapon::MiniGun:
        case Weapon::DoubleCannon:
            expected = damage; // one round, a direct hit
            break;
        case Weapon::LaserWeapon:
            EXPECT_FALSE(burnt) << "only a flame sets a car alight";
            // Whole shots only: one shot's damage for each shot after the beam reached the car.
            EXPECT_EQ(lost % damage, 0) << lost;
            EXPECT_GE(lost, damage * (paid - 3));
            EXPECT_LE(lost, damage * paid);
            expected = lost;
            break;
        case Weapon::Flamethrower:
            // The shots' hits, and the fire it lit on the car.
            EXPECT_TRUE(burnt);
            EXPECT_GE(lost, damage * (paid - 1));
            expected = lost;
            break;
        default: {
            // Blasts: each costs CeilToInt(share x damage), the share by the blast's distance to the body.
            ASSERT_FALSE(blasts.empty());
            auto& props = Pool(shooter)->node().Children().front()->Get<RaceElementProjectileBomb>()->explosionProps;
            float r = props.radius, l = props.lossDamagePercentageDistance;
            for (Vec2 b : blasts) {
                float d = glm::length(Vec2(target.Car()->Position()) - b);
                float share = d <= l * r ? 1 : d >= r ? 0 : 1 - (d - l * r) / (r - l * r);
                expected += CeilToInt(share * float(damage));
            }
            EXPECT_GT(expected, 0);
            break;
        }
        }
        EXPECT_EQ(lost, expected) << "paid " << paid << ", " << blasts.size() << " blasts";
        // The shooter's statistics count the raw damage of its hits.
        EXPECT_GE(shooter.ProgressStatistics().damage, expected);
        EXPECT_EQ(Lost(shooter), 0) << "a gun never hurts its own car";
        Seconds(4);
        EXPECT_TRUE(PoolsFull(shooter)) << "every shot and hit effect back in its pool: " << PoolsReport(shooter);
        Behaviour::Destroy(shooter.node());
        Behaviour::Destroy(target.node());
        Frames(1);
    }
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

struct FastShots : WeaponHits {
    /// One round of the car's gun launched now from its first barrel, aimed at `at`.
    void FireAt(RaceCar& shooter, Vec2 at) {
        auto aim = AimAt(shooter, shooter);
        Vec2 from = Vec2(shooter.WeaponFires().front().fireOut->Position());
        aim.shootAngle = std::atan2(at.y - from.y, at.x - from.x) * 57.29578f;
        aim.shootActive = true;
        aim.shootType = ControllerShootTypes::Analogic;
        shooter.WeaponSetRotate(aim);
        shooter.WeaponControllerOut(true);
        shooter.WeaponSetShot(true);
    }
};

TEST_F(FastShots, TheFastestRoundHitsACarComingAtTurboSpeedEveryTime) {
    FlatRoad(4000);
    // The minigun's round is the fastest shot; Eleanor's turbo tops out near 51 units a second. The
    // player's minigun aims itself at the car.
    auto& shooter = Armed(Weapon::MiniGun, RaceCar::Types::Main, 0, 0, false, 1);
    auto& target = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 60, 1, false);
    shooter.EnemiesSetup();
    Arm(shooter);
    Watch(shooter);
    Seconds(2);
    auto& body = Body(target);
    int hits = 0;
    for (int trial = 0; trial < 100; ++trial) {
        // A different phase of the physics step every time.
        body.Teleport(Vec2(shooter.Car()->Position().x + 40 + float(trial % 10) * 0.37f, 1.9f), 0);
        body.SetVelocity({-51, 0});
        int before = shooter.ProgressStatistics().damage;
        Steps(1); // the aim follows the car
        FireAt(shooter, Vec2(body.Position()));
        bool hit = false;
        int launched = Launched(shooter);
        for (int i = 0; i < 40 && !hit; ++i) {
            body.SetVelocity({-51, 0});
            Run(1);
            // One round: let go once it has left.
            if (Launched(shooter) > launched) shooter.WeaponSetShot(false);
            hit = shooter.ProgressStatistics().damage > before;
        }
        shooter.WeaponSetShot(false);
        EXPECT_EQ(Launched(shooter), launched + 1) << "trial " << trial;
        hits += hit ? 1 : 0;
        // Every round comes back before the next.
        Steps(40);
        shooter.ProgressStatusAmmunition().current = 1;
        target.ShieldResetCurrent();
    }
    EXPECT_EQ(hits, 100);
}

TEST_F(FastShots, ShotsPassTheRoadTheShooterIsNotOnAndStopAtItsOwn) {
    FlatRoad(4000);
    auto& shooter = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 0, false);
    auto& target = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 30, 1, false);
    Arm(shooter);
    Seconds(2);
    ASSERT_EQ(RaceCarTerrain::GetDisableTerrainLayer(shooter), LayerUtilities::Get().terrainLayers[1])
        << "the cars ride road 0 only";
    float wallX = 15;
    auto shootThrough = [&](int terrain) {
        Node& wall = Road({{wallX, -2}, {wallX + 0.01f, 12}}, terrain, "Wall" + std::to_string(terrain));
        int before = shooter.ProgressStatistics().damage;
        auto& gun = Gun(shooter);
        auto aim = AimAt(shooter, target);
        aim.shootActive = true;
        gun.SetRotate(aim);
        shooter.WeaponSetShot(true);
        for (int i = 0; i < 60; ++i) {
            gun.SetRotate(aim);
            Steps(1);
            if (shooter.ProgressStatistics().damage > before) break;
        }
        shooter.WeaponSetShot(false);
        Steps(60);
        Behaviour::Destroy(wall);
        Frames(1);
        return shooter.ProgressStatistics().damage > before;
    };
    EXPECT_TRUE(shootThrough(1)) << "the other road does not stop a shot";
    EXPECT_FALSE(shootThrough(0)) << "the shooter's own road does";
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

TEST_F(WeaponHits, ABotTurnsItsGunOntoTheCarAheadAndShootsItAgainAndAgain) {
    FlatRoad(4000);
    // Bots of each engine behind a parked car a little higher than they are.
    float x = 0;
    for (Weapon weapon : {Weapon::DoubleCannon, Weapon::GatlingGun, Weapon::MissileLauncher}) {
        SCOPED_TRACE(int(weapon));
        x += 200;
        auto& bot = Armed(weapon, RaceCar::Types::LocalBot, x, 0, false);
        auto& target = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, x + 16, 1, false);
        Steps(1);
        Body(target).Teleport(Body(target).Position() + Vec2(0, 2));
        Arm(bot);
        Watch(bot);
        bot.EnemiesSetup();
        bot.ControllerActive(true);
        Run(250);
        EXPECT_GE(Launched(bot), 3);
        EXPECT_GT(Lost(target), 2 * Gun(bot).damage) << "hit more than twice";
        // It aims up at the car, not at the rest angle.
        EXPECT_GT(dynamic_cast<RaceCarBotController&>(*bot.controllerScript).weapon->controller.shootAngle, 2);
        bot.ControllerActive(false);
        EXPECT_EQ(bot.WeaponGetStatus(), RaceCarWeaponStatus::None) << "switched off, it lets go";
        launched.erase(&bot); // no longer watched once it is gone
        Behaviour::Destroy(bot.node());
        Behaviour::Destroy(target.node());
        Frames(1);
    }
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

TEST_F(WeaponHits, AHackedBotLetsGoOfTheTriggerAndItsBarrelsSinkBackToRest) {
    FlatRoad(1000);
    auto& bot = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 200, 0, false);
    auto& target = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 216, 1, false);
    Steps(1);
    Body(target).Teleport(Body(target).Position() + Vec2(0, 2));
    Arm(bot);
    bot.EnemiesSetup();
    bot.ControllerActive(true);
    Run(120);
    ASSERT_GT(Gun(bot).rotateScript->lastAngle, 2) << "aiming up at the car";
    bot.HackActive(3);
    Run(1);
    EXPECT_EQ(bot.WeaponGetStatus(), RaceCarWeaponStatus::None);
    Run(120);
    EXPECT_TRUE(bot.HackIsHacked());
    EXPECT_EQ(Gun(bot).rotateScript->lastAngle, 0) << "a driver switched off holds no aim";
}

} // namespace
} // namespace gf::test

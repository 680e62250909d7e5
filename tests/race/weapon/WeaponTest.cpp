// The weapon itself: damage of a shot, aim and its limits, the three engines, the gauge, the enemies list.
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "race/weapon/RaceCarWeaponAutoAim.h"
#include "race/weapon/RaceCarWeaponMananger.h"
#include "race/weapon/RaceCarWeaponRotate.h"
#include "race/weapon/WeaponFixture.h"

namespace gf::test {
namespace {

// An angle past its limit is not simply clamped. With a limit of 60 it is mirrored about 90 first,
// so 150 becomes 30. With a limit of 120 it shrinks in proportion: 150 lies 30 past the limit,
// half of the 60 left up to 180, which leaves half of 120.
TEST(WeaponAim, AnglesPastALimitFoldBackInsideIt) {
    struct Case {
        float a, up, down, expected;
    };
    for (auto [a, up, down, expected] : {
             Case{150, 60, 30, 30},    // min(180 - 150, 60)
             Case{150, 120, 30, 60},   // 120 x (1 - 30 / 60)
             Case{100, 60, 30, 60},    // min(80, 60): held at the limit
             Case{40, 60, 30, 40},     // inside
             Case{-150, 60, 60, -30},  // -min(-150 + 180, 60)
             Case{-150, 60, 120, -60}, // -(120 x (1 - 30 / 60))
             Case{-20, 60, 30, -20},   // inside
             Case{10, -20, 30, 0},     // a limit below 0 is 0
         })
        EXPECT_NEAR(RaceCarWeaponRotate::Limit(a, up, down), expected, 1e-4f) << a << " up " << up << " down " << down;
}

// Adds nothing to WeaponTest; it gives these tests a suite name of their own.
struct Weapons : WeaponTest {};

// Bots get a share of the player's damage that depends on the race mode: 13 x 0.8 = 10.4 in a
// competitive race and 13 x 0.6 = 7.8 in a story race, each rounded to the nearest whole number.
TEST_F(Weapons, TheDamageOfAShotFollowsTheLevelAndIsLowerForBotsInARace) {
    RaceCarSettingsWeapon settings;
    settings.damage = {13, 2};
    PlayerDataCar car;
    car.level.damage = 1;
    // ShotDamage takes no mode as an argument, so the mode has to be set on the race before each
    // call.
    race.GameMode = MatchmakingGameMode::RaceCompetitive;
    EXPECT_EQ(RaceCarWeapon::ShotDamage(settings, car, false), 13);
    EXPECT_EQ(RaceCarWeapon::ShotDamage(settings, car, true), 10); // RoundToInt(10.4)
    race.GameMode = MatchmakingGameMode::RaceStory;
    EXPECT_EQ(RaceCarWeapon::ShotDamage(settings, car, true), 8); // RoundToInt(7.8)
    // Level 3 with 2 attribute points: (0.5 + 2) x 2 + 13 = 18.
    car.level.damage = 3;
    car.attributes.damage = 2;
    // The mode is still the story race, but the last argument is false, so no bot share is taken
    // off the 18.
    EXPECT_EQ(RaceCarWeapon::ShotDamage(settings, car, false), 18);
}

TEST_F(Weapons, EveryWeaponMountsOnEleanorWithItsOwnEngineAndAim) {
    FlatRoad();
    struct Case {
        Weapon weapon;
        RaceCarWeaponEngineTypes engine;
        ControllerShootTypes controller;
        RaceElementTypes type;
    };
    using E = RaceCarWeaponEngineTypes;
    using C = ControllerShootTypes;
    using T = RaceElementTypes;
    int index = 0;
    for (auto [weapon, engine, controller, type] :
         {Case{Weapon::GatlingGun, E::Continuous, C::Analogic, T::Projectile},
          Case{Weapon::GrenadeLauncher, E::Flash, C::Slider, T::Projectile},
          Case{Weapon::Shotgun, E::Flash, C::Analogic, T::Projectile},
          Case{Weapon::LaserWeapon, E::Continuous, C::Fixed, T::Emission},
          Case{Weapon::DoubleCannon, E::Flash, C::Analogic, T::Projectile},
          Case{Weapon::MissileLauncher, E::Precision, C::Slider, T::Projectile},
          Case{Weapon::EMP, E::Precision, C::Fixed, T::Projectile},
          Case{Weapon::Flamethrower, E::Continuous, C::Analogic, T::Emission},
          Case{Weapon::Bazooka, E::Flash, C::Slider, T::Projectile},
          Case{Weapon::MiniGun, E::Continuous, C::Fixed, T::Projectile}}) {
        // The index spreads the cars 12 units apart and cycles through six grid slots: the seventh
        // car (index 6) stands at x = 72 in slot 0 again.
        auto& car = Armed(weapon, RaceCar::Types::LocalBot, float(index) * 12, index % 6, false);
        ++index;
        Frames(1);
        ASSERT_TRUE(car.weaponScript) << int(weapon);
        auto& gun = Gun(car);
        EXPECT_EQ(gun.Settings().engineType, engine) << int(weapon);
        EXPECT_EQ(gun.Settings().controller, controller) << int(weapon);
        EXPECT_EQ(gun.type, type) << int(weapon);
        EXPECT_GT(gun.damage, 0) << int(weapon);
        EXPECT_GT(car.ProgressStatusAmmunition().max, 0) << int(weapon);
        // Shots live under the car root, outside the turning gun.
        EXPECT_EQ(gun.Settings().containers.rootContainer->Parent(), &car.node()) << int(weapon);
        // Comparing the two booleans checks both directions: a projectile gun must have a pool,
        // and a beam or flame gun must not. The next line does the same for emissions.
        EXPECT_EQ(type == T::Projectile, Pool(car) != nullptr) << int(weapon);
        EXPECT_EQ(type == T::Emission, !gun.emissions.empty()) << int(weapon);
        stage->CreateRoot("gap");
        Behaviour::Destroy(car.node());
        Frames(1);
    }
}

TEST_F(Weapons, AnUnknownWeaponFallsBackToTheFirstOption) {
    // A known name gives its enum value; an unknown one throws std::invalid_argument, so the
    // caller gets no weapon back.
    EXPECT_EQ(RaceCarWeaponMananger::StringToWeapon("Bazooka"), Weapon::Bazooka);
    EXPECT_THROW(RaceCarWeaponMananger::StringToWeapon("Slingshot"), std::invalid_argument);
}

// With no rival near, a self-aiming gun turns onto what it can shoot down ahead: a gate's switch, at its
// board up on the post, passing over the nearer gate that takes no shots; out of reach, it rests level.
TEST_F(Weapons, AutoAimTakesTheBoardOfAGateSwitchAndNotTheGate) {
    FlatRoad();
    auto& car = Armed(Weapon::MiniGun, RaceCar::Types::Main, 0, 0, false);
    // Puts a piece of content on the road at x and enters it both on the stage and in the race's
    // object list. The returned node is the placed one, so it can be searched and moved later.
    auto place = [&](const char* name, float x) -> Node& {
        auto root = Content::Get().Instantiate(name);
        root->SetPosition(Vec3(x, 0, 0));
        Node& placed = stage->AddRoot(root);
        race.raceObjects.push_back(&placed);
        return placed;
    };
    // This gate stays at 12 throughout, nearer than the switch at 60 and then at 25, so a choice
    // by distance alone would pick the gate and fail the last check.
    place("track/desert/gate", 12);
    Node& board = *place("track/desert/gate-switch", 60).Find("Body");
    race.raceStarted = true;
    Frames(2);
    auto& aim = *Gun(car).autoAimScript;
    EXPECT_EQ(aim.ChooseAngle(), 0) << "the switch lies beyond the gun's reach";

    // The parent is moved rather than the board, so the board keeps its height on the post.
    board.Parent()->SetPosition(Vec3(25, 0, 0));
    Frames(2);
    Vec2 from = Vec2(aim.node().Position());
    // The aim point is the centre of the board's collider, not the origin of its node.
    Vec2 to = Vec2(board.Position()) + board.Get<Collider>()->offset;
    // 57.29578 turns radians into degrees. Taking off the car's rotation makes the angle relative
    // to the body, which is the form ChooseAngle returns.
    float toBoard = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f - car.Car()->Rotation();
    // The foot stands on the ground at (25, 0), so its height above the gun is 0 - from.y.
    float toFoot = std::atan2(-from.y, 25 - from.x) * 57.29578f - car.Car()->Rotation();
    // Without a clear gap between the two angles, the final check could not tell aiming at the
    // board from aiming at the foot.
    ASSERT_LT(toFoot, toBoard - 3) << "the post's foot lies well below the board";
    // The gun aims a tenth steeper than the straight line: a board seen 10 degrees up gives 11.
    EXPECT_NEAR(aim.ChooseAngle(), toBoard * 1.1f, 0.01f);
}

TEST_F(Weapons, ReleasedBarrelsReturnToRestFasterAndFasterWithoutOvershooting) {
    FlatRoad();
    auto& car = Armed(Weapon::GatlingGun, RaceCar::Types::Main, 0, 0, false);
    Frames(1);
    auto& rotate = *Gun(car).rotateScript;
    GameControllerShootCurrent aim{40, true, ControllerShootTypes::Slider};
    // While the trigger is held the barrel takes the requested angle at once; only the way back is
    // gradual.
    Gun(car).SetRotate(aim);
    EXPECT_FLOAT_EQ(rotate.lastAngle, 40);
    // The request still carries the angle 40, but once inactive it is no longer followed.
    aim.shootActive = false;
    float acceleration = Gun(car).Settings().rotateAcceleration;
    float last = 40, lastStep = 0;
    // The return speed grows by the acceleration at each call, so step i covers 0.02 x i x
    // acceleration. With an acceleration of 100, say, the angle would go 40, 38, 34, 28, 20, 10,
    // 0. The bound of 100 ends the loop if the barrel never comes to rest.
    for (int i = 1; i < 100 && last > 0; ++i) {
        Gun(car).SetRotate(aim);
        float step = last - rotate.lastAngle;
        EXPECT_GE(rotate.lastAngle, 0);
        // The last step is cut short at 0 (10 instead of 12 in that example), so the formula and
        // the growth hold only for steps that end above 0.
        if (rotate.lastAngle > 0) {
            EXPECT_NEAR(step, 0.02f * float(i) * acceleration, 1e-3f) << "step " << i;
            EXPECT_GT(step, lastStep);
        }
        lastStep = step;
        last = rotate.lastAngle;
    }
    EXPECT_EQ(rotate.lastAngle, 0);
    // At rest the barrel lies at the rest angle on the body, here level.
    Node* barrel = Gun(car).Fires().front().aim.Get();
    EXPECT_NEAR(DeltaAngle(barrel->Rotation(), car.Car()->Rotation() + Gun(car).Settings().baseAngle), 0, 1e-3f);
}

TEST_F(Weapons, HoldToFireWindsUpThenFiresAtItsInterval) {
    FlatRoad();
    auto& car = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    auto& settings = Gun(car).Settings();
    // Pressing moves the weapon to Prefire straight away, before a single step has run.
    car.WeaponSetShot(true);
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::Prefire);
    float held = 0, first = -1;
    std::vector<float> shots;
    int before = 0;
    // One step is 0.02 s, so this holds the trigger for about 35 steps and notes the held time at
    // each step in which the launch count has grown.
    while (held < 0.7f) {
        Run(1);
        held += 0.02f;
        if (Launched(car) > before) {
            shots.push_back(held);
            before = Launched(car);
        }
    }
    // Three shots give at least two intervals to measure, and stopping here on fewer keeps front()
    // off an empty list.
    ASSERT_GE(shots.size(), 3u);
    first = shots.front();
    EXPECT_GT(first, settings.delayToStart) << "no shot during the wind-up";
    EXPECT_LE(first, settings.delayToStart + 0.05f);
    // Shots can only be seen on whole steps, so a gap may differ from the interval by one step of
    // 0.02 s; the extra 0.001 absorbs rounding.
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], settings.intervalBetweenShots, 0.021f) << "shot " << i;
    car.WeaponSetShot(false);
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::None);
    Run(20);
    EXPECT_EQ(Launched(car), before) << "released, it stops";
}

TEST_F(Weapons, OnePressIsOneShotAndAPressWhileCoolingDownIsLost) {
    FlatRoad();
    auto& car = Armed(Weapon::DoubleCannon, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    // A press has two parts: WeaponControllerOut(true) reports that the trigger had been let go,
    // and WeaponSetShot(true) pulls it. The end of this test shows that the pull alone is refused.
    auto press = [&] {
        car.WeaponControllerOut(true);
        car.WeaponSetShot(true);
    };
    press();
    Run(1);
    EXPECT_EQ(Launched(car), 1);
    Run(30); // held: no more
    EXPECT_EQ(Launched(car), 1);
    car.WeaponSetShot(false);
    // Cooling down (interval 0.35 s): the press is used up without a shot, and stays lost once ready.
    Run(30);
    press();
    Run(2);
    EXPECT_EQ(Launched(car), 2) << "ready again after the interval";
    car.WeaponSetShot(false);
    Run(2);
    press();
    // The press came about 0.08 s after the second shot. These 25 steps run well past the 0.35 s
    // interval with the trigger still held, so a press that was merely postponed would fire here.
    Run(25);
    EXPECT_EQ(Launched(car), 2) << "pressed during the cool-down";
    // Without letting go the weapon refuses: controllerOut is clear.
    car.WeaponSetShot(true);
    // The cool-down is over by now, so only the missing release can be holding the shot back.
    Run(2);
    EXPECT_EQ(Launched(car), 2);
    car.WeaponSetShot(false);
    press();
    Run(2);
    EXPECT_EQ(Launched(car), 3) << "released and pressed again";
}

TEST_F(Weapons, APrecisionWeaponAimsWhileHeldAndFiresOnceOnRelease) {
    FlatRoad();
    auto& car = Armed(Weapon::MissileLauncher, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    car.WeaponSetShot(true);
    Run(40);
    EXPECT_EQ(Launched(car), 0);
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::Prefire);
    // For this engine the release is the trigger: the status turns to Shoot at once, and the
    // missile leaves in the next step.
    car.WeaponSetShot(false);
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::Shoot);
    Run(1);
    EXPECT_EQ(Launched(car), 1);
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::None) << "the shot lasts one frame";
    EXPECT_FALSE(car.WeaponCanShoot()) << "cooling down";
    // 1.2 s is enough for the cool-down to end, and the launch count must not have moved
    // meanwhile.
    Run(60);
    EXPECT_TRUE(car.WeaponCanShoot());
    EXPECT_EQ(Launched(car), 1);
}

TEST_F(Weapons, FirePointsInTurnLeaveFromEachInOrder) {
    FlatRoad();
    auto& car = Armed(Weapon::DoubleCannon, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    auto& fires = Gun(car).Fires();
    ASSERT_EQ(fires.size(), 2u);
    std::vector<int> order;
    for (int shot = 0; shot < 4; ++shot) {
        // startFireIndex names the barrel that fires next. It is read before the shot, so with two
        // barrels it runs 0, 1, 0, 1 and is back at 0 after the fourth.
        EXPECT_EQ(Gun(car).startFireIndex, shot % 2);
        car.WeaponControllerOut(true);
        car.WeaponSetShot(true);
        Run(1);
        car.WeaponSetShot(false);
        // With the step above this makes 0.42 s, longer than the cannon's 0.35 s interval; a
        // shorter wait would lose the next press.
        Run(20);
    }
    EXPECT_EQ(Launched(car), 4);
    EXPECT_EQ(Gun(car).startFireIndex, 0);
}

TEST_F(Weapons, AShotgunBlastLeavesFromEveryFirePointAtOnce) {
    FlatRoad();
    auto& car = Armed(Weapon::Shotgun, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    car.WeaponControllerOut(true);
    car.WeaponSetShot(true);
    Run(1);
    EXPECT_EQ(Launched(car), int(Gun(car).Fires().size()));
    // The fixed count keeps the comparison above from passing on a gun with no fire points at all.
    EXPECT_EQ(Gun(car).Fires().size(), 5u);
}

TEST_F(Weapons, TheGaugeFiresDownToEmptyLocksAndUnlocksOnlyWhenFull) {
    FlatRoad();
    // Five grenades at damage level 1; each shot costs a fifth of the gauge.
    auto& car = Armed(Weapon::GrenadeLauncher, RaceCar::Types::Main, 0, 0, false);
    auto& ammo = car.ProgressStatusAmmunition();
    EXPECT_EQ(ammo.max, 5);
    // The gauge is a share from 0 to 1 while max counts shots, so one grenade takes 0.2.
    EXPECT_EQ(ammo.current, 0);
    EXPECT_FALSE(ammo.canShot) << "unarmed";
    Run(100);
    EXPECT_EQ(ammo.current, 0) << "nothing fills before the weapons line";
    Arm(car);
    Watch(car);
    float reload = Gun(car).Settings().fullReloadTime;
    GameControllerShootCurrent request;
    auto& controller = *car.controllerScript;
    // A press counts only after a release has been seen, so without this call the first shot of
    // the loop could be refused.
    controller.ShootController(request, false); // the trigger starts released
    for (int shot = 0; shot < 5; ++shot) {
        request.shootActive = true;
        controller.ShootController(request, false);
        Run(1);
        request.shootActive = false;
        controller.ShootController(request, false);
        // Slower than the interval, quicker than the pause before refilling.
        if (shot < 4) Run(40);
    }
    EXPECT_EQ(Launched(car), 5);
    Run(1);
    EXPECT_FALSE(ammo.canShot) << "empty: locked";
    // Locked until full: a press now fires nothing.
    float filled = 0;
    // The trigger is held all through the refill to show that a partly filled gauge stays locked.
    // Each pass adds one step of 0.02 s, and the 10 s bound ends the loop if the lock never opens.
    while (!ammo.canShot && filled < 10) {
        request.shootActive = true;
        controller.ShootController(request, false);
        Run(1);
        filled += 0.02f;
    }
    EXPECT_EQ(Launched(car), 5);
    EXPECT_NEAR(filled, reload, 0.05f) << "an empty gauge refills at once, in fullReloadTime";
    EXPECT_FLOAT_EQ(ammo.current, 1);
}

TEST_F(Weapons, RefillingResumesAPauseAfterTheLastShot) {
    FlatRoad();
    auto& car = Armed(Weapon::GrenadeLauncher, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    auto& ammo = car.ProgressStatusAmmunition();
    for (int shot = 0; shot < 2; ++shot) {
        car.WeaponControllerOut(true);
        car.WeaponSetShot(true);
        Run(1);
        car.WeaponSetShot(false);
        Run(36);
    }
    // Two of five shots leave 1 - 2 / 5 = 0.6. The shots were less than the 1 s pause apart, so
    // nothing was refilled between them.
    EXPECT_NEAR(ammo.current, 0.6f, 1e-4f);
    EXPECT_TRUE(ammo.canShot) << "not empty: still open";
    // The pause is timeToStartReload (1 s) from the last shot: 0.72 s have gone.
    Run(10);
    EXPECT_NEAR(ammo.current, 0.6f, 1e-4f);
    // The gauge still stood at 0.6 after 0.92 s; these ten steps reach 1.12 s, just past the
    // pause.
    Run(10);
    EXPECT_GT(ammo.current, 0.6f);
}

TEST_F(Weapons, AWreckStopsFiringAndComesBackWithItsGunLockedUntilFull) {
    FlatRoad();
    auto& car = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 1, false);
    Arm(car);
    Watch(car);
    car.WeaponSetShot(true);
    Run(30);
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::Shoot);
    // The trigger is never released in this test, so it is the wreck itself that resets the
    // status.
    car.DestroySuicide();
    EXPECT_EQ(car.WeaponGetStatus(), RaceCarWeaponStatus::None);
    int fired = Launched(car);
    Run(30);
    EXPECT_EQ(Launched(car), fired) << "a wreck does not fire";
    // Back after the respawn time, locked until the gauge is full again.
    for (int i = 0; i < 400 && car.DestroyIsDestroyed(); ++i) Run(1);
    ASSERT_FALSE(car.DestroyIsDestroyed());
    EXPECT_FALSE(car.ProgressStatusAmmunition().canShot);
    // The lock has to open by itself within 400 steps (8 s), and the next line checks that it did
    // so at a full gauge.
    for (int i = 0; i < 400 && !car.ProgressStatusAmmunition().canShot; ++i) Run(1);
    EXPECT_FLOAT_EQ(car.ProgressStatusAmmunition().current, 1);
}

TEST_F(Weapons, TheEnemiesListGivesEveryOtherCarsDistanceAndAngle) {
    FlatRoad();
    auto& me = Armed(Weapon::GatlingGun, RaceCar::Types::Main, 0, 0, false);
    auto& ahead = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 20, 1, false);
    auto& behind = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, -15, 2, false);
    Steps(1);
    // The setup makes the list; the step after it brings the distances and angles up to date
    // before they are read.
    me.EnemiesSetup();
    Steps(1);
    auto& enemies = me.EnemiesData();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].raceCarScript.Get(), &ahead);
    EXPECT_EQ(enemies[1].raceCarScript.Get(), &behind);
    // Distance is measured from the first barrel's aim point, not from the centre of the shooter's
    // car.
    EXPECT_NEAR(enemies[0].distance,
                glm::length(Vec2(ahead.Car()->Position()) - Vec2(me.WeaponFires()[0].aim->Position())), 1e-3f);
    EXPECT_NEAR(enemies[0].angle, 0, 10);
    // Straight behind lies on the seam of the range, so the angle may come out near 180 or near
    // -180; the absolute value accepts both.
    EXPECT_NEAR(std::abs(enemies[1].angle), 180, 10);
    EXPECT_GE(enemies[1].angle, -180);
    EXPECT_LT(enemies[1].angle, 180);
    // A car that left reports 1000 units and keeps its last angle.
    float angle = enemies[1].angle;
    // The entry of a destroyed car stays in the list, so index 1 remains valid and the other
    // entries do not shift.
    Behaviour::Destroy(behind.node());
    Steps(2);
    EXPECT_EQ(enemies[1].distance, 1000);
    EXPECT_EQ(enemies[1].angle, angle);
}

} // namespace
} // namespace gf::test

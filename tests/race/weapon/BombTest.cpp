// The skills' projectiles on real physics: the mine on the road and the homing missile.
#include "race/elements/RaceElementBombs.h"
#include "race/weapon/WeaponFixture.h"

namespace gf::test {
namespace {

struct Bombs : WeaponTest {
    /// A pool of `prefab` copies standing by itself in the scene.
    ItemsPool& PoolOf(const std::string& prefab, int size = 2) {
        Node& n = stage->CreateRoot("Pool-" + prefab);
        n.SetActive(false);
        auto& pool = n.Add<ItemsPool>();
        pool.prefab = prefab;
        pool.poolSize = size;
        n.SetActive(true);
        return pool;
    }
    template <class T>
    T& Launch(ItemsPool& pool, RaceCar& car, Vec2 at, float rotation, int damage) {
        auto& element = dynamic_cast<T&>(*pool.getObject());
        element.Setup(car, at, rotation, damage, RaceCarTerrain::GetDisableTerrainLayer(car));
        return element;
    }
    static int Lost(RaceCar& car) {
        auto& shield = car.ProgressStatusShield();
        return RoundToInt((1 - shield.current) * float(shield.max));
    }
};

TEST_F(Bombs, AMineLiesInWaitHurtsTheCarThatTouchesItAndNeverItsOwner) {
    FlatRoad();
    auto& owner = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 0, false);
    auto& victim = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, -30, 1, false);
    race.raceStarted = true;
    Seconds(2.5f); // past the respawn immortality
    auto& pool = PoolOf("weapons/shots/mine");
    // Dropped right under its owner: it falls, lands and the owner drives over it untouched.
    auto& mine = Launch<RaceElementMine>(pool, owner, Vec2(owner.Car()->Position()) + Vec2(0, -0.5f), 0, 20);
    Seconds(1);
    EXPECT_TRUE(mine.terrainCollided) << "landed";
    EXPECT_EQ(mine.status, RaceElementStatus::Active);
    EXPECT_EQ(Lost(owner), 0);
    // Another car driving onto it sets it off: 20 points at full share within L x R of the blast.
    victim.ActiveCar();
    for (int i = 0; i < 300 && mine.status == RaceElementStatus::Active; ++i) Steps(1);
    ASSERT_NE(mine.status, RaceElementStatus::Active);
    auto& props = mine.explosionProps;
    Vec2 blast = Vec2(mine.explosionScript->explosionObject->Position());
    float d = glm::length(Vec2(victim.Car()->Position()) - blast);
    float l = props.lossDamagePercentageDistance, r = props.radius;
    float share = d <= l * r ? 1 : 1 - (d - l * r) / (r - l * r);
    EXPECT_EQ(Lost(victim), CeilToInt(share * 20));
    EXPECT_EQ(Lost(owner), 0) << "the blast spares the car that laid it";
    Seconds(3);
    EXPECT_EQ(pool.Available(), pool.poolSize) << "back in the pool once the blast has played";
}

TEST_F(Bombs, AMineShotDownBurstsWithoutHurtingAnyone) {
    FlatRoad();
    auto& owner = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 40, 0, false);
    auto& shooter = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 1, false);
    race.raceStarted = true;
    Seconds(2.5f);
    auto& pool = PoolOf("weapons/shots/mine");
    auto& mine = Launch<RaceElementMine>(pool, owner, {14, 1}, 0, 20);
    Seconds(1);
    ASSERT_TRUE(mine.terrainCollided);
    // Rounds from the other car: each takes its interval off the mine's small strength of 0.1 s of fire, so the
    // gatling gun's first round bursts it; a round that does not knocks the mine on, and the aim follows it.
    Arm(shooter);
    auto& gun = Gun(shooter);
    GameControllerShootCurrent aim;
    aim.shootActive = true;
    aim.shootType = ControllerShootTypes::Slider;
    shooter.WeaponSetShot(true);
    for (int i = 0; i < 200 && mine.status == RaceElementStatus::Active; ++i) {
        Vec2 from = Vec2(gun.Fires().front().aim->Position());
        Vec2 to = Vec2(mine.body->Position());
        aim.shootAngle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f - shooter.Car()->Rotation();
        shooter.WeaponSetRotate(aim);
        Steps(1);
    }
    shooter.WeaponSetShot(false);
    EXPECT_NE(mine.status, RaceElementStatus::Active) << "shot down";
    Seconds(2);
    EXPECT_EQ(Lost(owner), 0);
    EXPECT_EQ(Lost(shooter), 0);
}

TEST_F(Bombs, AHomingMissileFliesStraightThenTurnsOntoTheCarAheadFasterAndFaster) {
    FlatRoad();
    auto& shooter = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 0, false);
    auto& target = Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 30, 1, false);
    race.raceStarted = true;
    Seconds(2.5f);
    Body(target).Teleport(Body(target).Position() + Vec2(0, 8)); // above the road: the missile must climb
    auto& pool = PoolOf("weapons/shots/homing-missile");
    auto& missile =
        Launch<RaceElementMissileHoming>(pool, shooter, Vec2(shooter.Car()->Position()) + Vec2(3, 2), 0, 30);
    auto* body = missile.body->Get<Rigidbody>();
    Steps(1);
    EXPECT_EQ(missile.target.Get(), target.Car()) << "the nearest car ahead";
    // Straight at speedStart for the first timeToStart seconds.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(body->Velocity().x, missile.missileHoming.speedStart, 1e-3f);
        EXPECT_NEAR(body->Velocity().y, 0, 1e-3f);
        Steps(1);
    }
    // Then it climbs toward the car and speeds up.
    Steps(10);
    EXPECT_GT(body->Velocity().y, 0.5f);
    EXPECT_GT(glm::length(body->Velocity()), missile.missileHoming.speedStart + 1);
    for (int i = 0; i < 150 && missile.status == RaceElementStatus::Active; ++i) Steps(1);
    EXPECT_GE(Lost(target), 1) << "it found the car";
}

} // namespace
} // namespace gf::test

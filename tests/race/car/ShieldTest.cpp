// A car's shield, death and return, worked out by hand from the rules.
#include "../elements/ElementFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "race/car/RaceCarDamage.h"
#include "race/car/RaceCarDestroy.h"
#include "race/car/RaceCarProgress.h"
#include "race/car/RaceCarShield.h"
#include "race/car/look/RaceCarItems.h"
#include "race/track/TerrainTrigger.h"

namespace gf::test {
namespace {

// Damages cars on a flat road and checks shield points, statistics and states against sums worked
// out by hand. The tests place a car, in most cases with a shooter, run at least one step, then
// hit, burn, hack or destroy the car and read the outcome. Hits take effect at once, so sums
// between two steps are exact, while the defense, the return from destruction, immortality and
// zone damage need the clock to run. The shield itself is a share from 0 to 1 of a maximum given
// in points.
struct Shield : ElementTest {
    /// A rival racing on flat ground with a shield of `points`.
    RaceCar& Target(int points, float x = 0, RaceCar::Types type = RaceCar::Types::LocalBot) {
        auto& car = Car(type, x, true, 1);
        car.StatisticsStart();
        car.ProgressStatusShield().max = points;
        return car;
    }
    RaceCar& Shooter(float x = -60) {
        auto& car = Car(RaceCar::Types::Main, x, false, 0);
        car.StatisticsStart();
        return car;
    }
};

TEST_F(Shield, ResistanceIgnoresItsShareOfEachHitRoundedHalfToEven) {
    FlatRoad();
    auto& shooter = Shooter();
    auto& car = Target(200);
    Steps(1);
    struct Case {
        float resistance;
        int hit, loss;
    };
    // The loss is what gets rounded, not the ignored part: 10 x 0.75 = 7.5 goes to 8, 6 x 0.75 =
    // 4.5 goes to 4 and 5 x 0.5 = 2.5 goes to 2, the even neighbour in each case.
    for (Case c : {Case{0.25f, 10, 8}, Case{0.25f, 6, 4}, Case{0, 7, 7}, Case{0.5f, 5, 2}, Case{1, 50, 0}}) {
        // Refilled before each case, or the losses would add up and 200 - loss would hold for the
        // first case alone.
        car.ShieldResetCurrent();
        car.ShieldSetDefense(c.resistance, 5);
        // The damage statistic keeps growing across the cases, so the hit is read as a difference.
        int statistic = shooter.ProgressStatistics().damage;
        car.DamageHitCar(&shooter, c.hit);
        EXPECT_NEAR(Points(car), 200 - c.loss, 1e-3) << c.resistance << " of " << c.hit;
        EXPECT_EQ(shooter.ProgressStatistics().damage - statistic, c.hit) << "the raw hit counts";
    }
    EXPECT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::Resistant);
    // No time passes in the loop, so the defense set by the last case still has its full 5
    // seconds; 5.2 just outlasts it.
    Seconds(5.2f);
    EXPECT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::None);
    EXPECT_FLOAT_EQ(car.shieldScript->resistance, 0) << "the defense ran out";
}

TEST_F(Shield, LessThanOnePointLeftIsDeathAKillWithAShooterASuicideWithout) {
    FlatRoad();
    auto& shooter = Shooter();
    auto& killed = Target(200);
    Steps(1);
    // The share is written directly, 0.9 points out of 200, so the death comes from the check
    // itself and not from a hit.
    killed.ProgressStatusShield().current = 0.9f / 200;
    killed.DamageDestroyCarIfNeed(&shooter);
    EXPECT_TRUE(killed.DestroyIsDestroyed()) << "0.9 points is no whole point";
    EXPECT_EQ(shooter.ProgressStatistics().kills, 1);
    EXPECT_EQ(killed.ProgressStatistics().deaths, 1);

    auto& alone = Car(RaceCar::Types::LocalBot, 40, true, 2);
    alone.ProgressStatusShield().max = 100;
    Steps(1);
    // 100 - 99 leaves exactly one point, the smallest amount a car survives with; the next hit of
    // 1 takes it to zero.
    alone.DamageHitCar(nullptr, 99);
    EXPECT_FALSE(alone.DestroyIsDestroyed()) << "one point left";
    alone.DamageHitCar(nullptr, 1);
    EXPECT_TRUE(alone.DestroyIsDestroyed());
    EXPECT_FLOAT_EQ(alone.ProgressStatusShield().current, 0);
    EXPECT_EQ(shooter.ProgressStatistics().kills, 1) << "a suicide credits nobody";
    EXPECT_EQ(alone.ProgressStatistics().deaths, 1);
}

TEST_F(Shield, ADestroyedCarExplodesWaitsAndComesBackImmortalAtItsRespawnPoint) {
    FlatRoad();
    auto& shooter = Shooter();
    auto& car = Target(100, 0);
    Seconds(1);
    car.RespawSavePosition(car.node(), {true, false}, false);
    // Moves the saved point to x = 30, so the return can be told from a car that simply reappears
    // where it was destroyed.
    car.ProgressRespaw().position = {30, 1.8f};
    // Zone damage, fire and hack are started so that the destruction has something to clear. No
    // step runs before the hit, so none of them adds to the damage total.
    car.DamageSetTerrainDamage(0.5f, 1);
    car.BurnActivate(&shooter);
    car.HackActive(10);
    // 150 against 100 points: the overkill counts too, as the shooter's total of 150 shows further
    // down.
    car.DamageHitCar(&shooter, 150);
    ASSERT_TRUE(car.DestroyIsDestroyed());
    EXPECT_FALSE(car.Car()->ActiveSelf());
    for (auto& wheel : car.configurations.wheels.objects) EXPECT_FALSE(wheel->ActiveSelf()) << "the wheels go too";
    EXPECT_FALSE(car.BurnIsBurning());
    EXPECT_FALSE(car.HackIsHacked());
    EXPECT_EQ(car.damageScript->terrainDamageValue, 0);
    // The explosion hangs from the car's root node and not from the body, so it can play while
    // body and wheels are switched off.
    Node* blast = car.itemsScript->Explosion();
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->GetInChildren<ParticleSystem>()->IsAlive()) << "the explosion plays";

    // Hits on a wreck are dropped; a second suicide leaves it alone.
    car.DamageHitCar(&shooter, 10);
    EXPECT_EQ(shooter.ProgressStatistics().damage, 150);
    Seconds(1);
    // The countdown must read the same after the second suicide; restarting it would put off the
    // return and could count a second death.
    float left = car.destroyScript->timeRespaw;
    car.DestroySuicide();
    EXPECT_FLOAT_EQ(car.destroyScript->timeRespaw, left);
    EXPECT_EQ(car.ProgressStatistics().deaths, 1);

    // Together with the second above this makes 3.1 s, just past the delay of 3 s, so the car has
    // had little time to drive away from x = 30.
    Seconds(2.1f);
    ASSERT_FALSE(car.DestroyIsDestroyed()) << "back after 3 s";
    EXPECT_TRUE(car.Car()->ActiveSelf());
    EXPECT_NEAR(Body(car).Position().x, 30, 0.5f);
    EXPECT_FLOAT_EQ(car.ProgressStatusShield().current, 1);
    EXPECT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::Immortal);
    // The total goes from 150 to 190 although the shield loses nothing.
    car.DamageHitCar(&shooter, 40);
    EXPECT_FLOAT_EQ(car.ProgressStatusShield().current, 1) << "immortal";
    EXPECT_EQ(shooter.ProgressStatistics().damage, 190) << "still counts for the shooter";
    car.BurnActivate(&shooter);
    car.HackActive(3);
    EXPECT_FALSE(car.BurnIsBurning()) << "too resistant to catch fire";
    EXPECT_FALSE(car.HackIsHacked());

    // About 2.2 s after the return the immortality has ended, and the same hit of 40 now costs 100
    // - 40 = 60.
    Seconds(2.1f);
    EXPECT_EQ(car.ProgressStatusShield().status, RaceCarStatusShieldStatus::None);
    car.DamageHitCar(&shooter, 40);
    EXPECT_NEAR(Points(car), 60, 1e-3);
    // Back on its wheels: it drives on from the point.
    float x = Body(car).Position().x;
    Seconds(2);
    EXPECT_GT(Body(car).Position().x, x + 20);
    EXPECT_TRUE(car.TerrainIsAllWheelsInGround());
}

TEST_F(Shield, WithRespawnOffADestroyedCarStaysDestroyed) {
    FlatRoad();
    auto& car = Target(100);
    Steps(1);
    car.DestroySetRespawOff();
    EXPECT_TRUE(car.DestroyIsRespawOff());
    car.DestroySuicide();
    // Far longer than the 3 s after which a car otherwise returns.
    Seconds(10);
    EXPECT_TRUE(car.DestroyIsDestroyed());
    EXPECT_FALSE(car.Car()->ActiveSelf());
}

TEST_F(Shield, AFinishedCarTakesNoHitAndIsFullAgain) {
    FlatRoad();
    auto& shooter = Shooter();
    auto& car = Target(100);
    Steps(1);
    car.DamageHitCar(&shooter, 30);
    car.BurnActivate(&shooter);
    car.StatisticsFinishRace(50);
    car.statisticsScript->FinishInterruption(); // nothing: no longer racing
    EXPECT_TRUE(car.StatisticsIsFinished());
    // No step runs after the first hit, so fire takes nothing and 70 is 100 - 30 with this second
    // hit dropped.
    car.DamageHitCar(&shooter, 30);
    EXPECT_NEAR(Points(car), 70, 1e-3);
}

TEST_F(Shield, TheCopyOfAnotherMachinesCarOnlyShowsHitsAndFollowsItsOwnerDownward) {
    FlatRoad();
    auto& shooter = Shooter();
    auto& copy = Target(100, 0, RaceCar::Types::Enemy);
    Steps(1);
    EXPECT_NE(dynamic_cast<RaceCarShieldEnemy*>(copy.shieldScript.Get()), nullptr);
    // Five times the whole shield, so a copy that applied hits by itself would be destroyed here.
    copy.DamageHitCar(&shooter, 500);
    EXPECT_FLOAT_EQ(copy.ProgressStatusShield().current, 1) << "its owner decides";
    EXPECT_FALSE(copy.DestroyIsDestroyed());
    EXPECT_EQ(shooter.ProgressStatistics().damage, 500);
    copy.ShieldSetCurrentShield(0.4f);
    // A value above the present one is ignored: 0.4 stays when 0.7 arrives.
    copy.ShieldSetCurrentShield(0.7f);
    EXPECT_FLOAT_EQ(copy.ProgressStatusShield().current, 0.4f) << "never up";

    // A local car ignores hits a copy reports: its own machine sends those.
    auto& local = Car(RaceCar::Types::LocalBot, 40, true, 2);
    Steps(1);
    local.ShieldHitCar(30, &copy);
    EXPECT_FLOAT_EQ(local.ProgressStatusShield().current, 1);
}

TEST_F(Shield, ADamageZoneCostsItsShareTimesTheStepEveryIntervalAndKillsBySuicide) {
    FlatRoad();
    auto& car = Target(400, 0);
    Steps(1);
    // 400 x 0.05 = 20 points a tick, scaled by the step: CeilToInt(0.02 x 20) = 1 point every 0.5 s.
    car.DamageSetTerrainDamage(0.05f, 0.5f);
    EXPECT_EQ(car.damageScript->terrainDamageValue, 20);
    // Four intervals of 0.5 s fit, at one point each: 400 - 4 = 396. The extra 0.01 s keeps the
    // fourth tick from falling on the edge.
    Seconds(2.01f);
    EXPECT_NEAR(Points(car), 396, 1e-3);
    // A zero share ends the zone damage, which is why another second costs nothing.
    car.DamageSetTerrainDamage(0, 0);
    Seconds(1);
    EXPECT_NEAR(Points(car), 396, 1e-3);

    // A zone on the road, entered and left by driving.
    Node& n = stage->CreateRoot("Acid");
    n.layer = LayerUtilities::Get().racePointLayer;
    n.SetPosition(Vec2(Body(car).Position().x + 20, 3));
    auto& box = n.Add<BoxCollider>();
    box.isTrigger = true;
    // Centred 20 ahead of the car and 20 wide, the zone begins 10 units in front of it, so the car
    // starts outside and has to drive in.
    box.size = {20, 8};
    box.Refresh();
    auto& zone = n.Add<TerrainTriggerDamage>();
    zone.damage = 0.05f;
    zone.intervalInSeconds = 0.1f;
    bool inside = false;
    // Waits until the sensor has set 400 x 0.05 = 20 points, for at most 200 steps, so a zone that
    // is missed fails the check instead of hanging the test.
    for (int i = 0; i < 200 && !inside; ++i, Steps(1)) inside = car.damageScript->terrainDamageValue == 20;
    EXPECT_TRUE(inside);
    Seconds(3);
    EXPECT_EQ(car.damageScript->terrainDamageValue, 0) << "left the zone";
    EXPECT_LT(Points(car), 396);

    // Exactly one point is left, which the next tick takes, as a tick costs at least one point
    // here.
    car.ProgressStatusShield().current = 1.0f / 400;
    car.DamageSetTerrainDamage(0.05f, 0.1f);
    Seconds(0.2f);
    EXPECT_TRUE(car.DestroyIsDestroyed());
    EXPECT_EQ(car.ProgressStatistics().deaths, 1);
}

} // namespace
} // namespace gf::test

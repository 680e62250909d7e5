// The car's live records: statistics statuses, gauges at the start, and the respawn point.
#include "CarFixture.h"

#include "race/car/RaceCarProgress.h"
#include "race/car/RaceCarRespawController.h"

namespace gf::test {
namespace {

struct Progress : CarTest {};

// Runs every way of ending a race before the start, then once more after a finish. Both times the
// status must stay as it was, so an end takes effect only while Racing.
TEST_F(Progress, EveryEndOfARaceRequiresRacingAndTheFirstWins) {
    FlatRoad();
    auto& car = Car();
    auto& statistics = car.ProgressStatistics();
    EXPECT_EQ(statistics.status, RaceCarStatisticsStatus::None);
    // Nothing ends a race that has not started.
    car.StatisticsFinishRace(10);
    car.StatisticsFinishInterruption();
    car.StatisticsFinishDisconnect();
    EXPECT_EQ(statistics.status, RaceCarStatisticsStatus::None);

    car.StatisticsStart();
    EXPECT_EQ(statistics.status, RaceCarStatisticsStatus::Racing);
    car.StatisticsFinishRace(83.456);
    EXPECT_TRUE(car.StatisticsIsFinished());
    EXPECT_DOUBLE_EQ(statistics.raceTime, 83.456);
    // A second line, a late remote time, leaving or losing after the finish change nothing.
    car.StatisticsFinishRace(90);
    car.StatisticsFinishDisconnect();
    car.StatisticsFinishInterruption();
    EXPECT_EQ(statistics.status, RaceCarStatisticsStatus::Finished);
    EXPECT_DOUBLE_EQ(statistics.raceTime, 83.456);
    // The counters go on counting.
    car.StatisticsAddFlip(2);
    car.StatisticsAddKill(1);
    car.StatisticsAddDamage(40);
    car.StatisticsAddDeaths(1);
    EXPECT_EQ(statistics.flips, 2);
    EXPECT_EQ(statistics.kills, 1);
    EXPECT_EQ(statistics.damage, 40);
    EXPECT_EQ(statistics.deaths, 1);
}

TEST_F(Progress, AStoryLossInterruptsAndEndsTheTurbo) {
    FlatRoad();
    auto& car = Car();
    car.StatisticsStart();
    car.MotorSetTurbo(2);
    car.StatisticsFinishInterruption();
    EXPECT_EQ(car.ProgressStatistics().status, RaceCarStatisticsStatus::Interrupted);
    EXPECT_FALSE(car.StatisticsIsFinished());
    // Unlike a finish, which hides the turbo at once, the interruption is checked after a step has
    // had the chance to end it.
    Steps(1);
    EXPECT_FALSE(car.MotorIsTurbo());
}

TEST_F(Progress, GaugesStartFullShieldEmptyAmmunitionAndSkill) {
    FlatRoad();
    auto& car = Car();
    const auto& shieldCurve = car.settings.shield.shield;
    EXPECT_EQ(car.ProgressStatusShield().max, shieldCurve.initial); // level 1, no parts
    // The gauge's current value is a share from 0 to 1, while max holds the amount. A full shield
    // therefore reads 1 whatever its size.
    EXPECT_EQ(car.ProgressStatusShield().current, 1);
    EXPECT_EQ(car.ProgressStatusAmmunition().current, 0);
    EXPECT_FALSE(car.ProgressStatusAmmunition().canShot);
    EXPECT_EQ(car.ProgressStatusSkill().current, 0);
    EXPECT_FALSE(car.ProgressStatusSkill().actived);
}

TEST_F(Progress, TheRespawnPointStartsWhereTheCarStoodAndTheTeleportRestoresItsRoads) {
    FlatRoad();
    // The second road lies 8 below the first and has index 1 in the collision flags.
    Road({{-60, -8}, {3000, -8}}, 1, "Lower");
    auto& car = Car(RaceCar::Types::Main, 12);
    // The point is read after one step, once the car has met the world at x 12.
    Steps(1);
    auto& point = car.ProgressRespaw();
    EXPECT_NEAR(point.position.x, 12, 1e-3);
    // One flag per road, in index order: the car collides with the upper road and not with the
    // lower one.
    EXPECT_EQ(point.terrainCollisions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(point.terrainBack);

    Node& spot = stage->CreateRoot("Spot");
    spot.SetPosition(Vec2(200, -6));
    spot.SetRotation(10);
    std::vector<bool> lower{false, true};
    car.RespawSavePosition(spot, lower, true);
    // The point is held by reference, so the values just saved show through without fetching it
    // again.
    EXPECT_EQ(point.position, Vec2(200, -6));
    EXPECT_FLOAT_EQ(point.rotation, 10);

    // The car drives on along the upper road first, so the teleport really has to bring it back.
    Seconds(1);
    car.PositionTeleportCar();
    // Compared before any step runs, since gravity would move the car off the saved position.
    EXPECT_EQ(Body(car).Position(), Vec2(200, -6));
    EXPECT_NEAR(Body(car).Rotation(), 10, 1e-3);
    // The saved flags come back with the position. Otherwise the car would ignore the road beneath
    // it and fall past.
    EXPECT_TRUE(car.TerrainIsInByIndex(1));
    EXPECT_FALSE(car.TerrainIsInByIndex(0));
    Seconds(2);
    // From y -6 the car drops 2 units and must be caught at -8.
    EXPECT_NEAR(car.PositionGetTerrainPosition().y, -8, 0.05f) << "the car drives on the lower road";
}

} // namespace
} // namespace gf::test

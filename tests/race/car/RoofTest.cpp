// The roof sensor: a car landing on its roof is wrecked, one rising through a road from below is not; and a
// racing car stuck off its wheels where its roof touches nothing is wrecked after a while.
#include "CarFixture.h"

#include "race/car/RaceCarDestroy.h"
#include "session/flow/RaceGame.h"

namespace gf::test {
namespace {

using Roof = CarTest;

TEST_F(Roof, ACarThatLandsOnItsRoofIsWreckedEvenBeforeTheStart) {
    FlatRoad();
    auto& car = Car(RaceCar::Types::LocalBot, 0, false);
    Body(car).Teleport({0, 3}, 180);
    car.ActiveCar();
    Seconds(1.5f);
    EXPECT_TRUE(car.DestroyIsDestroyed());
    EXPECT_EQ(car.ProgressStatistics().deaths, 1);
}

TEST_F(Roof, ACarDrivingUnderAHighRoadThatGrazesItsRoofDrivesOn) {
    // Roads are one-sided: the body rises through this one from below, as a car that falls short of the
    // high road does, and its roof sensor meets the road from behind.
    FlatRoad();
    Road({{20, 2.5f}, {80, 2.5f}}, 0, "High");
    auto& car = Car(RaceCar::Types::LocalBot, 0, true);
    car.StatisticsStart();
    Seconds(5);
    EXPECT_FALSE(car.DestroyIsDestroyed());
    EXPECT_GT(Body(car).Position().x, 90) << "through the underpass";
}

TEST_F(Roof, ACarThatComesDownOnItsRoofAcrossTheEndOfAHighRoadIsWrecked) {
    // The middle of the roof hangs past the deck's end while one end of the roof lands on it: straight up
    // from the body there is no road, but the roof is on one all the same.
    FlatRoad();
    Road({{0, 8}, {80, 8}}, 0, "Deck");
    auto& car = Car(RaceCar::Types::LocalBot, 0, false);
    Body(car).Teleport({-0.6f, 11.2f}, 167);
    car.ActiveCar();
    for (int i = 0; i < 200 && !car.DestroyIsDestroyed(); ++i) Steps(1);
    EXPECT_TRUE(car.DestroyIsDestroyed());
    EXPECT_GT(Body(car).Position().y, 8) << "wrecked on the deck's end, not after falling off it";
}

TEST_F(Roof, ARacingCarWedgedOnItsNoseIsWreckedAfterAWhileButNotBeforeTheStart) {
    // A slot in the road, narrower than the car is long: nose first the car sticks in it upright.
    Road({{-60, 0}, {20, 0}, {20, -8}, {23, -8}, {23, 0}, {3000, 0}});
    auto& race = stage->CreateRoot("Race").Add<RaceGame>();
    auto& car = Car(RaceCar::Types::LocalBot, 0, false);
    Body(car).Teleport({21.5f, 0}, 270);
    car.ActiveCar();
    Seconds(4);
    ASSERT_FALSE(car.DestroyIsDestroyed()) << "the race has not started";
    ASSERT_GT(std::abs(DeltaAngle(0, Body(car).Rotation())), 75) << "still on its nose";
    race.raceStarted = true;
    car.StatisticsStart();
    Seconds(2);
    EXPECT_FALSE(car.DestroyIsDestroyed()) << "not yet";
    Seconds(2);
    EXPECT_TRUE(car.DestroyIsDestroyed());
}

} // namespace
} // namespace gf::test

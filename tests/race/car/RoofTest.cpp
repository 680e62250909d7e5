// The roof sensor: a car landing on its roof is wrecked, one rising through a road from below is not.
#include "CarFixture.h"

#include "race/car/RaceCarDestroy.h"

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

} // namespace
} // namespace gf::test

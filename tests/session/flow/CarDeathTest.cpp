// A car destroyed in the shipped Desert Town: the player's death shakes the camera, every wreck comes back
// at the last respawn point it passed and races on.
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

class CarDeath : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(3, "car-death-" + std::to_string(test->random_seed()));
    }
    void TearDown() override { scene.Close(); }
    // Runs whole frames, so it can overshoot the requested time by part of a frame.
    void For(double seconds) {
        double end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end) scene.Frame();
    }
    test::StandaloneScene scene;
};

TEST_F(CarDeath, ThePlayersWreckShakesTheCameraAndEveryWreckRacesOnFromItsRespawnPoint) {
    scene.Frame();
    double limit = Time::TimeSinceStart() + 60;
    while (!(RaceGame::race && RaceGame::race->raceStarted) && Time::TimeSinceStart() < limit) scene.Frame();
    ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
    For(6);
    std::vector<RaceCar*> cars;
    // Empty slots are skipped, so the indices below hold only while all six cars are present,
    // which the size check confirms.
    for (auto& n : RaceGame::race->GetCars())
        if (n) cars.push_back(n->Get<RaceCar>());
    ASSERT_EQ(cars.size(), 6u);
    RaceCar& player = *cars[0];
    RaceCar& bot = *cars[3];
    ASSERT_TRUE(player.IsMain());
    auto* rig = RaceGameCamera::data->Rig();
    ASSERT_TRUE(rig);

    For(1);
    EXPECT_FALSE(rig->IsShaking());
    // The player is passed as the source of the damage, which is why the kill is credited to it.
    bot.DamageHitCar(&player, 10000);
    EXPECT_TRUE(bot.DestroyIsDestroyed());
    EXPECT_FALSE(rig->IsShaking()) << "a bot's wreck is no reason to shake";
    EXPECT_EQ(player.ProgressStatistics().kills, 1);

    // Noted at the moment of the wreck, because the stored point moves on once a car drives again.
    float botPoint = bot.ProgressRespaw().position.x;
    float playerPoint = player.ProgressRespaw().position.x;
    player.DestroySuicide();
    EXPECT_TRUE(rig->IsShaking()) << "Death";
    // Long enough for both cars to be back, yet short enough that they are still within one unit
    // of their points.
    For(3.2);
    for (RaceCar* car : {&player, &bot}) {
        EXPECT_FALSE(car->DestroyIsDestroyed());
        EXPECT_TRUE(car->Car()->ActiveSelf());
    }
    EXPECT_NEAR(player.CarBody()->Position().x, playerPoint, 1);
    EXPECT_NEAR(bot.CarBody()->Position().x, botPoint, 1);
    For(4);
    EXPECT_GT(player.CarBody()->Position().x, playerPoint + 40) << "racing again";
    EXPECT_GT(bot.CarBody()->Position().x, botPoint + 40);
    EXPECT_TRUE(player.TerrainIsInGround());
}

} // namespace
} // namespace gf

// The autopilot works the player's gun the way a desktop player does: the mouse on the fire control, dragged
// toward an enemy, while it holds A or D to land level.
#include "drive/lib/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "race/car/RaceCar.h"
#include "race/weapon/RaceCarWeapon.h"
#include "race/weapon/RaceCarWeaponRotate.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceControllerShoot.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace gf {
namespace {

TEST(AutopilotGun, TheMouseAimsAndFiresWhileTheKeysAreHeld) {
    test::StandaloneScene scene;
    scene.Open(5, "autopilot-gun-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    for (int frame = 0; frame < 60 * 60 && !(RaceGame::race && RaceGame::race->raceStarted); ++frame) scene.Frame();
    ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
    // Landing level without flips, the player's car falls into the pack, with rivals ahead to shoot at.
    drive::Autopilot pilot;
    pilot.SetMode(drive::Autopilot::Mode::NoFlips);
    RaceCar& car = *RaceGame::mainRaceCar->Get<RaceCar>();
    auto* widget = GameInterfaceControllerShoot::data.Get();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->shootController.shootType, car.WeaponSettings().controller);
    int paidWithKeys = 0, aimedWithKeys = 0;
    float last = car.ProgressStatusAmmunition().current;
    auto& input = *InputSystem::Current();
    for (int frame = 0; frame < 100 * 60 && !car.StatisticsIsFinished(); ++frame) {
        pilot.Frame();
        scene.Frame();
        bool keys = input.KeyHeld("a") || input.KeyHeld("d");
        float now = car.ProgressStatusAmmunition().current;
        if (keys && now < last) ++paidWithKeys;
        if (keys && widget->shootController.shootActive && std::abs(widget->shootController.shootAngle) > 1)
            ++aimedWithKeys;
        last = now;
    }
    EXPECT_TRUE(car.StatisticsIsFinished());
    EXPECT_GT(pilot.triggerPulls, 3);
    EXPECT_GT(paidWithKeys, 0) << "shots fired while a key was held";
    EXPECT_GT(aimedWithKeys, 0) << "the drag aimed while a key was held";
    EXPECT_GT(car.ProgressStatistics().damage, 0) << "and something was hit";
    pilot.SetMode(drive::Autopilot::Mode::Off);
}

// The race above is the same race on every run only if nothing in it keeps a clock of its own. The sound did:
// on the test's sound device, music ended and was picked anew by the machine's load, drawing on the race's
// random numbers.
TEST(AutopilotGun, TheSoundOfTheRaceRunsOnItsFramesAndNotOnTheMachinesClock) {
    test::StandaloneScene scene;
    scene.Open(5, "autopilot-gun-sound");
    scene.Frame();
    auto* audio = AudioSystem::Current();
    ASSERT_TRUE(audio);
    double before = audio->Clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(audio->Clock(), before) << "no time passes for the sound between two frames";
    for (int frame = 0; frame < 60; ++frame) scene.Frame();
    EXPECT_NEAR(audio->Clock() - before, 1, 0.005) << "a second of frames is a second of sound";
}

} // namespace
} // namespace gf

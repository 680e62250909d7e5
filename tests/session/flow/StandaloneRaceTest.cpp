#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"
#include "session/flow/RaceGameIntroducing.h"
#include "session/flow/RaceGameLocal.h"
#include "session/flow/RaceGameProgress.h"
#include "session/hud/GameInterface.h"
#include "session/hud/controls/GameInterfaceControllerSkill.h"
#include "session/hud/intro/GameInterfaceCarsPresentation.h"
#include "session/hud/intro/GameInterfaceMapPresentation.h"
#include "session/hud/intro/GameInterfaceStartRace.h"
#include "session/hud/intro/GameInterfaceWaiting.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace gf {
namespace {

// The shipped Desert Town opened by itself, as `--scene DesertTown --track Highway9` opens it, on the
// engine's virtual clock: frames of 1/60 s run as fast as they can.
class StandaloneRace : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(1, "standalone-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name());
    }
    void TearDown() override { scene.Close(); }
    void Frame() { scene.Frame(); }
    /// Runs frames until the condition holds; the game time then, or -1 past the limit.
    double Until(const std::function<bool()>& condition, double limit) {
        return test::RunUntil(condition, limit, [this] { Frame(); });
    }

    test::StandaloneScene scene;
    std::unique_ptr<Application>& app = scene.app;
};

TEST_F(StandaloneRace, TheIntroRunsInOrderAndTheRaceStartsPastTheCounter) {
    Frame();
    ASSERT_TRUE(RaceGame::race && RaceGameLocal::local);
    auto& race = *RaceGame::race;
    auto& local = *RaceGameLocal::local;
    EXPECT_TRUE(local.isOnlyLocal);
    EXPECT_EQ(local.RaceInfo().track, "Highway9");
    EXPECT_TRUE(local.RaceInfo().showWaitingForPlayers) << "a competitive scene asks for the waiting panel";

    // Six cars: the player in slot 0, the bots behind in their authored order.
    ASSERT_EQ(race.raceCars.size(), 6u);
    const char* names[] = {"Vanguard", "Dune Viper", "Rustbucket", "Scrap Jackal", "Cinder Rook", "Gravel Queen"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(race.raceCars[i]) << i;
        EXPECT_EQ(race.raceCars[i]->name, names[i]);
        EXPECT_EQ(race.raceCars[i]->Get<RaceCar>()->Index(), i);
    }
    // Each car on its own layer, wheels included; later slots draw behind, the player's car in front.
    auto& fifth = *race.raceCars[4]->Get<RaceCar>();
    EXPECT_EQ(fifth.Car()->layer, Layers::NameToLayer("Car4"));
    for (auto& wheel : fifth.configurations.wheels.objects) EXPECT_EQ(wheel->layer, Layers::NameToLayer("Car4"));
    EXPECT_EQ(race.raceCars[4]->Get<SortingGroup>()->sortingOrder, -5);
    EXPECT_EQ(race.raceCars[0]->Get<SortingGroup>()->sortingOrder, 0);
    EXPECT_TRUE(race.raceCars[0]->Get<RaceCar>()->IsMain());
    EXPECT_EQ(RaceGame::mainRaceCar, race.raceCars[0]);
    EXPECT_LT(race.raceCars[1]->Get<RaceCar>()->Car()->Position().x,
              race.raceCars[0]->Get<RaceCar>()->Car()->Position().x)
        << "later slots stand behind";

    // The waiting panel fills a row per car, holds, hides and goes.
    Frame();
    auto* rows = GameInterfaceWaiting::data->playerContainer.Get();
    ASSERT_NE(rows, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(rows->Children()[i]->Get<GameInterfaceWaitingItem>()->IsLoaded()) << i;
    double start = Time::TimeSinceStart();
    double waitingGone = Until([] { return !GameInterfaceWaiting::data; }, 5);
    ASSERT_GT(waitingGone, 0);
    EXPECT_GT(waitingGone - start, 1.2) << "it holds the full list first";

    // Title card and roll-call begin together; the card stays until the roll-call has gone.
    Frame();
    EXPECT_EQ(RaceGameIntroducing::data->step, RaceGameIntroducingSteps::CarsPresentation);
    ASSERT_TRUE(GameInterfaceMapPresentation::data);
    EXPECT_TRUE(GameInterfaceMapPresentation::data->animator->GetBool(GameInterfaceMapPresentation::ACTIVE));
    double rollCallGone = Until([] { return !GameInterfaceCarsPresentation::data; }, 30);
    ASSERT_GT(rollCallGone, 0);
    EXPECT_TRUE(GameInterfaceMapPresentation::data) << "the title card leaves after the roll-call";
    EXPECT_FALSE(race.raceStarted);

    // The race side's permission comes with the roll-call's end; the start on the first frame past 3.7 s.
    double counter = Until([&] { return local.step == RaceGameLocal::Steps::Counter; }, 1);
    ASSERT_GT(counter, 0);
    double started = Until([&] { return race.raceStarted; }, 5);
    ASSERT_GT(started, 0);
    EXPECT_GT(started - counter, RaceGame::COUNTER_TIME);
    EXPECT_LT(started - counter, RaceGame::COUNTER_TIME + 2.5 / 60);
    EXPECT_FALSE(GameInterfaceMapPresentation::data) << "gone with its exit animation";
    EXPECT_TRUE(GameInterfaceStartRace::data) << "GO! lands with the start: the countdown finishes on its own";
    EXPECT_DOUBLE_EQ(RaceGameProgress::data->statistics.startTime, Time::Realtime());
    double countdownGone = Until([] { return !GameInterfaceStartRace::data; }, 2);
    EXPECT_GT(countdownGone, started);
    for (auto& car : race.raceCars)
        EXPECT_EQ(car->Get<RaceCar>()->ProgressStatistics().status, RaceCarStatisticsStatus::Racing) << car->name;
}

TEST_F(StandaloneRace, ThePlayersFinishEndsTheRaceAndTheInterfaceGoesTwoSecondsLater) {
    ASSERT_GT(Until([] { return RaceGame::race && RaceGame::race->raceStarted; }, 40), 0);
    auto& race = *RaceGame::race;
    // The development aid drops the player's car (slot 0, key 1) just above the finish line.
    GameOptions::Current().dev = true;
    auto* input = app->Service<InputSystem>();
    ASSERT_NE(input, nullptr);
    Until([] { return false; }, 2);
    input->PressKey("1");
    Frame();
    input->ReleaseKey("1");
    double finished = Until([&] { return race.raceFinished; }, 5);
    ASSERT_GT(finished, 0) << "the player's car crossed the line";
    EXPECT_EQ(RaceGameEnding::data->step, RaceGameEndingSteps::RaceResult);
    auto* main = RaceGameEnding::data->GetmainStatisticsCar();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->finished);
    EXPECT_EQ(main->index, 0);
    Frame();
    Node* first = race.node().GetScene()->Find("Tracks/Highway9/SpotEnd/Finish/Celebration/First");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->Get<ParticleSystem>()->ParticleCount(), 0) << "the winner's confetti bursts";

    double gone = Until([] { return !GameInterface::data; }, 5);
    ASSERT_GT(gone, 0);
    EXPECT_NEAR(gone - finished, RaceGameEnding::LOCAL_SECONDS_TO_SHOW, 4.0 / 60);
    Frame();
    EXPECT_EQ(RaceGameEnding::data->step, RaceGameEndingSteps::Podium);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "the finish restores the normal scale";

    // A bot dropped over the line later finishes second.
    input->PressKey("2");
    Frame();
    input->ReleaseKey("2");
    ASSERT_GT(Until([&] { return RaceGameProgress::data->statistics.cars.size() == 2; }, 5), 0);
    auto& cars = RaceGameProgress::data->statistics.cars;
    EXPECT_EQ(cars[0].index, 0);
    EXPECT_EQ(cars[1].index, 1);
    EXPECT_EQ(cars[1].position, 2);
    Until([] { return false; }, 8);
    auto* car = race.raceCars[0]->Get<RaceCar>();
    auto& ending = *RaceGameEnding::data;
    float stop = ending.StopPoint(1);
    // It runs on to its point and brakes there: it comes to rest past it, well before the next car's.
    EXPECT_GT(car->Car()->Position().x, stop - 1);
    EXPECT_LT(car->Car()->Position().x, stop + 2 * ending.minDistanceBetweenCars);
    EXPECT_LE(car->MotorSpeed(), 0.5f);
}

TEST_F(StandaloneRace, TheSkillButtonFillsWithThePlayersChargeFromTheWeaponsTriggerOn) {
    ASSERT_GT(Until([] { return RaceGame::race && RaceGame::race->raceStarted; }, 40), 0);
    auto* car = RaceGame::mainRaceCar->Get<RaceCar>();
    auto* button = GameInterfaceControllerSkill::data.Get();
    ASSERT_TRUE(car && button && button->imageFill);
    EXPECT_EQ(button->imageFill->fillAmount, 0) << "nothing charges on the grid";
    ASSERT_GT(Until([&] { return car->ProgressStatusSkill().current > 0.1f; }, 20), 0) << "past the weapons trigger";
    Frame();
    // The button may paint before the gauge charges in a frame: one frame of charge apart at most.
    EXPECT_NEAR(button->imageFill->fillAmount, car->ProgressStatusSkill().current, 0.002f);
}

TEST_F(StandaloneRace, ThePoleCarRollingOffTheSpotStartsTheRaceWithoutTheDriver) {
    ASSERT_GT(
        Until(
            [] { return RaceGameLocal::local && RaceGameLocal::local->step == RaceGameLocal::Steps::CarPresentation; },
            2),
        0);
    auto& race = *RaceGame::race;
    Until([] { return false; }, 1); // the cars are released 0.3 s into the presentation
    Rigidbody* pole = race.raceCars[0]->Get<RaceCar>()->CarBody();
    ASSERT_NE(pole, nullptr);
    Vec2 start(race.startSpot->Position());
    pole->Teleport(start + Vec2(1.5f, 0.5f), 0);
    Frame();
    Frame();
    EXPECT_TRUE(race.raceStarted) << "started by the director itself";
    EXPECT_NE(RaceGameLocal::local->step, RaceGameLocal::Steps::Start) << "long before the driver's counter";
    for (auto& car : race.raceCars)
        EXPECT_EQ(car->Get<RaceCar>()->ProgressStatistics().status, RaceCarStatisticsStatus::Racing) << car->name;
}

TEST_F(StandaloneRace, InAStoryRaceABotOverTheLineFirstIsADefeat) {
    ASSERT_GT(Until([] { return RaceGame::race && RaceGame::race->raceStarted; }, 40), 0);
    auto& race = *RaceGame::race;
    race.GameMode = MatchmakingGameMode::RaceStory;
    GameOptions::Current().dev = true;
    auto* input = app->Service<InputSystem>();
    Until([] { return false; }, 1);
    input->PressKey("3"); // the bot in slot 2 drops over the line
    Frame();
    input->ReleaseKey("3");
    ASSERT_GT(Until([&] { return race.raceFinished; }, 5), 0);
    auto* main = RaceGameEnding::data->GetmainStatisticsCar();
    ASSERT_NE(main, nullptr) << "the stopped player's car is recorded";
    EXPECT_FALSE(main->finished);
    EXPECT_GE(main->position, 2);
    EXPECT_EQ(race.raceCars[0]->Get<RaceCar>()->ProgressStatistics().status, RaceCarStatisticsStatus::Interrupted);
    // The player's car crossing later changes nothing: the first car over the line decided it.
    input->PressKey("1");
    Frame();
    input->ReleaseKey("1");
    Until([] { return false; }, 2);
    EXPECT_FALSE(RaceGameEnding::data->GetmainStatisticsCar()->finished);
}

} // namespace
} // namespace gf

// The pause menu in the shipped Desert Town run by itself: the back key opens and closes it only while the
// race runs; a story race freezes under it, clock, physics and all, and a competitive one runs on.
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/gauges/GameInterfaceTimer.h"
#include "session/hud/pause/RaceGamePause.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Each test gets its own freshly opened scene. The tests reach the race through the static
// RaceGame::race, so they run only between SetUp and TearDown.
class Pause : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        // The test's name sets each string apart from the others, and under shuffling the seed
        // also changes it from one repetition to the next.
        scene.Open(2, "pause-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name());
        scene.Frame();
        pause = RaceGame::race->node().GetScene()->Find("HUD/Pause")->Get<RaceGamePause>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // pause; TearDown still closes the scene.
        ASSERT_NE(pause, nullptr);
    }
    void TearDown() override { scene.Close(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Holds the key for one frame and lets a second one see the release, so the next call is a new
    // press. Every call therefore costs two frames of race time.
    void Back() {
        auto* input = scene.app->Service<InputSystem>();
        input->PressKey("escape");
        scene.Frame();
        input->ReleaseKey("escape");
        scene.Frame();
    }
    void UntilStarted() {
        for (int i = 0; i < 60 * 60 && !RaceGame::race->IsRaceStarted(); ++i) scene.Frame();
        ASSERT_TRUE(RaceGame::race->IsRaceStarted());
    }
    /// Makes the stand-alone race a story race, as its scene would say.
    void MakeStory() {
        // The mode is held by two objects. Both change before SetupMenus runs, so it finds a story
        // race in either.
        RaceGameLocal::local->gameMode = MatchmakingGameMode::RaceStory;
        RaceGame::race->GameMode = MatchmakingGameMode::RaceStory;
        pause->SetupMenus();
    }
    float PlayerX() const { return RaceGame::race->raceCars[0]->Get<RaceCar>()->CarBody()->Position().x; }
    std::string Clock() const { return GameInterfaceTimer::data->timerText->Text(); }
    // The name must be a node under HUD/Pause that carries a CanvasGroup, because both lookups are
    // dereferenced.
    CanvasGroup& Group(const char* name) const {
        return *RaceGame::race->node().GetScene()->Find(std::string("HUD/Pause/") + name)->Get<CanvasGroup>();
    }

    test::StandaloneScene scene;
    // Points into the scene and owns nothing, so it is good only until the scene closes.
    RaceGamePause* pause = nullptr;
};

TEST_F(Pause, TheBackKeyOpensNothingBeforeTheStartThenTogglesTheMenu) {
    Back();
    EXPECT_FALSE(pause->IsActive()) << "no pause before the start";
    // A second of further frames shows that the early press is not remembered and acted on late.
    Frames(60);
    EXPECT_FALSE(pause->IsActive());
    UntilStarted();
    Back();
    EXPECT_TRUE(pause->IsActive());
    // IsActive changes within Back's own two frames, while the alpha takes time to move, so half a
    // second passes before it is read.
    Frames(30);
    EXPECT_GT(Group("Competitive").alpha, 0.99f);
    EXPECT_TRUE(Group("Competitive").blocksRaycasts) << "a shown menu takes the touches";
    EXPECT_FALSE(Group("Story").blocksRaycasts);
    Back();
    EXPECT_FALSE(pause->IsActive());
    Frames(30);
    EXPECT_LT(Group("Competitive").alpha, 0.01f);
    EXPECT_FALSE(Group("Competitive").blocksRaycasts) << "a hidden menu lets touches reach the controls";
}

TEST_F(Pause, ACompetitiveRaceRunsOnUnderItsMenu) {
    UntilStarted();
    Frames(60);
    Back();
    ASSERT_TRUE(pause->IsActive());
    // The readings are taken with the menu already open, so the whole measured second, 60 frames,
    // lies under it.
    float x = PlayerX();
    float raceTime = RaceGame::race->RaceTime();
    std::string clock = Clock();
    Frames(60);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_NEAR(RaceGame::race->RaceTime() - raceTime, 1, 0.05);
    EXPECT_NE(Clock(), clock);
    EXPECT_GT(PlayerX(), x + 5) << "the player's car rolls on";
}

TEST_F(Pause, AStoryRaceFreezesWithItsClockAndResumesWhereItStood) {
    MakeStory();
    UntilStarted();
    Frames(90);
    Back();
    ASSERT_TRUE(pause->IsActive());
    Frames(30); // the 0.3 s ease to a standstill
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    EXPECT_GT(Group("Story").alpha, 0.99f) << "the menu moves on real time";
    // Read only after the ease is over, since the car and the clock still move while time slows
    // down.
    float x = PlayerX();
    float raceTime = RaceGame::race->RaceTime();
    std::string clock = Clock();
    double scaled = Time::TimeSinceStart();
    Frames(120);
    // Exact comparison is meant here: with time at 0 nothing may move the car even by a rounding
    // error.
    EXPECT_EQ(PlayerX(), x) << "no physics step runs";
    EXPECT_EQ(RaceGame::race->RaceTime(), raceTime);
    EXPECT_EQ(Clock(), clock);
    EXPECT_EQ(Time::TimeSinceStart(), scaled);

    Back();
    EXPECT_FALSE(pause->IsActive());
    Frames(30);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "back to the race's own scale";
    EXPECT_LT(Group("Story").alpha, 0.01f);
    // Back's 2 frames, the 30 above and these 60 make 92, or 1.53 s, inside the 0.1 allowed around
    // 1.5. Counting the two paused seconds would give about 3.5.
    Frames(60);
    // The clock counts real seconds while the race eases back in, and none of the two paused ones.
    EXPECT_NEAR(RaceGame::race->RaceTime() - raceTime, 1.5, 0.1) << "the clock counts on from where it stood";
    EXPECT_NE(Clock(), clock);
    EXPECT_GT(PlayerX(), x + 5);
}

TEST_F(Pause, AStoryConfirmationClosesWithItsMenu) {
    MakeStory();
    EXPECT_FALSE(pause->storyButtonRetry->interactable) << "no restart before the start";
    UntilStarted();
    Frames(2);
    EXPECT_TRUE(pause->storyButtonRetry->interactable);
    Back();
    Frames(20);
    pause->OpenStoryGiveUp();
    Frames(30);
    EXPECT_GT(Group("StoryGiveUp").alpha, 0.99f);
    // One press has to end the whole pause, not step back from the question to the menu; the time
    // scale of 1 below shows that it did.
    Back();
    Frames(30);
    EXPECT_LT(Group("StoryGiveUp").alpha, 0.01f) << "rewound with its menu";
    EXPECT_FALSE(Group("StoryGiveUp").blocksRaycasts);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(Pause, ALongAbsenceOpensTheStoryMenuOnlyInAStoryRace) {
    // Both passes share one scene, and the fixture has no way back from MakeStory, so the
    // competitive pass comes first. In the second pass the race is already running and
    // UntilStarted returns at once.
    for (bool story : {false, true}) {
        if (story) MakeStory();
        UntilStarted();
        scene.app->Step(1.5); // a frame after the game was away
        scene.Frame();
        EXPECT_EQ(pause->IsActive(), story) << (story ? "story" : "competitive");
    }
}

TEST_F(Pause, TheFinishClosesTheMenuAndLetsTimeRunAgain) {
    MakeStory();
    UntilStarted();
    Frames(30);
    Back();
    Frames(30);
    // With time at 0 no car can drive over the line, so the finish is reported by a direct call.
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0);
    // A bot over the line first ends a story race.
    RaceGame::race->CarFinishRace(*RaceGame::race->raceCars[1]->Get<RaceCar>());
    ASSERT_TRUE(RaceGame::race->IsRaceFinished());
    Frames(30);
    EXPECT_FALSE(pause->IsActive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    Back();
    EXPECT_FALSE(pause->IsActive()) << "no pause after the finish";
}

} // namespace
} // namespace gf

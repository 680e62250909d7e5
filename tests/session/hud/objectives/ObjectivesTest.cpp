// The story objectives in the shipped Desert Town raced as a story stage: rows for what is left to meet,
// counters fed by the race's own kills and clock, and marks played by the rows' tween ids.
#include "core/data/DataController.h"
#include "core/data/records/StorySceneData.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/GameInterface.h"
#include "session/hud/gauges/GameInterfaceTimer.h"
#include "session/hud/objectives/GameInterfaceObjectives.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Task = StoryObjective::Task;

// Runs a live scene raced in story mode and reads the objectives panel as its rows are set up,
// counted and marked won or lost. SetUp opens the scene and sets the mode, then Start() runs
// frames until the race is under way and stores the panel. Text(), Shown() and MarkAlpha() all
// read through that pointer, so a test calls Start() before them. Time passes by running frames,
// which is how For() lets clocks and tweens move on. The story-stage test also sets static state,
// which has to be undone afterwards.
class Objectives : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(7, "objectives-" + std::to_string(test->random_seed()));
        scene.Frame();
        ASSERT_TRUE(RaceGame::race);
        RaceGame::race->GameMode = MatchmakingGameMode::RaceStory;
    }
    void TearDown() override {
        // The hook is static and may hold a lambda that refers to a test's local stage, so it is
        // dropped before the scene closes and before another test can call it.
        GameInterface::storySceneData = nullptr;
        scene.Close();
    }
    // Stops on the first frame at or past the deadline, so a wait can overrun by part of a frame.
    void For(double seconds) {
        double end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end) scene.Frame();
    }
    void Start() {
        // The limit makes a race that never starts fail the assertion below instead of looping for
        // good.
        double limit = Time::TimeSinceStart() + 60;
        while (!RaceGame::race->raceStarted && Time::TimeSinceStart() < limit) scene.Frame();
        ASSERT_TRUE(RaceGame::race->raceStarted);
        ASSERT_TRUE(GameInterfaceObjectives::data);
        panel = GameInterfaceObjectives::data.Get();
    }
    std::string Text(int row) const { return panel->objectivesObjs[std::size_t(row)].text->Text(); }
    bool Shown(int row) const { return panel->objectivesObjs[std::size_t(row)].objectiveGameObject->ActiveSelf(); }
    // A missing mark gives -1, which can't be mistaken for a hidden one at 0.
    float MarkAlpha(int row, const char* mark) const {
        Node* node = panel->objectivesObjs[std::size_t(row)].objectiveGameObject->Find(mark);
        return node ? node->Get<CanvasGroup>()->alpha : -1;
    }

    test::StandaloneScene scene;
    GameInterfaceObjectives* panel = nullptr;
};

TEST_F(Objectives, AStandAloneStoryRaceListsItsSampleObjectivesWithIcons) {
    Start();
    EXPECT_TRUE(panel->node().ActiveSelf());
    ASSERT_EQ(panel->objectivesData.size(), 2u);
    EXPECT_TRUE(Shown(0) && Shown(1));
    // The third row exists but stays switched off, because only two objectives were set up.
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(Text(0), "0/1");
    EXPECT_EQ(Text(1), "01:40");
    EXPECT_TRUE(panel->objectivesObjs[0].iconImage->sprite == panel->GetObjectiveIcon("flips"));
    EXPECT_TRUE(panel->objectivesObjs[1].iconImage->sprite == panel->GetObjectiveIcon("time"));
    for (const char* task : {"flips", "kills", "damage", "time"}) EXPECT_TRUE(panel->GetObjectiveIcon(task)) << task;
    EXPECT_FALSE(panel->GetObjectiveIcon("none"));
}

TEST_F(Objectives, KillsCountUpToAWinAndTheClockLosesATimeLimit) {
    Start();
    For(2);
    std::vector<RaceCar*> cars;
    // Empty slots are skipped. The first car left is used as the player and the next four as its
    // victims.
    for (auto& n : RaceGame::race->GetCars())
        if (n) cars.push_back(n->Get<RaceCar>());
    RaceCar& player = *cars[0];
    float clock = float(GameInterfaceTimer::data->timerValue);
    // Truncating and adding 3 leaves between two and three seconds: a clock at 2.4 gives a limit
    // of 5. That has to outlast the 0.6 s wait for the kill mark below.
    int limit = int(clock) + 3;
    panel->Setup({{Task::Kills, 3}, {Task::Time, limit}, {Task::Damage, 150}});
    EXPECT_EQ(Text(0), "0/3");
    EXPECT_EQ(Text(2), "0/150");

    std::vector<std::string> texts;
    for (int i = 1; i <= 4; ++i) {
        // The player is passed as the one who hits, so the kill and the damage count for the
        // player's rows.
        cars[std::size_t(i)]->DamageHitCar(&player, 100000);
        texts.push_back(Text(0));
        EXPECT_EQ(panel->objectivesData[0].result, i < 3 ? ObjectiveResult::None : ObjectiveResult::Won) << i;
    }
    // The count runs on past its target, while the result stays Won from the third kill.
    EXPECT_EQ(texts, (std::vector<std::string>{"1/3", "2/3", "3/3", "4/3"}));
    int dealt = player.ProgressStatistics().damage;
    EXPECT_EQ(Text(2), std::to_string(dealt) + "/150") << "damage dealt counts too";
    For(0.6);
    EXPECT_NEAR(MarkAlpha(0, "Won"), 1, 1e-3) << "Objective1Won played";
    EXPECT_EQ(MarkAlpha(0, "Lost"), 0);

    EXPECT_EQ(Text(1), panel->storyObjectives[1].TaskValue()) << "the limit stays shown";
    EXPECT_EQ(panel->objectivesData[1].result, ObjectiveResult::None);
    // With a limit of 5 and a timer at 3.1 this waits 1.8 s and stops just short; the next 0.3 s
    // carries the clock over.
    For(double(limit) - GameInterfaceTimer::data->timerValue - 0.1);
    EXPECT_EQ(panel->objectivesData[1].result, ObjectiveResult::None) << "not yet past the limit";
    For(0.3);
    EXPECT_EQ(panel->objectivesData[1].result, ObjectiveResult::Lost);
    For(0.6);
    EXPECT_NEAR(MarkAlpha(1, "Lost"), 1, 1e-3) << "Objective2Lost played";
}

TEST_F(Objectives, ObjectivesMetBeforeAreLeftOutAndMissingFlagsCountAsNeverPlayed) {
    Start();
    // A story stage raced for real: chapter 1 stage 2, its first objective met in an earlier run.
    StorySceneData stage;
    stage.chapter = 1;
    stage.stage = 2;
    GameInterface::storySceneData = [&stage] { return &stage; };
    auto& store = scene.app->GetWorld().ActiveScene()->CreateRoot("Data").Add<DataController>();
    store.user = std::make_shared<UserData>();
    auto& chapter = store.user->story.chapters.emplace_back();
    // Chapters and stages count from 1 but are stored from 0, so stage 2 is stages[1].
    chapter.stages = {std::make_shared<UserDataStoryStage>(), std::make_shared<UserDataStoryStage>()};
    // One flag for two objectives: position 0 is met, position 1 has no entry.
    chapter.stages[1]->objectives = {true};
    RaceGameLocal::local->isOnlyLocal = false;

    panel->Setup({{Task::Flips, 4}, {Task::Kills, 2}});
    ASSERT_EQ(panel->objectivesData.size(), 1u);
    // The index keeps the objective's place in the stage's list, though its row has moved up to 0.
    EXPECT_EQ(panel->objectivesData[0].index, 1) << "the second objective, in the first row";
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(Text(0), "0/2");
    EXPECT_TRUE(GameInterface::data->NeedShowObjectives(panel->storyObjectives)) << "the second flag is missing";
    panel->UpdateObjectives(Task::Kills, 2);
    For(0.6);
    EXPECT_NEAR(MarkAlpha(0, "Won"), 1, 1e-3) << "marks use the row's ids: Objective1Won";

    // Whatever part of the record is missing, the objective was never met.
    struct Case {
        int chapter, stage, position;
        bool met;
    };
    // Stage 3 is now a null record. The cases also cover a stage with no flags (1), one past the
    // end of the list (4), a chapter not in the record (2) and a chapter number below the first
    // (0).
    chapter.stages.push_back(nullptr);
    for (auto c : std::vector<Case>{{1, 2, 0, true},
                                    {1, 2, 1, false},
                                    {1, 1, 0, false},
                                    {1, 3, 0, false},
                                    {1, 4, 0, false},
                                    {2, 1, 0, false},
                                    {0, 1, 0, false}})
        EXPECT_EQ(GameInterface::StageObjectiveMet(store.user.get(), c.chapter, c.stage, c.position), c.met)
            << c.chapter << " " << c.stage << " " << c.position;
    EXPECT_FALSE(GameInterface::StageObjectiveMet(nullptr, 1, 2, 0));

    chapter.stages[1]->objectives = {true, true};
    EXPECT_FALSE(GameInterface::data->NeedShowObjectives(panel->storyObjectives)) << "all met";
    EXPECT_FALSE(GameInterface::data->NeedShowObjectives({}));
    RaceGameLocal::local->isOnlyLocal = true;
}

TEST(StoryObjectiveText, TasksAndQuantitiesAsRowsShowThem) {
    struct Case {
        StoryObjective objective;
        std::string tag, value, row;
    };
    // Time is shown as minutes and seconds, 95 being 01:35, and its row has no counter. The other
    // tasks, None included, get a "0/" in front.
    for (const auto& c : std::vector<Case>{{{Task::Time, 95}, "time", "01:35", "01:35"},
                                           {{Task::Time, 100}, "time", "01:40", "01:40"},
                                           {{Task::Flips, 12}, "flips", "12", "0/12"},
                                           {{Task::Damage, 300}, "damage", "300", "0/300"},
                                           {{Task::None, 0}, "none", "0", "0/0"}}) {
        EXPECT_EQ(c.objective.TaskTag(), c.tag);
        EXPECT_EQ(c.objective.TaskValue(), c.value);
        EXPECT_EQ(GameInterfaceObjectives::FormatObjectiveText(c.objective.objective, c.objective.TaskValue()), c.row);
    }
}

} // namespace
} // namespace gf

#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "race/car/RaceCar.h"
#include "session/ambience/RaceGameAmbient.h"
#include "session/end/GameInterfaceEndGameFeedback.h"
#include "session/end/story/GameInterfaceEndGameButtonsStoryDefeat.h"
#include "session/end/story/GameInterfaceEndGameMenuOutcome.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryInformation.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryObjectives.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryReward.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryTime.h"
#include "session/end/story/GameInterfaceEndGameStory.h"
#include "session/end/story/GameInterfaceEndGameStoryVitory.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/GameInterface.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

#include "engine/content/Content.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include "ShoutClearance.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace gf {
namespace {

using Steps = GameInterfaceEndGameStory::GameInterfaceEndGameSteps;

// The shipped story stage of Desert Town run by itself: the race starts, one car crosses the line and the
// story end screen takes over, on the engine's virtual clock.
class StoryEnd : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(1, "story-end-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name(),
                   "DesertTownStory");
        ASSERT_GT(Until([] { return RaceGame::race && RaceGame::race->raceStarted; }, 60), 0);
        ASSERT_TRUE(GameInterfaceEndGameStory::data);
        screen = GameInterfaceEndGameStory::data.Get();
    }
    void TearDown() override {
        GameInterfaceEndGameStory::storyReport = nullptr;
        scene.Close();
    }
    void Frame() { scene.Frame(); }
    double Until(const std::function<bool()>& condition, double limit) {
        return test::RunUntil(condition, limit, [this] { Frame(); });
    }
    RaceCar& Car(int slot) { return *RaceGame::race->raceCars[std::size_t(slot)]->Get<RaceCar>(); }
    /// Runs the screen to its end, noting each step it passes; with `tap`, tapping ten times a second, as
    /// fast as a hurried thumb.
    std::vector<Steps> RunScreen(bool tap, double limit = 60) {
        std::vector<Steps> seen;
        double end = Time::TimeSinceStart() + limit;
        for (int frame = 0; screen && screen->step != Steps::Finished && Time::TimeSinceStart() < end; ++frame) {
            if (seen.empty() || seen.back() != screen->step) seen.push_back(screen->step);
            if (tap && frame % 6 == 0) InputSystem::Current()->Tap({640, 200});
            Frame();
        }
        if (screen) seen.push_back(screen->step);
        return seen;
    }
    static std::string Text(Node& root, const char* path) {
        Node* n = root.Find(path);
        Label* label = n ? n->Get<Label>() : nullptr;
        return label ? label->text : "(no label at " + std::string(path) + ")";
    }
    static float Alpha(Node* n) {
        auto* g = n ? n->Get<CanvasGroup>() : nullptr;
        return g ? g->alpha : -1;
    }

    test::StandaloneScene scene;
    GameInterfaceEndGameStory* screen = nullptr;
    /// What a story mode answers, for a test that lets one take the race over.
    GameInterfaceEndGameStoryReport report;
};

TEST_F(StoryEnd, AWinPlaysEveryPanelInOrderWithTheSampleNumbers) {
    Car(0).StatisticsFinishRace(95.25);
    // The end screen waits for the race interface to go.
    ASSERT_GT(Until([&] { return screen->step != Steps::None; }, 10), 0);
    EXPECT_FALSE(GameInterface::data);
    // The winning car is lifted over the veil.
    auto* group = RaceGame::mainRaceCar->Get<SortingGroup>();
    EXPECT_EQ(group->sortingLayer, SortingLayer::Named("Interface"));
    EXPECT_EQ(group->sortingOrder, 20);

    // Run by itself the result is in at once, so WaitingResult passes in the frame the screen opens.
    std::vector<Steps> expected{Steps::Background,      Steps::Outcome, Steps::Stars,
                                Steps::RaceInformation, Steps::Stats,   Steps::Time,
                                Steps::Objectives,      Steps::Reward,  Steps::Finished};
    auto seen = RunScreen(false);
    // Stats passes in one frame while the counters are not wired; every other step is seen.
    std::erase(seen, Steps::Stats);
    std::erase(expected, Steps::Stats);
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(screen->step, Steps::Finished);

    Node& root = screen->node();
    EXPECT_EQ(screen->outcomeScript->resultTag, GameInterfaceEndGameMenuOutcome::END_GAME_VICTORY_TAG);
    EXPECT_EQ(Alpha(root.Find("Outcome/Victory")), 1);
    EXPECT_EQ(Alpha(root.Find("Outcome/Defeat")), 0);
    EXPECT_FALSE(root.Find("Outcome/DefeatButtons/Double")->ActiveSelf());
    // The victory light is the screen's own preset.
    Node* ambient = RaceGameAmbient::Instance ? RaceGameAmbient::Instance->MainAmbient.Get() : nullptr;
    auto* lighting = ambient ? ambient->Get<EnvironmentLighting>() : nullptr;
    ASSERT_TRUE(lighting && lighting->Target());
    EXPECT_EQ(lighting->Target()->fogEnd, screen->ambientLightingData.fogEnd);

    // Stored [false, true] and this race [true, false] on a completed stage: one objective is new, so the
    // last star lands now (lit stars fill from the left), and with all three the set glows.
    auto& stars = *screen->victoryScript;
    EXPECT_EQ(stars.stars, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(stars.animate, (std::array<bool, 3>{false, false, true}));
    for (auto& star : stars.starObjs) EXPECT_TRUE(star->Children().front()->ActiveSelf());
    EXPECT_GT(Alpha(root.Find("Stars/Glow")), 0.5f);

    EXPECT_EQ(root.Find("Side/Information/Chapter")->Get<LocalizedLabel>()->ShownText(), "CHAPTER 1");
    EXPECT_EQ(root.Find("Side/Information/Stage")->Get<LocalizedLabel>()->ShownText(), "STAGE 2");
    EXPECT_EQ(root.Find("Side/Information/Track")->Get<LocalizedLabel>()->ShownText(), "DESERT TOWN · HIGHWAY 9");
    EXPECT_EQ(Text(root, "Side/Time/Value"), "01:35.250");
    EXPECT_TRUE(root.Find("Side/Objectives/Row1/Multiple")->ActiveSelf());
    EXPECT_FALSE(root.Find("Side/Objectives/Row1/Boss")->ActiveSelf());
    EXPECT_EQ(root.Find("Side/Objectives/Row2/Text")->Get<LocalizedLabel>()->ShownText(), "Flips: 1");
    EXPECT_EQ(root.Find("Side/Objectives/Row3/Text")->Get<LocalizedLabel>()->ShownText(), "Finish within 01:40");
    EXPECT_TRUE(root.Find("Side/Objectives/Row2/Star/Lit")->ActiveSelf()) << "met in this race";
    EXPECT_TRUE(root.Find("Side/Objectives/Row3/Star/Lit")->ActiveSelf()) << "met on an earlier win";
    EXPECT_EQ(Text(root, "Reward/Panel/Xp/Value"), "15");
    EXPECT_EQ(Text(root, "Reward/Panel/Silver/Value"), "50");
    EXPECT_EQ(Alpha(root.Find("Reward/Buttons/Continue")), 1);
    EXPECT_EQ(Alpha(root.Find("Reward/Buttons/Double")), 1);
}

TEST_F(StoryEnd, TheVictoryBannerNeverLandsOverTheShoutOfTheFinalPlace) {
    // A stage raced from the story map has its race scene's announcer, which shouts the place where the
    // banner lands.
    Content::Get().Instantiate("hud/announcer/announcer", scene.app->GetWorld().ActiveScene()->CreateRoot("Announcer"));
    ASSERT_TRUE(GameInterfaceActionText::data);
    Car(0).StatisticsFinishRace(95.25);
    Node& shout = GameInterfaceActionText::data->node();
    Node& banner = *screen->node().Find("Outcome/Victory");
    test::ShoutClearance look;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frame();
        look.Look(shout, banner);
    }
    EXPECT_TRUE(look.shoutSeen) << "FIRST PLACE! is shouted";
    EXPECT_TRUE(look.bannerSeen) << "VICTORY! comes all the same";
    EXPECT_EQ(look.overlappingFrames, 0) << "never the one over the other";
}

TEST_F(StoryEnd, TapsSkipEachStepOfAWinButLeaveTheButtonsShown) {
    Car(0).StatisticsFinishRace(80);
    ASSERT_GT(Until([&] { return screen->step == Steps::Background; }, 10), 0);
    double from = Time::TimeSinceStart();
    auto seen = RunScreen(true);
    double tapped = Time::TimeSinceStart() - from;
    ASSERT_EQ(screen->step, Steps::Finished);
    EXPECT_NE(std::find(seen.begin(), seen.end(), Steps::Reward), seen.end()) << "no step is jumped over";
    // Untouched, the stars, the three panels and five reward tweens take several seconds.
    EXPECT_LT(tapped, 2.5);
    Node& root = screen->node();
    EXPECT_EQ(Alpha(root.Find("Reward/Buttons/Continue")), 1);
    EXPECT_EQ(Alpha(root.Find("Reward/Buttons/Double")), 1);
    EXPECT_EQ(Text(root, "Reward/Panel/Silver/Value"), "50");
}

TEST_F(StoryEnd, ARivalFirstOverTheLineShowsOnlyTheDefeat) {
    Car(2).StatisticsFinishRace(70);
    ASSERT_GT(Until([&] { return screen->step != Steps::None; }, 10), 0);
    // The player's car was stopped, not finished: no celebration framing.
    EXPECT_NE(RaceGame::mainRaceCar->Get<SortingGroup>()->sortingLayer, SortingLayer::Named("Interface"));
    auto seen = RunScreen(false);
    EXPECT_EQ(seen, (std::vector<Steps>{Steps::Background, Steps::Finished}));
    ASSERT_GT(Until([&] { return screen->outcomeScript->IsCompleted(); }, 5), 0);

    Node& root = screen->node();
    EXPECT_EQ(screen->outcomeScript->resultTag, GameInterfaceEndGameMenuOutcome::END_GAME_LOSE_TAG);
    EXPECT_EQ(Alpha(root.Find("Outcome/Defeat")), 1);
    EXPECT_EQ(Alpha(root.Find("Outcome/Victory")), 0);
    // The scene's authored tank pays for a retry, so the set with the gas retry shows.
    EXPECT_TRUE(root.Find("Outcome/DefeatButtons/Double")->ActiveSelf());
    EXPECT_FALSE(root.Find("Outcome/DefeatButtons/Single")->ActiveSelf());
    EXPECT_EQ(Text(root, "Outcome/DefeatButtons/Double/Retry/Cost"), "5");
    EXPECT_EQ(Alpha(root.Find("Outcome/DefeatButtons/Double")), 1);
    // Nothing of the win runs.
    EXPECT_EQ(screen->victoryScript->step, GameInterfaceEndGameStatus::Steps::None);
    EXPECT_EQ(Alpha(root.Find("Stars")), 0);
    EXPECT_FALSE(root.Find("Reward/Buttons")->ActiveSelf());
    EXPECT_EQ(screen->rewardScript->step, GameInterfaceEndGameStatus::Steps::None);
}

TEST_F(StoryEnd, OnlyTheFirstWinOfAChaptersThirdStageAsksForARatingOnceTheRewardIsIn) {
    struct Case {
        const char* what;
        int stage;
        bool firstTime, rated, asks;
    };
    const Case cases[] = {
        {"third stage, first win", 3, true, false, true},
        {"second stage", 2, true, false, false},
        {"third stage won before", 3, false, false, false},
        {"a player who rated", 3, true, true, false},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) SetUp();
        first = false;
        // The story mode takes the race over from the start, with the game's save and data beside it, and
        // answers with the sample result of the case's stage.
        Scene& sc = *scene.app->GetWorld().ActiveScene();
        auto& storage = sc.CreateRoot("Storage").Add<Storage>();
        storage.LoadGameData();
        storage.Data->racesToFeedback = 1;
        auto& store = sc.CreateRoot("DataController").Add<DataController>();
        store.settings = std::make_shared<SettingsData>();
        store.settings->ratingAlert.everyRace = 5;
        store.user = std::make_shared<UserData>();
        store.user->rated = c.rated;
        report = {};
        report.finished = true;
        report.result = RaceGameLocal::local->RaceResultStory();
        report.result->stage = c.stage;
        report.result->firstTime = c.firstTime;
        report.objectives = RaceGameLocal::local->RaceObjectives();
        RaceGameLocal::local->isOnlyLocal = false;
        GameInterfaceEndGameStory::storyReport = [this] { return &report; };

        Car(0).StatisticsFinishRace(90);
        ASSERT_GT(Until([&] { return screen->step == Steps::Reward; }, 30), 0);
        // Nothing asks while the reward lands.
        auto& prompt = *GameInterfaceEndGameFeedback::data;
        auto opened = [] {
            return AnimatorUtilities::DOTweenAnimationIsActive(GameInterfaceEndGameFeedback::END_GAME_FEEDBACK_TAG);
        };
        EXPECT_FALSE(opened());
        ASSERT_GT(Until([&] { return screen->step == Steps::Finished; }, 30), 0);
        Until([] { return false; }, 1.5);
        EXPECT_EQ(screen->OffersRating(), c.asks);
        EXPECT_EQ(opened(), c.asks);
        EXPECT_EQ(Alpha(&prompt.node()), c.asks ? 1.0f : 0.0f);
        EXPECT_EQ(prompt.currentStars, c.asks ? prompt.starStars : 0);
        // A story race never counts towards the competitive prompt.
        EXPECT_EQ(storage.Data->racesToFeedback, 1);
    }
}

TEST_F(StoryEnd, StarsFollowTheObjectivesAndAMissingRecordIsANewStage) {
    auto& stars = *screen->victoryScript;
    using O = StoryObjective::Task;
    std::vector<StoryRaceObjective> both{{{O::Flips, 3}, true}, {{O::Kills, 2}, true}};
    std::vector<StoryRaceObjective> first{{{O::Flips, 3}, true}, {{O::Kills, 2}, false}};
    UserDataStoryStage won{true, {true, false}};
    UserDataStoryStage noFlags{true, {}};
    struct Case {
        const char* name;
        const std::vector<StoryRaceObjective>& objectives;
        const UserDataStoryStage* stored;
        std::array<bool, 3> shown, animate;
    } cases[] = {
        // Never played: the win's star and both objectives land now, in order.
        {"first win, both met", both, nullptr, {true, true, true}, {true, true, true}},
        {"first win, one met", first, nullptr, {true, true, false}, {true, true, false}},
        // Won before with objective 1: only objective 2 is new.
        {"repeat, second met now", both, &won, {true, true, true}, {false, false, true}},
        {"repeat, nothing new", first, &won, {true, true, false}, {false, false, false}},
        // A record without flags counts every objective as never met, and reads no flag past its end.
        {"record without flags", first, &noFlags, {true, true, false}, {false, true, false}},
    };
    for (auto& c : cases) {
        stars.Setup(false, c.objectives, c.stored);
        EXPECT_EQ(stars.stars, c.shown) << c.name;
        EXPECT_EQ(stars.animate, c.animate) << c.name;
        EXPECT_TRUE(stars.starsObj->ActiveSelf()) << c.name;
        EXPECT_FALSE(stars.trophyObj->ActiveSelf()) << c.name;
    }
    // A boss stage shows the trophy instead, and always glows.
    stars.Setup(true, {}, nullptr);
    EXPECT_TRUE(stars.trophyObj->ActiveSelf());
    EXPECT_FALSE(stars.starsObj->ActiveSelf());
    stars.StartTask(stars.Show());
    ASSERT_GT(Until([&] { return stars.IsCompleted(); }, 5), 0);
    // The glow goes on after the panel has let the screen move on.
    EXPECT_GT(Until([&] { return Alpha(stars.node().Find("Glow")) > 0.5f; }, 2), 0);
}

TEST_F(StoryEnd, ObjectiveRowsReadMissingFlagsAsNeverMet) {
    auto& panel = *screen->objectivesScript;
    using O = StoryObjective::Task;
    Node& root = panel.node();
    auto lit = [&](const char* row) { return root.Find(std::string(row) + "/Star/Lit")->ActiveSelf(); };

    auto stored = std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {true}});
    panel.StartTask(panel.Show(false, {{{O::Damage, 400}, false}, {{O::Time, 95}, false}}, stored));
    ASSERT_GT(Until([&] { return panel.IsCompleted(); }, 5), 0);
    EXPECT_TRUE(lit("Row2")) << "flag 0 was stored";
    EXPECT_FALSE(lit("Row3")) << "the record has no flag 1";
    EXPECT_EQ(root.Find("Row3/Text")->Get<LocalizedLabel>()->ShownText(), "Finish within 01:35");

    // No objectives at all: a single row saying to win, the others hidden.
    panel.ShowFirstObjective(false, 0);
    EXPECT_TRUE(root.Find("Row1/Unique")->ActiveSelf());
    EXPECT_FALSE(root.Find("Row1/Multiple")->ActiveSelf());
    panel.ShowFirstObjective(true, 0);
    EXPECT_TRUE(root.Find("Row1/Boss")->ActiveSelf());
    EXPECT_FALSE(root.Find("Row1/Unique")->ActiveSelf());
}

TEST(StoryEndTexts, TimesTracksAndObjectiveValues) {
    struct {
        double seconds;
        const char* text;
    } times[] = {{95.25, "01:35.250"},        {0, "00:00.000"},     {59.9996, "01:00.000"}, {-3, "00:00.000"},
                 {std::nan(""), "00:00.000"}, {3600.5, "60:00.500"}};
    for (auto& t : times) EXPECT_EQ(GameInterfaceEndGameMenuStoryTime::FormatTime(t.seconds), t.text) << t.seconds;

    EXPECT_EQ(GameInterfaceEndGameMenuStoryInformation::TrackKey("DesertTownStory", "Highway9", ""),
              "track-deserttownstory-highway9");
    EXPECT_EQ(GameInterfaceEndGameMenuStoryInformation::TrackKey("DesertTownStory", "PredatorBoss", "Predator"),
              "predator-carname");

    using O = StoryObjective::Task;
    EXPECT_EQ(GameInterfaceEndGameMenuStoryObjectives::TaskValue({O::Time, 95}), "01:35");
    EXPECT_EQ(GameInterfaceEndGameMenuStoryObjectives::TaskValue({O::Flips, 12}), "12");
    EXPECT_EQ(GameInterfaceEndGameMenuStoryObjectives::TaskTag({O::Damage, 1}), "damage");
    EXPECT_EQ(GameInterfaceEndGameMenuStoryObjectives::TaskTag({O::None, 0}), "none");
}

} // namespace
} // namespace gf

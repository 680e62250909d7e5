#include "core/ui/AnimatorUtilities.h"
#include "core/ui/Badges.h"
#include "menus/missions/MenuMissionsItem.h"
#include "race/car/RaceCar.h"
#include "session/end/GameInterfaceEndGameFeedback.h"
#include "session/end/competitive/GameInterfaceEndGameCompetitive.h"
#include "session/end/competitive/PlayerNameText.h"
#include "session/end/stats/GameInterfaceEndGameStatsBars.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"
#include "session/flow/RaceGameLocal.h"
#include "session/flow/RaceGameProgress.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

#include "core/services/CommandLine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include "ShoutClearance.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace gf {
namespace {

// The shipped Desert Town run by itself to its trophy end screen, or Sand Storm to its league one. The
// development aid drops a slot's car at the finish line (keys 1 to 6), so a test chooses the finishing order.
class CompetitiveEnd : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { scene.Close(); }
    void Open(const std::string& sceneName = "DesertTown", const std::string& track = "Highway9") {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(1,
                   "end-competitive-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name(),
                   sceneName, track);
        GameOptions::Current().dev = true;
        input = scene.app->Service<InputSystem>();
        ASSERT_NE(input, nullptr);
        ASSERT_GT(Until([] { return RaceGame::race && RaceGame::race->raceStarted; }, 40), 0);
    }
    void Frame() {
        scene.Frame();
        if (onFrame) onFrame();
    }
    double Until(const std::function<bool()>& condition, double limit) {
        return test::RunUntil(condition, limit, [this] { Frame(); });
    }
    RaceCar& Car(int slot) { return *RaceGame::race->raceCars[std::size_t(slot)]->Get<RaceCar>(); }
    bool Finished(int slot) { return Car(slot).ProgressStatistics().status == RaceCarStatisticsStatus::Finished; }
    /// Drops the car of a grid slot at the line and waits for it to cross.
    void Finish(int slot) {
        std::string key = std::to_string(slot + 1);
        input->PressKey(key);
        Frame();
        input->ReleaseKey(key);
        ASSERT_GT(Until([&] { return Finished(slot); }, 5), 0) << "slot " << slot << " crossed the line";
    }
    /// The player crosses the line after the given slots; the screen then opens.
    void FinishAfter(const std::vector<int>& ahead) {
        for (int slot : ahead) Finish(slot);
        Finish(0);
        ASSERT_GT(
            Until([&] { return Screen().step != GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::None; },
                  10),
            0);
    }
    GameInterfaceEndGameCompetitive& Screen() { return *RaceGameEnding::data->competitiveTrophyScript; }
    /// Runs frames until the screen reaches a step; its time then, or -1.
    double UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps step, double limit = 30) {
        return Until([&] { return Screen().step == step; }, limit);
    }

    test::StandaloneScene scene;
    InputSystem* input = nullptr;
    /// Looks at the game after every frame.
    std::function<void()> onFrame;
};

struct BoxTurn {
    int box;
    std::string state;
    double at;
};

TEST_F(CompetitiveEnd, ThePlayersBoxComesFirstThenThePlacesInOrderEachHeldItsTime) {
    struct Case {
        const char* what;
        std::vector<int> ahead; // slots crossing before the player
        std::vector<BoxTurn> turns;
        bool podium;
    };
    const Case cases[] = {
        {"the winner",
         {},
         {{0, "Player", 0}, {1, "First", 0}, {2, "First", 0}, {3, "Last", 0}, {4, "Last", 0}, {5, "Last", 0}},
         true},
        {"fourth",
         {1, 2, 3},
         {{3, "Player", 0}, {0, "First", 0}, {1, "First", 0}, {2, "First", 0}, {4, "Last", 0}, {5, "Last", 0}},
         false},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            scene.Close();
            Open();
        }
        first = false;
        // Each box is noted as it leaves its waiting state, from the moment the screen opens.
        std::vector<BoxTurn> turns;
        std::vector<bool> seen(6, false);
        onFrame = [&] {
            auto* ending = RaceGameEnding::data.Get();
            if (!ending || !ending->competitiveTrophyScript) return;
            auto& boxes = ending->competitiveTrophyScript->podiumScript->podiums;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                auto state = boxes[i]->BoxAnimator()->GetCurrentState(0).name;
                if (seen[i] || state == GameInterfaceEndGamePodium::NONE_ANIMATION) continue;
                seen[i] = true;
                turns.push_back({int(i), state, Time::TimeSinceStart()});
            }
        };
        FinishAfter(c.ahead);
        // The rest cross as the screen opens, so every box gets its turn.
        for (int slot = 1; slot < 6; ++slot)
            if (!Finished(slot)) Finish(slot);
        auto& podium = *Screen().podiumScript;
        ASSERT_GT(Until([&] { return podium.step == EndGamePodiumSteps::Finished; }, 20), 0);
        onFrame = nullptr;
        ASSERT_EQ(turns.size(), c.turns.size());
        for (std::size_t i = 0; i < turns.size(); ++i) {
            EXPECT_EQ(turns[i].box, c.turns[i].box) << "turn " << i;
            EXPECT_EQ(turns[i].state, c.turns[i].state) << "turn " << i;
        }
        int mine = c.turns[0].box;
        EXPECT_EQ(podium.mainPosition, mine);
        EXPECT_EQ(podium.podiums[std::size_t(mine)]->BoxAnimator()->GetBool(
                      GameInterfaceEndGamePodium::MAIN_PLAYER_PODIUM_BOOL),
                  c.podium);
        // Each box holds for its kind before the next starts, give or take the frames a trigger takes.
        for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
            float hold = turns[i].state == "Player"  ? podium.secondsMain
                         : turns[i].state == "First" ? podium.secondsFirst
                                                     : podium.secondsLast;
            double gap = turns[i + 1].at - turns[i].at;
            EXPECT_GT(gap, hold) << "after turn " << i;
            EXPECT_LT(gap, hold + 4.0 / 60) << "after turn " << i;
        }
    }
}

TEST_F(CompetitiveEnd, TheTitleNeverDropsOverTheShoutOfTheFinalPlace) {
    ASSERT_TRUE(GameInterfaceActionText::data);
    test::ShoutClearance look;
    Node& shout = GameInterfaceActionText::data->node();
    onFrame = [&] {
        if (RaceGameEnding::data && RaceGameEnding::data->competitiveTrophyScript)
            look.Look(shout, *Screen().node().Find("Header"));
    };
    FinishAfter({});
    ASSERT_GT(UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::Background, 10), 0);
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_TRUE(look.shoutSeen) << "FIRST PLACE! is shouted";
    EXPECT_TRUE(look.bannerSeen) << "RACE RESULTS comes all the same";
    EXPECT_EQ(look.overlappingFrames, 0) << "never the one over the other";
}

TEST_F(CompetitiveEnd, ThePodiumLetsTheScreenOnAtTheFirstCarStillRacingAndFillsItsBoxLater) {
    FinishAfter({2});
    auto& podium = *Screen().podiumScript;
    // Only the two finishers have boxes; past them the screen goes on without waiting for the others.
    ASSERT_GT(UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::Background, 10), 0);
    EXPECT_EQ(GameInterfaceEndGamePodium::ShownCount(), 2);
    EXPECT_EQ(podium.currentPosition, 2);
    EXPECT_NE(podium.step, EndGamePodiumSteps::Finished);
    auto box = [&](int i) { return podium.podiums[std::size_t(i)].Get(); };
    EXPECT_EQ(box(0)->nameMesh->Text(), "Rustbucket");
    EXPECT_EQ(box(1)->nameMesh->Text(), "Vanguard");
    EXPECT_EQ(box(1)->timeMesh->Text(), GameInterfaceEndGamePodium::FormatTime(Car(0).ProgressStatistics().raceTime));
    EXPECT_EQ(box(2)->BoxAnimator()->GetCurrentState(0).name, GameInterfaceEndGamePodium::NONE_ANIMATION);
    // A later finisher takes the next box, which then drops in behind the missions.
    Finish(4);
    ASSERT_GT(Until([&] { return box(2)->BoxAnimator()->GetCurrentState(0).name == "First"; }, 2), 0);
    EXPECT_EQ(box(2)->nameMesh->Text(), "Cinder Rook");
}

TEST_F(CompetitiveEnd, UntouchedTheScreenShowsOnlyTheMissionsThisRaceMovedOnThenTheTabsAndThePrompt) {
    FinishAfter({});
    double podium = UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::Podium, 2);
    ASSERT_GT(podium, 0) << "a stand-alone race has its result at once";
    ASSERT_GT(UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::Missions), 0);
    auto& missions = *Screen().missionsScript;
    ASSERT_GT(Until([&] { return missions.step == EndGameMissionsSteps::Missions; }, 2), 0);
    // The sample result: mission 1 claimed by this race, 2 and 4 in progress, 3 claimed before: not shown.
    ASSERT_EQ(missions.cards.size(), 3u);
    const int ids[] = {1, 2, 4};
    const int progress[] = {10, 0, 10};
    for (int i = 0; i < 3; ++i) {
        auto& card = *missions.cards[std::size_t(i)];
        EXPECT_EQ(card.mission.id, ids[i]);
        EXPECT_EQ(card.current, progress[i]);
        EXPECT_EQ(card.node().Get<RectTransform>()->at.y, -(missions.START_SIZE + missions.ITEM_SIZE * float(i)));
    }
    double shown = Time::TimeSinceStart();
    EXPECT_TRUE(missions.HasMissions());
    EXPECT_EQ(missions.cards[0]->objectiveLocalizeStringEvent->ShownText(), "Do 10 flips");
    EXPECT_EQ(missions.cards[0]->chipsText->Text(), "100");
    // The claimed card's tick comes after a moment.
    EXPECT_FALSE(missions.cards[0]->checkedObj->ActiveSelf());
    Until([] { return false; }, 1.6);
    EXPECT_TRUE(missions.cards[0]->checkedObj->ActiveSelf());
    EXPECT_FALSE(missions.cards[1]->checkedObj->ActiveSelf());
    // The pop-up covers the middle of the podium's row: the boxes step back while it is up and return after.
    auto& boxes = Screen().podiumScript->podiums;
    auto boxAlpha = [&](std::size_t i) {
        auto* group = boxes[i]->node().Get<CanvasGroup>();
        return group ? group->alpha : -1.0f;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxAlpha(i), 0) << "box " << i;
    ASSERT_GT(Until([&] { return missions.step == EndGameMissionsSteps::Finished; }, 10), 0);
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxAlpha(i), 1) << "box " << i;
    // The pop-up stays its while, closes, and the screen ends with the tabs and, stand-alone, the prompt.
    double end = UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::Finished, 15);
    ASSERT_GT(end, 0);
    EXPECT_GT(end - shown, missions.waitingSeconds);
    EXPECT_EQ(Screen().menuScript->tab, GameInterfaceEndGameMenu::Tab::Stats);
    Until([] { return false; }, 1);
    EXPECT_FALSE(TweenSystem::Current()->AnyPlaying(GameInterfaceEndGameMenu::GAME_END_MENU_TAG));
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsComplete(GameInterfaceEndGameMenu::GAME_END_MENU_TAG));
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsComplete(GameInterfaceEndGameFeedback::END_GAME_FEEDBACK_TAG));
    EXPECT_EQ(GameInterfaceEndGameFeedback::data->currentStars, GameInterfaceEndGameFeedback::data->starStars);
}

TEST_F(CompetitiveEnd, ABoxFollowsItsCarWhateverTheNameAndDrawsTheNameAsTyped) {
    FinishAfter({});
    auto& box = *Screen().podiumScript->podiums[5];
    auto row = [&](int slot, std::string name, float time) {
        RaceGameStatisticsCar r;
        r.player = std::make_shared<PlayerData>(*Car(slot).Player());
        r.player->user->username = std::move(name);
        r.index = slot;
        r.statistics.raceTime = time;
        return r;
    };
    // Two players of one name in other cars: the avatar follows the car, not the name.
    auto a = row(1, "Twin", 61.5f), b = row(2, "Twin", 62.25f);
    Sprite avatarA = RaceGame::race->GetAvatar(*a.player, true), avatarB = RaceGame::race->GetAvatar(*b.player, true);
    ASSERT_NE(avatarA.Name(), avatarB.Name());
    box.Show(a);
    EXPECT_EQ(box.avatar->sprite.Name(), avatarA.Name());
    box.Show(b);
    EXPECT_EQ(box.avatar->sprite.Name(), avatarB.Name()) << "same name, other car";
    EXPECT_EQ(box.timeMesh->Text(), "01:02.250");
    // A typed name is never read as markup or a variable, and a long one is cut to fit.
    box.Show(row(3, "<size=200%>{value}</size>", 70));
    EXPECT_TRUE(box.nameMesh->literal);
    EXPECT_EQ(box.nameMesh->Text(), "<size=200%>{v\xE2\x80\xA6");
    EXPECT_EQ(box.nameMesh->CharacterCount(), PlayerNameText::MAX_CHARACTERS);
    // A driver who left has no time: the mark shows instead.
    box.Show(row(4, "Gone", 0));
    EXPECT_TRUE(box.disconnectedObject->ActiveSelf());
    EXPECT_FALSE(box.timeMesh->node().Parent()->ActiveSelf());
    EXPECT_EQ(box.timeMesh->Text(), "Disconnected");
}

TEST_F(CompetitiveEnd, SandStormIsALeagueRaceWhoseCardsWaitForTheReportAndStepAsideForTheMissionsTab) {
    using Steps = GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps;
    scene.Close();
    Open("SandStorm", "SandStorm");
    EXPECT_EQ(RaceGameLocal::local->competitiveType, CompetitiveType::League);
    Finish(0);
    auto& league = *RaceGameEnding::data->competitiveLeagueScript;
    ASSERT_GT(Until([&] { return league.step == Steps::Podium; }, 10), 0);
    EXPECT_EQ(league.type, CompetitiveType::League);
    EXPECT_EQ(Screen().step, Steps::None) << "the trophy screen stays shut";
    EXPECT_FALSE(Screen().node().ActiveSelf());
    EXPECT_EQ(league.node().Find("Header/Kind/Text")->Get<LocalizedLabel>()->ShownText(), "LEAGUE RACE");

    Node& stats = league.statsScript->node();
    Node& card = league.statsScript->playerLeagueDivisionScript->node();
    EXPECT_FALSE(league.statsScript->playerRankScript) << "a league race moves no trophies";
    auto alpha = [](Node& n) {
        auto* group = n.Get<CanvasGroup>();
        return group ? group->alpha : -1.0f;
    };
    auto shown = [&](const char* path) { return card.Find(path)->Get<LocalizedLabel>()->ShownText(); };
    // Over the podium and the missions nothing of the report shows yet.
    ASSERT_GT(Until([&] { return league.step == Steps::Missions; }, 10), 0);
    EXPECT_EQ(alpha(*stats.Find("Frame")), 0);
    EXPECT_EQ(alpha(card), 0);
    // The card slides in with the division before the race, and carries the sample's 10 points over 20.
    ASSERT_GT(Until([&] { return alpha(card) == 1; }, 20), 0);
    EXPECT_EQ(shown("Division"), "DIVISION 2");
    EXPECT_EQ(shown("Season/Text"), "SEASON 1");
    ASSERT_GT(Until([&] { return league.step == Steps::Finished; }, 40), 0);
    EXPECT_EQ(shown("Division"), "DIVISION 3");
    EXPECT_EQ(card.Find("Score/Bar/Value")->Get<Label>()->Text(), "26/30");
    EXPECT_EQ(shown("Score/Change"), "+10");
    EXPECT_EQ(card.Find("Badge")->Get<Image>()->sprite.Name(),
              card.Find("Badge")->Get<LeagueBadge>()->badgesImages[2].Name());

    // The missions tab takes the whole report away, and the statistics tab brings it back.
    auto& menu = *league.menuScript;
    Until([] { return false; }, 1);
    menu.GoToMissions();
    ASSERT_GT(Until([&] { return !menu.loading; }, 3), 0);
    EXPECT_EQ(alpha(*stats.Find("Frame")), 0);
    EXPECT_EQ(alpha(league.missionsScript->node()), 1);
    menu.GoToStats();
    ASSERT_GT(Until([&] { return !menu.loading; }, 3), 0);
    EXPECT_EQ(alpha(*stats.Find("Frame")), 1);
    EXPECT_EQ(alpha(card), 1);
}

TEST(PlayerNameText, ShortensByCharactersNotBytes) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Vanguard", "Vanguard"},
        {"Exactly14Chars", "Exactly14Chars"},
        {"Fifteen-Letters", "Fifteen-Lette\xE2\x80\xA6"},
        // Two-byte letters: fourteen of them fit, fifteen are cut between letters.
        {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3"
         "\xB1\xC3\xB1",
         "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xE2"
         "\x80\xA6"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerNameText::Shorten(c.name), c.shown) << c.name;
}

TEST_F(CompetitiveEnd, TheVideoButtonCarriesThePlusAndItsChipsAndStandAloneButtonsAreInert) {
    RaceGameLocal::local->advertisingChips = 250;
    FinishAfter({});
    ASSERT_GT(UntilStep(GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::Background, 10), 0);
    auto& buttons = *Screen().buttonsScript;
    EXPECT_EQ(buttons.adChipsText->Text(), "+250");
    EXPECT_EQ(buttons.adChipsText->CharacterCount(), 4) << "the plus shows with its number";
    // Stand-alone there is no race to pay doubled chips into: continue comes alone.
    ASSERT_GT(Until(
                  [] {
                      return AnimatorUtilities::DOTweenAnimationIsComplete(
                          GameInterfaceEndGameButtons::END_GAME_BUTTONS_CONTINUE_SINGLE_TAG);
                  },
                  2),
              0);
    EXPECT_FALSE(
        AnimatorUtilities::DOTweenAnimationIsActive(GameInterfaceEndGameButtons::END_GAME_BUTTONS_CONTINUE_VIDEO_TAG));
    // Without the game's data both buttons take the press and go nowhere.
    buttons.DoubleChips();
    buttons.Continue();
    Frame();
    EXPECT_TRUE(buttons.activeContinue);
    EXPECT_FALSE(buttons.clicked);
    EXPECT_FALSE(buttons.loading);
    EXPECT_EQ(scene.app->GetWorld().ActiveScene()->Name(), "DesertTown");
}

} // namespace
} // namespace gf

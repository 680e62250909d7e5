// The new players' tips on the shipped menu scene, with the local save: which tip each screen's rule lets
// through, and how a tip is raised, lowered, recorded and kept from showing twice.

#include "menus/tips/MenuTips.h"
#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/hub/MenuMain.h"
#include "support/StandaloneScene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace gf {
namespace {

using Screen = MenuTips::Screen;
using TipType = MenuTips::TipType;

// The save and the player data live in the persistent scene, so they outlast Reload(), which loads
// the menu scene anew. That lets a test tell what is remembered for one visit from what is
// recorded for good.
class MenuTipsScene : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("tips-") + info->name(), "Menu");
        Scene& kept = game.app->GetWorld().Persistent();
        save = &kept.CreateRoot("Storage").Add<Storage>();
        save->LoadGameData();
        store = &kept.CreateRoot("Data").Add<DataController>();
        store->user = std::make_shared<UserData>();
        store->user->username = "Vanguard";
        // Inside the range in which tips are given; the limits themselves, 0, 500 and 501, have a
        // test of their own.
        store->user->xp = 120;
        // The rule cases index chapter 0 directly, so it has to exist.
        store->user->story.chapters.resize(1);
        store->settings = std::make_shared<SettingsData>();
        // The league cases stand on both sides of this threshold, with 199 and 200 trophies.
        store->settings->season.league.unlock = SettingsSeasonLeagueUnlock{.trophies = 200};
        // Comes last so that the menu starts with the save, the user and the settings in place.
        Reload();
    }

    /// A fresh visit of the menu scene.
    void Reload() {
        // The new scene brings a new MenuTips, which forgets the screens that had their tip.
        // Recorded tips stay, as they are in the save.
        ASSERT_TRUE(game.app->GetWorld().LoadSceneNow("Menu"));
        game.Frame();
        ASSERT_TRUE(MenuTips::Instance);
    }
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    // Where the tap lands does not matter for lowering a hand, so a corner will do. The frame
    // after it lets the input be handled.
    void Click() {
        InputSystem::Current()->Tap(Vec2(4, 4));
        game.Frame();
    }
    // Looked up at each call because Reload() replaces the instance; a reference kept across it
    // would dangle.
    MenuTips& tips() { return *MenuTips::Instance; }
    UserData& user() { return *store->user; }
    /// The tip types whose hand is up.
    std::vector<TipType> Raised() {
        // The result follows the order of the tips list. A tip without a hand is passed over,
        // which the story tip added in the last test needs.
        std::vector<TipType> up;
        for (auto& tip : tips().tips)
            if (tip.hand && tip.hand->ActiveSelf()) up.push_back(tip.type);
        return up;
    }
    // Looks in the saved list of names, so it tells whether a tip was recorded and not whether it
    // is on screen.
    bool Recorded(TipType type) {
        auto& shown = save->Data->menuTipsShowed;
        return std::ranges::find(shown, std::string(MenuTips::TipName(type))) != shown.end();
    }

    test::StandaloneScene game;
    Storage* save = nullptr;
    DataController* store = nullptr;
};

TEST_F(MenuTipsScene, EachScreenLetsItsOwnTypesThroughOnTheirRules) {
    struct Case {
        const char* name;
        // What the case changes in the profile or the tips before the rule is asked; left empty,
        // the base profile is used as it is.
        std::function<void(UserData&, MenuTips&)> set;
        Screen screen;
        TipType type;
        bool shows;
    } cases[] = {
        {"store coins on the hub", {}, Screen::MAIN, TipType::COINS_STORE, true},
        {"store coins in the garage", {}, Screen::GARAGE, TipType::COINS_STORE, false},
        {"competitive button at stage 3", [](UserData& u, MenuTips&) { u.story.chapters[0].currentStage = 3; },
         Screen::MAIN, TipType::MULTIPLAYER_BUTTON, false},
        {"competitive button at stage 4", [](UserData& u, MenuTips&) { u.story.chapters[0].currentStage = 4; },
         Screen::MAIN, TipType::MULTIPLAYER_BUTTON, true},
        {"free upgrade not offered", {}, Screen::GARAGE, TipType::CAR_MOTOR_UPGRADE_AD, false},
        {"free upgrade offered", [](UserData&, MenuTips& t) { t.SetFreeCarUpgrade(); }, Screen::GARAGE,
         TipType::CAR_MOTOR_UPGRADE_AD, true},
        {"no new part", {}, Screen::GARAGE, TipType::CAR_CUSTOMIZE_BUTTON, false},
        {"two stars", [](UserData& u, MenuTips&) { u.story.chapters[0].stars = 2; }, Screen::STORY,
         TipType::STORY_REWARDS, false},
        {"three stars, chest shut", [](UserData& u, MenuTips&) { u.story.chapters[0].stars = 3; }, Screen::STORY,
         TipType::STORY_REWARDS, true},
        {"three stars, chest opened",
         [](UserData& u, MenuTips&) {
             // Three stars alone let the tip through in the case above, so the opened chest is
             // what stops it here.
             u.story.chapters[0].stars = 3;
             u.story.chapters[0].chestsOpened = {true};
         },
         Screen::STORY, TipType::STORY_REWARDS, false},
        {"objectives at stage 1", [](UserData& u, MenuTips&) { u.story.chapters[0].currentStage = 1; },
         Screen::STORY_STAGE, TipType::STORY_STAGE_OBJECTIVES, false},
        {"objectives at stage 9", [](UserData& u, MenuTips&) { u.story.chapters[0].currentStage = 9; },
         Screen::STORY_STAGE, TipType::STORY_STAGE_OBJECTIVES, true},
        {"objectives at stage 10", [](UserData& u, MenuTips&) { u.story.chapters[0].currentStage = 10; },
         Screen::STORY_STAGE, TipType::STORY_STAGE_OBJECTIVES, false},
        {"trophy road at 9", [](UserData& u, MenuTips&) { u.trophies = 9; }, Screen::MULTIPLAYER, TipType::TROPHY_ROAD,
         false},
        {"trophy road at 10", [](UserData& u, MenuTips&) { u.trophies = 10; }, Screen::MULTIPLAYER,
         TipType::TROPHY_ROAD, true},
        {"league below its trophies", [](UserData& u, MenuTips&) { u.trophies = 199; }, Screen::MULTIPLAYER,
         TipType::LEAGUE_UNLOCK, false},
        {"league reached", [](UserData& u, MenuTips&) { u.trophies = 200; }, Screen::MULTIPLAYER,
         TipType::LEAGUE_UNLOCK, true},
        {"league already open",
         [](UserData& u, MenuTips&) {
             // Well over the 200 needed, so it is the active league and not the trophies that
             // holds the tip back.
             u.trophies = 250;
             u.season.league.active = true;
         },
         Screen::MULTIPLAYER, TipType::LEAGUE_UNLOCK, false},
        {"missions", {}, Screen::MAIN, TipType::MISSIONS_BUTTON, false},
    };
    UserData base = user();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user() = base;
        // All cases share one MenuTips, so its flag has to be put back as well as the profile, or
        // an offered upgrade could leak into later cases.
        tips().canShieldUpgrade = false;
        if (c.set) c.set(user(), tips());
        EXPECT_EQ(tips().CanShowTip(c.screen, c.type), c.shows);
    }
    // A type once recorded never passes again, whatever its rule says.
    user() = base;
    // The first case let this same type through on the same profile, so the record is the one
    // thing that changes the answer.
    tips().SaveShowedTip(TipType::COINS_STORE);
    EXPECT_FALSE(tips().CanShowTip(Screen::MAIN, TipType::COINS_STORE));
}

TEST_F(MenuTipsScene, OnlyPlayersWithSomeButLittleXpSeeTipsAndNeverOverTheCongratulations) {
    // The first values outside the range on either side. The menu is reloaded after xp is set, so
    // the visit begins with that value.
    for (int xp : {0, 501}) {
        SCOPED_TRACE(xp);
        user().xp = xp;
        Reload();
        tips().Show(Screen::MAIN);
        Run(1.5);
        EXPECT_TRUE(Raised().empty());
        // A refused call must not use up the screen's one tip of the visit.
        EXPECT_TRUE(tips().screenSceneShowed.empty());
    }
    user().xp = 500;
    Reload();
    ASSERT_TRUE(MenuCongratulations::data);
    MenuCongratulations::data->active = true;
    // Refused while the congratulations are up. The second call, on the same visit, gets its tip
    // precisely because the first left no trace in `screenSceneShowed`.
    tips().Show(Screen::MAIN);
    EXPECT_TRUE(tips().screenSceneShowed.empty());
    MenuCongratulations::data->active = false;
    tips().Show(Screen::MAIN);
    Run(1.5);
    EXPECT_EQ(Raised(), std::vector<TipType>{TipType::COINS_STORE});
}

TEST_F(MenuTipsScene, AHubTipShowsOncePerVisitAndIsRecordedOnlyWhenItsButtonIsOpened) {
    tips().Show(Screen::MAIN);
    EXPECT_TRUE(Raised().empty()) << "the hand rises after a second";
    // Just past the one-second delay of the hand.
    Run(1.1);
    EXPECT_EQ(Raised(), std::vector<TipType>{TipType::COINS_STORE});
    EXPECT_TRUE(tips().IsActive());
    Run(1);
    Click();
    Run(0.4);
    EXPECT_TRUE(Raised().empty()) << "a tap anywhere lowers it";
    EXPECT_FALSE(tips().IsActive());

    tips().Show(Screen::MAIN);
    // Waits beyond the delay, so an empty result means no hand is coming and not that it is still
    // due.
    Run(1.5);
    EXPECT_TRUE(Raised().empty()) << "the hub has had its tip this visit";
    EXPECT_FALSE(Recorded(TipType::COINS_STORE));

    // Not opened before the scene went: it comes back on the next visit.
    Reload();
    tips().Show(Screen::MAIN);
    Run(1.1);
    EXPECT_EQ(Raised(), std::vector<TipType>{TipType::COINS_STORE});
    // Stands for the store being opened from its button. Showing the tip and tapping it away did
    // not record it, as checked above.
    tips().SaveTipIfShowed(TipType::COINS_STORE);
    EXPECT_TRUE(Recorded(TipType::COINS_STORE));
    tips().SaveTipIfShowed(TipType::TV_REWARD);
    EXPECT_FALSE(Recorded(TipType::TV_REWARD)) << "only a tip that showed is recorded";

    // With the store tip recorded, its rule fails on this visit and the hub's next tip gets its
    // turn.
    Reload();
    tips().Show(Screen::MAIN);
    Run(1.1);
    EXPECT_EQ(Raised(), std::vector<TipType>{TipType::TV_REWARD}) << "the next tip in order";
}

TEST_F(MenuTipsScene, AutoRecordedTipsAreSavedAsTheyShowAndANewScreenLowersTheRaisedHand) {
    // 12 trophies pass the 10 the trophy road asks for and stay below the league's 200, so the
    // multiplayer screen has just that tip to give.
    user().trophies = 12;
    tips().Show(Screen::MAIN);
    Run(1.1);
    ASSERT_EQ(Raised(), std::vector<TipType>{TipType::COINS_STORE});
    tips().Show(Screen::MULTIPLAYER);
    // Checked before another frame runs: Show() itself takes the old hand down.
    EXPECT_TRUE(Raised().empty()) << "the hub's hand goes before the next rises";
    Run(1.1);
    EXPECT_EQ(Raised(), std::vector<TipType>{TipType::TROPHY_ROAD});
    EXPECT_FALSE(Recorded(TipType::TROPHY_ROAD)) << "recorded when the trophy road opens";

    // The story map's chest tip, as the map will author it.
    tips().tips.push_back({Screen::STORY, TipType::STORY_REWARDS, {}});
    // Three stars with no chest opened is the state in which the rule lets this tip through. The
    // record is there as soon as Show() returns, without waiting for a hand.
    user().story.chapters[0].stars = 3;
    tips().Show(Screen::STORY);
    EXPECT_TRUE(Recorded(TipType::STORY_REWARDS)) << "whether or not the chest is opened";
}

} // namespace
} // namespace gf

// The shipped menu scene, headless on the virtual clock, with a profile in the data store: the hub's switches,
// its Back table, the modal stack and the wallet's counters.

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "engine/content/Content.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/wallet/MenuMoney.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Gives its tests a menu already past the first switch: SetUp plants the data store by hand, runs
// one frame, then drives the hub to its main screen. A test therefore begins with no switch
// running and interfaceMenu at Main, and time moves on only as it runs frames.
struct MenuHub : ::testing::Test {
    test::StandaloneScene game;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("hub-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        // User and settings are filled before the first frame, so whatever reads them as the scene
        // starts finds them in place. The balances 1250 and 40 are the numbers the wallet test
        // expects its counters to have reached.
        store.user = std::make_shared<UserData>();
        store.user->username = "Vanguard";
        store.user->silverCoin = 1250;
        store.user->goldCoin = 40;
        store.user->trophies = 120;
        store.settings = std::make_shared<SettingsData>();
        game.Frame();
        // A fatal assertion in SetUp makes gtest skip the test body, so the accessors below are
        // not used there on singletons that were never created.
        ASSERT_TRUE(MenuMain::data && MenuBackAction::Instance && MenuMoney::data);
        EXPECT_TRUE(hub().inTransaction) << "nothing navigates before the first switch";
        // Called on purpose while inTransaction is still true: the interface has to remain Main.
        // StartMainMenu then runs the first switch, which Settle waits out.
        hub().Back();
        EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Main);
        hub().StartMainMenu();
        ASSERT_TRUE(Settle());
    }

    // The accessors dereference the singletons unchecked, so they are valid only once the
    // assertion in SetUp has passed.
    MenuMain& hub() { return *MenuMain::data; }
    MenuBackAction& back() { return *MenuBackAction::Instance; }
    UserData& user() { return *DataController::data->user; }

    // Steps whole frames until the unscaled clock has moved by at least `seconds`, so it can
    // overshoot by part of a frame. It relies on frames advancing that clock.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    /// Frames until the running switch has opened its panels and finished its last wait.
    bool Settle() {
        // The cap of 600 frames keeps a switch that never ends from hanging the test; the return
        // value then reports false. The flag is read after the extra second, so a switch begun
        // meanwhile and still running gives false too.
        for (int i = 0; i < 600 && hub().inTransaction; ++i) game.Frame();
        Run(1.0);
        return !hub().inTransaction;
    }
    // A missing node is recorded as a failure first, because the -1 returned for it would satisfy
    // a check such as "below 0.01". The node must carry a CanvasGroup.
    float Alpha(const std::string& path) {
        Node* n = game.app->GetWorld().ActiveScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? n->Get<CanvasGroup>()->alpha : -1;
    }
};

TEST_F(MenuHub, FirstSwitchOpensTheHubAndOtherScreensTradeItForBack) {
    // Compared by address: the current menu has to be the hub's own mainElement, not an equal
    // copy.
    EXPECT_EQ(hub().currentMenu, &hub().mainElement);
    for (auto* panel : {"Interface/Menus/Hub/Side", "Interface/Menus/Hub/Race", "Interface/Menus/Hub/Player",
                        "Interface/Menus/Wallet"})
        EXPECT_FLOAT_EQ(Alpha(panel), 1) << panel;
    EXPECT_FLOAT_EQ(Alpha("Interface/Menus/Back"), 0);

    hub().GoToStory();
    // No frame has run since GoToStory, so this check and the next see what the call does by
    // itself. The panels change during the frames that Settle runs.
    EXPECT_TRUE(hub().inTransaction) << "the switch runs until its panels open";
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Story) << "the interface changes before the switch";
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(Alpha("Interface/Menus/Hub/Side"), 0);
    EXPECT_FLOAT_EQ(Alpha("Interface/Menus/Back"), 1);
    EXPECT_FLOAT_EQ(Alpha("Interface/Menus/Wallet"), 1) << "both screens show the wallet: it stays";
}

// Every row gives a route, the interface it must end on and the one a single Back must lead to.
// The garage has four rows because its target depends on where it was entered: Story from the
// story map, Multiplayer from online, Main from the hub and from the store.
TEST_F(MenuHub, BackReturnsWhereTheTableSays) {
    struct Case {
        const char* name;
        std::function<void(MenuMain&)> go;
        MenuInterfaces after, back;
    };
    // Turns a list of member functions into one callable that runs them in order. The list is
    // captured by value because the parameter is gone by the time a row is run.
    auto steps = [](std::vector<void (MenuMain::*)()> ops) {
        return [ops](MenuMain& m) {
            // A navigation made while inTransaction is up is refused, so without the reset between
            // steps the route "garage from story" would stop at Story.
            for (auto op : ops) {
                (m.*op)();
                m.inTransaction = false; // each step as if its switch had opened
            }
        };
    };
    // Rewards, Ranking, SeasonLeague and GearPass are entered straight from the hub here, yet Back
    // leads to Multiplayer or Rewards. Their targets do not follow the screen that came before.
    const Case cases[] = {
        {"story", steps({&MenuMain::GoToStory}), MenuInterfaces::Story, MenuInterfaces::Main},
        {"store", steps({&MenuMain::GoToStore}), MenuInterfaces::Store, MenuInterfaces::Main},
        {"tv", steps({&MenuMain::GoToDailyWatched}), MenuInterfaces::DailyWatched, MenuInterfaces::Main},
        {"online", steps({&MenuMain::GoToMultiplayer}), MenuInterfaces::Multiplayer, MenuInterfaces::Main},
        {"own profile", steps({&MenuMain::GoToProfile}), MenuInterfaces::Profile, MenuInterfaces::Main},
        {"garage from hub", steps({&MenuMain::GoToGarage}), MenuInterfaces::Garage, MenuInterfaces::Main},
        {"garage from story", steps({&MenuMain::GoToStory, &MenuMain::GoToGarage}), MenuInterfaces::Garage,
         MenuInterfaces::Story},
        {"garage from online", steps({&MenuMain::GoToMultiplayer, &MenuMain::GoToGarage}), MenuInterfaces::Garage,
         MenuInterfaces::Multiplayer},
        {"garage from store", steps({&MenuMain::GoToStore, &MenuMain::GoToGarage}), MenuInterfaces::Garage,
         MenuInterfaces::Main},
        {"rewards", steps({&MenuMain::GoToRewards}), MenuInterfaces::Rewards, MenuInterfaces::Multiplayer},
        {"ranking", steps({&MenuMain::GoToRanking}), MenuInterfaces::Ranking, MenuInterfaces::Rewards},
        {"season league", steps({&MenuMain::GoToSeasonLeague}), MenuInterfaces::SeasonLeague,
         MenuInterfaces::Multiplayer},
        {"gear pass", steps({&MenuMain::GoToGearPass}), MenuInterfaces::GearPass, MenuInterfaces::Multiplayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.go(hub());
        EXPECT_EQ(hub().interfaceMenu, c.after);
        // Needs no Settle first, since the last step left inTransaction false. The interface
        // changes inside the call, so it is checked before any frame.
        back().Back();
        EXPECT_EQ(hub().interfaceMenu, c.back);
        ASSERT_TRUE(Settle());
        // Several rows end on Story, Multiplayer or Rewards. The hub is restored because the next
        // row's expected target assumes a start from there.
        hub().GoToMainManu();
        ASSERT_TRUE(Settle());
    }
}

// Covers three reasons for a refusal: a switch is still running, the requested screen is already
// current, or the selected car is not owned. The profile is the exception to the second.
TEST_F(MenuHub, RefusedNavigationsDoNothing) {
    hub().GoToStory();
    hub().GoToStore();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Story) << "refused while the switch runs";
    back().Back();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Story) << "Back waits for the switch too";
    ASSERT_TRUE(Settle());
    hub().GoToStory();
    EXPECT_FALSE(hub().inTransaction) << "the story map is already current";

    hub().GoToCarInventaryInterface();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Story) << "the selected car is not owned";
    // SetUp gives the profile no cars. An owned car whose id equals selectedCar is what lets the
    // same call through.
    user().selectedCar = 3;
    user().cars.push_back(UserDataCar{.id = 3});
    hub().GoToCarInventaryInterface();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Intentary);
    ASSERT_TRUE(Settle());
    // The inventory was entered from Story, yet its Back leads to the garage.
    back().Back();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Garage);
    ASSERT_TRUE(Settle());

    hub().GoToProfile();
    ASSERT_TRUE(Settle());
    hub().GoToProfile();
    EXPECT_TRUE(hub().inTransaction) << "the profile switches again to itself";
}

// Follows Back through its priorities: the modal on top, then the lock held under the loading
// veil, and last the table of screens, whose entry for the hub asks the device to quit.
TEST_F(MenuHub, BackClosesTheTopModalFirstAndWaitsForTheVeil) {
    std::vector<int> closed;
    back().AddModalAction([&] { closed.push_back(1); });
    // This action takes itself off the stack while Back is still calling it. Without that removal
    // the second Back would run it again and `closed` would be {2, 2}. Action 1 only records its
    // call, so it stays until it is removed below.
    back().AddModalAction([&] {
        closed.push_back(2);
        back().RemoveModalAction();
    });
    back().Back();
    back().Back();
    EXPECT_EQ(closed, (std::vector<int>{2, 1})) << "the top-most first; its close takes it off";
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Main) << "a modal's Back never navigates";
    back().RemoveModalAction();
    back().RemoveModalAction(); // one too many is harmless

    // The modal stack is empty by now, so the lock alone keeps this Back from reaching the hub's
    // quit entry.
    MenuLoading::Active();
    back().Back();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Main) << "locked under the veil";
    Run(0.5);
    EXPECT_GT(Alpha("Interface/Loading"), 0.9f);
    MenuLoading::Disable();
    EXPECT_FALSE(back().locked) << "unlocked in the same frame";
    EXPECT_GT(Alpha("Interface/Loading"), 0.9f) << "the veil goes at the end of the frame";
    Run(0.5);
    EXPECT_LT(Alpha("Interface/Loading"), 0.01f);

    // The cast is unchecked, so the test depends on running with the desktop platform.
    auto& device = static_cast<DesktopDevice&>(Platform::Current()->device());
    EXPECT_FALSE(device.QuitRequested());
    back().Back();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Exit);
    EXPECT_TRUE(device.QuitRequested()) << "Back on the hub quits";
    back().Back();
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Exit) << "and then does nothing";
}

// An empty message selects "alert-default", while "notenough-gold" is used as the key unchanged.
// The second Active replaces the key with no Close in between.
TEST_F(MenuHub, TheAlertShowsItsMessageAndTheDefaultForNone) {
    MenuAlert::data->Active("");
    Run(0.5);
    EXPECT_GT(Alpha("Interface/Alert"), 0.9f);
    EXPECT_EQ(MenuAlert::data->messageLocalizeStringEvent->Entry().key, "alert-default");
    MenuAlert::data->Active("notenough-gold");
    EXPECT_EQ(MenuAlert::data->messageLocalizeStringEvent->Entry().key, "notenough-gold");
    MenuAlert::data->Close();
    Run(0.5);
    EXPECT_LT(Alpha("Interface/Alert"), 0.01f);
}

// Takes an interstitial through a switch: the settings allow it, GoToStory brings it up half way,
// the switch finishes once it is gone, and a note stays until its button is clicked.
TEST_F(MenuHub, AnAdvertBetweenScreensLeavesItsNoteUntilOk) {
    Scene& scene = *game.app->GetWorld().ActiveScene();
    // Interstitials allowed from the first second on.
    DataController::data->settings->advertising.interstitial =
        SettingsAdvertisingInterstitial{.active = true, .firstSeconds = 0, .nextSeconds = 60};
    auto& ads = *scene.AddRoot(Content::Get().Instantiate("services/ads")).Get<AdManager>();
    game.Frame();
    ads.Setup();
    Run(1);
    // Asserted before the switch, so an advert that is not ready is not mistaken for a switch that
    // fails to show one.
    ASSERT_TRUE(ads.InterstitialCanShow());
    auto& desktop = static_cast<DesktopAds&>(Platform::Current()->ads());

    hub().GoToStory();
    Run(1);
    ASSERT_TRUE(desktop.Showing()) << "the switch shows the advert between the two screens";
    EXPECT_TRUE(hub().inTransaction);
    // Waits out the advert's showSeconds with half a second to spare. It may have gone by itself
    // by then, so Close is called only if it is still showing.
    Run(desktop.showSeconds + 0.5);
    if (desktop.Showing()) desktop.Close();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(hub().interfaceMenu, MenuInterfaces::Story);
    EXPECT_GT(Alpha("Interface/AlertAd"), 0.9f);

    Node* ok = scene.Find("Interface/AlertAd/Panel/Ok");
    ASSERT_TRUE(ok && ok->Get<Button>());
    ok->Get<Button>()->Click();
    Run(0.5);
    EXPECT_LT(Alpha("Interface/AlertAd"), 0.01f);
}

// ActiveNotEnouth receives just the resource; the key shown is "notenough-" followed by it.
TEST_F(MenuHub, TheAlertNamesWhatIsMissing) {
    MenuAlert::data->ActiveNotEnouth("silver");
    Run(0.5);
    EXPECT_GT(Alpha("Interface/Alert"), 0.9f);
    EXPECT_EQ(MenuAlert::data->messageLocalizeStringEvent->Entry().key, "notenough-silver");
}

// The league is open to entry when the trophies that count reach the threshold and it is not
// active yet. Pending trophies replace the stored ones and are not added to them: with the
// threshold stored and 120 pending, 120 is what counts.
TEST_F(MenuHub, TheLeagueBadgeCountsPendingTrophiesUntilTheLeagueIsEntered) {
    struct Case {
        int trophies, pending;
        bool active, open;
    } cases[] = {
        {120, 0, false, false},
        {MenuLeague::UnlockTrophies(), 0, false, true},
        {120, MenuLeague::UnlockTrophies(), false, true},  // a race result not yet committed counts
        {MenuLeague::UnlockTrophies(), 120, false, false}, // ... and over the stored trophies
        {MenuLeague::UnlockTrophies() + 50, 0, true, false},
    };
    for (const auto& c : cases) {
        user().trophies = c.trophies;
        user().season.league.active = c.active;
        // Cleared first, so a row with pending 0 means no race result at all and cannot inherit
        // the result of the row before.
        DataController::data->raceDataToUpdate.reset();
        if (c.pending) DataController::data->raceDataToUpdate = RaceDataToUpdate{.trophies = c.pending};
        EXPECT_EQ(MenuMainButtons::IsLeagueUnlock(), c.open) << c.trophies << " " << c.pending << " " << c.active;
    }
}

// CoinValue is the target a counter has accepted and GetCurrentValue the number it has reached so
// far, so the two differ while it counts. The test takes them through a rise, a spend and a zero.
TEST_F(MenuHub, WalletCountsToTheBalancesAndCoinsFlyOnlyToARise) {
    auto& money = *MenuMoney::data;
    auto& silver = *money.silverScript;
    auto& gold = *money.goldScript;
    EXPECT_EQ(silver.GetCurrentValue(), 1250) << "the first update counts up from 0 within its second";
    EXPECT_EQ(gold.GetCurrentValue(), 40);
    EXPECT_EQ(silver.coinsAnimationSettings.poolContainer->Available(), 30);

    // Silver rises by 500 from a visible tile: at most the pool's 30 coins fly, gold waits 2 s.
    Node* tile = game.app->GetWorld().ActiveScene()->Find("Interface/Menus/Hub/Race/Story");
    user().silverCoin = 1750;
    user().goldCoin = 45;
    // Both balances rise in one call, but silver goes first. The waits of 0.9 and 2.0 s that
    // follow carry the clock past gold's two seconds, and only then is its target 45.
    money.UpdateMoney(tile);
    game.Frame();
    EXPECT_EQ(silver.coinsAnimationSettings.poolContainer->Available(), 0);
    EXPECT_EQ(silver.CoinValue(), 1750);
    EXPECT_EQ(gold.CoinValue(), 40) << "gold waits for the silver coins";
    Run(0.9);
    EXPECT_EQ(silver.GetCurrentValue(), 1250) << "the count starts a second after the coins";
    Run(2.0);
    EXPECT_EQ(gold.CoinValue(), 45);
    Run(3.0);
    EXPECT_EQ(silver.GetCurrentValue(), 1750);
    EXPECT_EQ(gold.GetCurrentValue(), 45);
    EXPECT_EQ(silver.coinsAnimationSettings.poolContainer->Available(), 30) << "every coin landed";

    // A spend counts down without coins; the value already targeted changes nothing; 0 shows at once.
    silver.UpdateCoin(1000, tile);
    // 1000 is below the 1750 shown, so the pool must still be full right after the call even
    // though a tile was passed.
    EXPECT_EQ(silver.coinsAnimationSettings.poolContainer->Available(), 30);
    // Repeats the target while the count down from 1750 is still under way; the count must arrive
    // at 1000 all the same.
    silver.UpdateCoin(1000, tile);
    Run(2.5);
    EXPECT_EQ(silver.GetCurrentValue(), 1000);
    // Two frames are far too few for a timed count from 45, so reading 0 after them means the
    // value was set directly.
    gold.UpdateCoin(0, nullptr);
    game.Frame();
    game.Frame();
    EXPECT_EQ(gold.GetCurrentValue(), 0);
}

} // namespace
} // namespace gf

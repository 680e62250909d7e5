/*
 * Raises the full-screen notices (lost connection, season end, maintenance and the like) by every
 * route the tests know, and checks which of them show, what happens to the scene below and whether
 * the overlay stays up. A notice competes with other tasks that hide the same canvas, such as a
 * scene load or a room's load ending, so several tests raise it at different moments of those.
 * Many tests call Open again for each case to get a new overlay and new notices. The last ones
 * cover the buttons: starting over and opening the store page.
 */
#include "core/data/DataController.h"
#include "core/data/DataControllerHooks.h"
#include "core/net/WebRequests.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Platform.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "flow/presentation/OverlayFixture.h"
#include "flow/presentation/PresentationError.h"
#include "flow/presentation/PresentationUtilities.h"

#include <functional>
#include <vector>

namespace gf {
namespace {

struct SystemScreens : test::OverlayFixture {
    // The hook is static and one test fills it with a lambda that refers to a local vector. Left
    // set, it would outlive that vector and reach the next test.
    void TearDown() override { PresentationError::reloadGame = nullptr; }

    // The values index names below, so both lists must keep the same order.
    enum Screen { ConnectionLost, SeasonEnd, RaceCancelled, Maintenance, Hack, Update };
    static constexpr const char* names[] = {"connection lost", "season end", "race cancelled",
                                            "maintenance",     "hack",       "update"};

    // Looks the node up at each call. After another Open the screens belong to a new overlay, so a
    // node kept from before must not be used.
    static Node* Panel(Screen s) {
        switch (s) {
        case ConnectionLost:
            return &PresentationConnectionLost::data->node();
        case SeasonEnd:
            return &PresentationSeasonEnd::data->node();
        case RaceCancelled:
            return &PresentationRaceCancelled::data->node();
        case Maintenance:
            return &PresentationMaintenance::data->node();
        case Hack:
            return &PresentationHack::data->node();
        case Update:
            return &PresentationUpdateAvailable::data->node();
        }
        // Reached only by a value outside the enum, as each of the six returns above.
        return nullptr;
    }
    // Five of the screens go through PresentationUtilities::Raise, while the update notice is
    // asked for from the overlay itself. The second run at the end gives the fade time to finish,
    // so callers can test Visible straight away.
    void Raise(Screen s) {
        switch (s) {
        case ConnectionLost:
            PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
            break;
        case SeasonEnd:
            PresentationUtilities::Raise(PresentationUtilities::SeasonEnd());
            break;
        case RaceCancelled:
            PresentationUtilities::Raise(PresentationUtilities::RaceCancelled());
            break;
        case Maintenance:
            PresentationUtilities::Raise(PresentationUtilities::MaintenanceMode());
            break;
        case Hack:
            PresentationUtilities::Raise(PresentationUtilities::HackAlert());
            break;
        case Update:
            overlay().UpdateAvailable();
            break;
        }
        Run(1);
    }
    // A screen still fading in counts as not visible, so the wait in Raise matters.
    bool Visible(Screen s) { return Alpha(*Panel(s)) > 0.99f; }
};

// Maintenance and the hack alert each block the other screens tried after them, except the update
// notice. The remaining three do not block one another, and a first screen stays visible whatever
// follows.
TEST_F(SystemScreens, MaintenanceAndHackKeepTheRestOfTheFamilyAway) {
    struct Case {
        Screen first, second;
        bool secondShows;
    };
    const Case cases[] = {
        {Maintenance, ConnectionLost, false},
        {Maintenance, SeasonEnd, false},
        {Maintenance, RaceCancelled, false},
        {Maintenance, Hack, false},
        {Hack, Maintenance, false},
        {Hack, ConnectionLost, false},
        {Maintenance, Update, true},
        {Hack, Update, true},
        {ConnectionLost, SeasonEnd, true},
        {SeasonEnd, RaceCancelled, true},
        {RaceCancelled, ConnectionLost, true},
    };
    uint64_t seed = 1;
    for (const auto& c : cases) {
        std::string what = std::string(names[c.first]) + " then " + names[c.second];
        // SetUp has already used seed 1, so the cases start at 2. The seed is also part of the
        // name passed to game.Open, which keeps the cases apart.
        Open(++seed);
        Scene& scene = *game.app->GetWorld().ActiveScene();
        Node& world = scene.CreateRoot("Track");
        Raise(c.first);
        EXPECT_TRUE(Visible(c.first)) << what;
        // The first screen switched this node off. Turning it on again lets the check below show
        // that the second request tears the scene down too, even when its own screen is kept away.
        world.SetActive(true);
        Raise(c.second);
        EXPECT_EQ(Visible(c.second), c.secondShows) << what;
        EXPECT_TRUE(Visible(c.first)) << what << ": the first stays";
        // Shown or not, the scene under it is torn down and the overlay is up with its bar closed.
        EXPECT_FALSE(world.ActiveSelf()) << what;
        EXPECT_TRUE(canvas().ActiveSelf() && overlay().currentStatus) << what;
        EXPECT_FALSE(bar().loading) << what;
        // A blocked maintenance or hack request still counts as active although its panel is not
        // shown: after maintenance then hack, Visible(Hack) is false and IsActives() is true.
        if (c.second == Maintenance) EXPECT_TRUE(PresentationMaintenance::data->IsActives()) << what;
        if (c.second == Hack) EXPECT_TRUE(PresentationHack::data->IsActives()) << what;
    }
}

TEST_F(SystemScreens, TheDataStoreAndTheServerClientRaiseThemThroughTheirHooks) {
    // The overlay fills these hooks as it comes up. They are checked first because the test goes
    // on to call them directly.
    ASSERT_TRUE(ScreenHooks::connectionError && ScreenHooks::seasonEnd && ScreenHooks::destroyScene);
    ASSERT_TRUE(WebRequests::maintenanceScreen && WebRequests::hackAlertScreen);
    ScreenHooks::seasonEnd();
    Run(1);
    EXPECT_TRUE(Visible(SeasonEnd));
    WebRequests::maintenanceScreen();
    Run(1);
    EXPECT_TRUE(Visible(Maintenance));
    ScreenHooks::connectionError();
    Run(1);
    // Maintenance is already up, so the lost connection is kept away just as when it is raised
    // directly.
    EXPECT_FALSE(Visible(ConnectionLost));
    // Gone with the overlay: nothing is left calling into it.
    game.Close();
    EXPECT_FALSE(ScreenHooks::connectionError || WebRequests::hackAlertScreen);
}

TEST_F(SystemScreens, ASceneThatFinishesLoadingLeavesTheOverlayUpUnderAScreen) {
    // Raised while the overlay and the bar come up for the load, or once the bar is up: then the load ends
    // while the raiser is still closing the bar, before its screen shows.
    for (bool barUp : {false, true}) {
        Open(barUp ? 21 : 20);
        loader().StartTask(loader().LoadScene("EndStatsPreview", "COMPETITIVE"));
        // Without this wait the notice is raised in the same frame as the load is started, before
        // any frame has run.
        if (barUp) ASSERT_TRUE(Until([&] { return bar().loading; }));
        PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
        // The load is not cancelled by the notice: the new scene still becomes active. The two
        // seconds after it leave time for a late hide of the canvas to show up.
        ASSERT_TRUE(Until([&] { return game.app->GetWorld().ActiveScene()->Name() == "EndStatsPreview"; }));
        Run(2);
        EXPECT_TRUE(canvas().ActiveSelf()) << barUp;
        EXPECT_TRUE(overlay().currentStatus) << barUp;
        EXPECT_FLOAT_EQ(Alpha(canvas()), 1) << barUp;
        EXPECT_TRUE(Visible(ConnectionLost)) << barUp;
        EXPECT_FALSE(bar().loading) << barUp << ": the bar is closed under the screen";
    }
}

// The room's end of a level load, with the overlay and the "data" bar up as the online start leaves them:
// the connection lost while the scene loaded (a join refused by a server that has gone), or as the bar closes.
TEST_F(SystemScreens, ARoomsLoadEndingLeavesTheOverlayUpUnderAScreenRaisedMeanwhile) {
    // A positive before raises the notice that many seconds ahead of the room's steps. With before
    // at 0 it comes after seconds into them, so {true, 0, 0.2} starts the steps, runs 0.2 seconds
    // and then raises.
    struct Case {
        bool raise;
        double before, after;
    };
    uint64_t seed = 30;
    for (Case c : {Case{false, 0, 0}, Case{true, 1, 0}, Case{true, 0, 0}, Case{true, 0, 0.2}, Case{true, 0, 0.5}}) {
        Open(seed++);
        overlay().StartTask(overlay().SetPresentation(true));
        Run(1);
        overlay().StartTask(overlay().ActiveLoading("data"));
        ASSERT_TRUE(Until([&] { return bar().loading; }));
        Run(0.5);
        // On the realtime object, which lives through every scene.
        PhotonMatchmakingRoom::Instance = nullptr;
        auto& room = game.app->GetWorld().Persistent().CreateRoot("Realtime").Add<PhotonMatchmakingRoom>();
        if (c.raise && c.before > 0) {
            PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
            Run(c.before);
        }
        // Runs the room's closing steps by themselves, without loading a level.
        room.StartTask(room.SceneLoadedSteps());
        if (c.raise && c.before == 0) {
            Run(c.after);
            PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
        }
        Run(3);
        std::string at = std::to_string(c.before) + " s before, " + std::to_string(c.after) + " s after";
        // The case without a notice is the control: there the canvas must go off. In the other
        // four it must stay on, so the expected value is simply c.raise.
        EXPECT_EQ(canvas().ActiveSelf(), c.raise) << at;
        EXPECT_EQ(Visible(ConnectionLost), c.raise) << at;
        EXPECT_FALSE(bar().loading) << at;
    }
}

TEST_F(SystemScreens, AHideOvertakenByAShowLeavesTheCanvasOn) {
    overlay().StartTask(overlay().SetPresentation(false));
    Run(0.1);
    overlay().StartTask(overlay().SetPresentation(true));
    // Long enough for the overtaken hide to have run out. If its last step still switched the
    // canvas off, it would be off by now.
    Run(2);
    EXPECT_TRUE(canvas().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(canvas()), 1);
    // Left alone, a hide switches it off.
    overlay().StartTask(overlay().SetPresentation(false));
    Run(2);
    EXPECT_FALSE(canvas().ActiveSelf());
}

TEST_F(SystemScreens, RetryPutsTheScreenAwayAndStartsTheGameOverOnce) {
    std::vector<bool> reloads;
    // Stands in for the restart and notes its argument. The lambda uses return and not co_return,
    // so it is no coroutine and the note is made as soon as it is called.
    PresentationError::reloadGame = [&reloads](bool skipTutorial) -> Task<> {
        reloads.push_back(skipTutorial);
        return Task<>{};
    };
    const Screen retrying[] = {ConnectionLost, SeasonEnd, RaceCancelled};
    for (Screen s : retrying) {
        reloads.clear();
        Raise(s);
        ASSERT_TRUE(Visible(s)) << names[s];
        // The three screens are separate classes, and the casts give the branches of the
        // conditional one common type.
        PresentationError& screen = s == ConnectionLost
                                        ? static_cast<PresentationError&>(*PresentationConnectionLost::data)
                                    : s == SeasonEnd ? static_cast<PresentationError&>(*PresentationSeasonEnd::data)
                                                     : *PresentationRaceCancelled::data;
        // Two presses: the second arrives while the first runs.
        Button* button = Panel(s)->Find("Panel/Button")->Get<Button>();
        ASSERT_TRUE(button);
        button->Click();
        button->Click();
        Run(1);
        // Exactly one entry means that the second press was ignored, and true means that the
        // restart was asked to skip the tutorial.
        EXPECT_EQ(reloads, std::vector<bool>{true}) << names[s];
        EXPECT_FALSE(Visible(s)) << names[s];
        // Both flags must be down again, or the screen would still count as busy or shown after it
        // has gone.
        EXPECT_FALSE(screen.processing || screen.shown) << names[s];
    }
}

TEST_F(SystemScreens, WithoutAWayToStartOverTheScreenStays) {
    Raise(ConnectionLost);
    // No reload hook is set in this test. Putting the screen away regardless would leave the
    // player with neither a notice nor a restarted game.
    PresentationConnectionLost::data->Retry();
    Run(1);
    EXPECT_TRUE(Visible(ConnectionLost));
}

TEST_F(SystemScreens, ARefusedSignInRaisesTheScreenItsCodeAsksFor) {
    struct Case {
        std::optional<ServerError> error;
        // What LoginErrorHandler returns: false when it has raised a screen itself, true when it
        // leaves the matter to the caller. Code 211 gives false and the hack alert, while 500
        // gives true and no screen.
        bool callerRaises;
        int screen; // -1: none
    };
    const Case cases[] = {{std::nullopt, true, -1},
                          {ServerError{211, "refused"}, false, Hack},
                          {ServerError{1, "ConnectionError: timeout"}, false, ConnectionLost},
                          {ServerError{500, "boom"}, true, -1}};
    uint64_t seed = 10;
    for (const auto& c : cases) {
        Open(++seed);
        // Serves only to label failures, with 0 for a sign-in without an error.
        int code = c.error ? c.error->code : 0;
        EXPECT_EQ(PresentationUtilities::LoginErrorHandler(c.error), c.callerRaises) << code;
        Run(1);
        // With screen at -1 neither comparison is true, so both panels must be hidden. For Hack,
        // the hack panel must show and the connection panel must not.
        for (Screen s : {ConnectionLost, Hack}) EXPECT_EQ(Visible(s), c.screen == s) << code << " " << names[s];
    }
}

TEST_F(SystemScreens, UpdateOpensOnlyAWebStorePage) {
    std::vector<std::string> opened;
    auto& device = dynamic_cast<DesktopDevice&>(Platform::Current()->device());
    device.opener = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    Scene& scene = *game.app->GetWorld().ActiveScene();
    // The fixture leaves out the start-up chain, so the settings that hold the store addresses
    // have to be supplied here.
    auto& store = scene.CreateRoot("DataController").Add<DataController>();
    store.settings = std::make_shared<SettingsData>();
    struct Case {
        PlatformKind kind;
        std::string play, apple;
        const char* opens; // "" when nothing may open
    };
    // Android takes the first address, iOS the second and desktop neither. The iOS case has a
    // usable address in both places, so it also shows which one is chosen. The scheme may be in
    // capitals and the address is passed on as written, while other schemes, a space or shell
    // characters stop it.
    const Case cases[] = {
        {PlatformKind::Android, "https://store.example/gearfang", "https://apple.example/x",
         "https://store.example/gearfang"},
        {PlatformKind::IOS, "https://store.example/gearfang", "HTTP://apple.example/gf", "HTTP://apple.example/gf"},
        {PlatformKind::Android, "market://details?id=app.gearfang.game", "", ""},
        {PlatformKind::Android, "javascript:alert(1)", "", ""},
        {PlatformKind::Android, "file:///etc/passwd", "", ""},
        {PlatformKind::Android, "mailto:someone@example.com", "", ""},
        {PlatformKind::Android, "https://store.example/a b", "", ""},
        {PlatformKind::Android, "https://store.example/$(reboot)\n", "", ""},
        {PlatformKind::Desktop, "https://store.example/gearfang", "https://apple.example/x", ""},
    };
    auto& screen = *PresentationUpdateAvailable::data;
    for (const auto& c : cases) {
        opened.clear();
        Platform::Current()->SetKind(c.kind);
        store.settings->playStoreUrl = c.play;
        store.settings->appleStoreUrl = c.apple;
        screen.Show();
        bool offered = screen.updateButton->ActiveSelf();
        // The first character of an empty literal is its terminating 0, so this is true only for
        // cases that name an address.
        EXPECT_EQ(offered, *c.opens != 0) << c.play;
        // Exactly one of the two is on: the button when there is a page to open, otherwise the
        // hint.
        EXPECT_NE(screen.desktopHint->ActiveSelf(), offered) << c.play;
        // Called even when the button is hidden, so the handler has to refuse a bad address by
        // itself and cannot rely on the button being out of reach.
        screen.UpdateGame();
        std::vector<std::string> expected;
        if (*c.opens) expected.push_back(c.opens);
        EXPECT_EQ(opened, expected) << c.play;
    }
    Platform::Current()->SetKind(PlatformKind::Desktop);
    // Show was called directly in the loop, without the wait that Raise adds, so the fade gets its
    // time here.
    Run(1);
    EXPECT_TRUE(Visible(Update));
}

} // namespace
} // namespace gf

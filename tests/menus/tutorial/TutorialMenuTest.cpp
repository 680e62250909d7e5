// The menu tour in the shipped menu scene: who gets it, and that a lifted button alone takes taps through the
// guide's veil.

#include "menus/tutorial/TutorialMenu.h"
#include "core/data/DataController.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/tutorial/TutorialDialog.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/story/MenuStoryStage.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "menus/tutorial/MenuTutorialReward.h"
#include "support/GameClient.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

const std::string paid = R"({"success":true,"data":{"items":[{"type":"silver","silver":1000}]}})";

struct MenuTour : ::testing::Test {
    test::StandaloneScene game;
    std::unique_ptr<test::HttpListener> listener;

    // Fetched at each use, since a test may call Start() several times and each call opens the
    // scene anew.
    Scene& scene() { return *game.app->GetWorld().ActiveScene(); }
    Node* Find(const std::string& path) { return scene().Find(path); }

    // The client, the player and the tutorial flag have to be in the scene before its first frame,
    // and the reply has to be queued before StartMainMenu() sends the claim.
    void Start(bool justCompleted, int xp, const std::string& tag, bool claimFails = false) {
        game.Open(1, "menu-tour-" + tag, "Menu");
        listener = std::make_unique<test::HttpListener>();
        test::AddGameClient(scene(), *listener);
        auto& store = scene().CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.user->xp = xp;
        store.settings = std::make_shared<SettingsData>();
        if (justCompleted) store.CompleteRaceTutorial();
        // Fixes the coordinates the tests tap: {640, 360} is the middle of this screen.
        UiSystem::Current()->SetScreenSize({1280, 720});
        game.Frame();
        ASSERT_TRUE(TutorialMenu::Instance && MenuMain::data);
        if (claimFails)
            listener->Reply(500, {}, R"({"success":false,"error":{"code":1,"message":"down"}})");
        else
            listener->Reply(200, {}, paid);
        MenuMain::data->StartMainMenu();
    }
    bool Until(const std::function<bool()>& condition, double limit = 20) {
        int frames = 0;
        // RunUntil gives a negative number when the limit passes first. The counter moves just
        // while the loot box is open, so the box gets a click on every 20th such frame.
        return test::RunUntil(condition, limit, [&] {
                   game.Frame();
                   if (auto* box = MenuLootBox::data.Get(); box && box->IsOpen() && ++frames % 20 == 0) box->Click();
               }) >= 0;
    }
    /// Clicks through the guide's lines, a second apart, as a player reads them.
    bool Read(const std::function<bool()>& condition, double limit = 30) {
        int frames = 0;
        // Frames are counted while the guide is speaking, so a tap comes after 60 frames of talk
        // and not on a schedule running from the start of the call.
        return test::RunUntil(condition, limit, [&] {
                   game.Frame();
                   auto* dialog = TutorialDialog::Instance.Get();
                   if (dialog && !dialog->isDiologueFinish && ++frames % 60 == 0)
                       InputSystem::Current()->Tap({640, 360});
               }) >= 0;
    }
    // Taps the middle of the node's rectangle on screen. The node has to exist and have a
    // RectTransform, and the frame afterwards lets the tap take effect.
    void TapOn(const std::string& path) {
        InputSystem::Current()->Tap(Find(path)->Get<RectTransform>()->ScreenRect().Center());
        game.Frame();
    }
    // The box must be nearly opaque: a dialog that has started but is still fading in does not
    // count as shown.
    bool TextShown() {
        auto* dialog = TutorialDialog::Instance.Get();
        return dialog && !dialog->isDiologueFinish &&
               Find("Interface/TutorialDialog/Box")->Get<CanvasGroup>()->alpha > 0.9f;
    }
    /// What a tap at the centre of the node would press.
    Node* TapAt(const std::string& path) {
        Node* n = Find(path);
        EXPECT_NE(n, nullptr) << path;
        if (!n) return nullptr;
        // A hit test presses nothing, so asking leaves the menu as it was. Null means that no
        // control would take the tap, for example because a veil lies over the node.
        return UiSystem::Current()->HitTest(n->Get<RectTransform>()->ScreenRect().Center()).control;
    }
};

TEST_F(MenuTour, OnlyAPlayerJustOutOfTheTutorialRaceGetsTheTour) {
    struct Case {
        const char* name;
        bool justCompleted;
        int xp;
        bool tour;
        bool claimFails = false;
    };
    // The tour needs both the raised flag and a player without xp; the last two cases each lack
    // one of them.
    const Case cases[] = {
        {"finished", true, 0, true},
        // The tour follows a claim that failed too.
        {"claim-failed", true, 0, true, true},
        // A skipped tutorial raises no flag.
        {"skipped", false, 0, false},
        {"experienced", true, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.justCompleted, c.xp, c.name, c.claimFails);
        // Waits for the claim as well as the transition, because the tour begins after both.
        // Reveals are clicked away on the way.
        ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction && !MenuTutorialReward::Instance->Active(); }));
        // Without a tour the condition holds at once. With one, the guide's lines are read until
        // the story button is lifted.
        ASSERT_TRUE(Read([&] { return !c.tour || TutorialMenu::IsLifted(TutorialMenu::Instance->storyBtn.Get()); }));
        EXPECT_EQ(TutorialMenu::IsActive(), c.tour);
        EXPECT_EQ(TutorialMenu::IsLifted(Find("Interface/Menus/Hub/Race/Story")), c.tour);
        EXPECT_EQ(Find("Interface/Menus/Hub/Race/Story/TourHand")->ActiveSelf(), c.tour);
    }
}

TEST_F(MenuTour, OnlyLiftedElementsTakeTapsThroughAVeil) {
    // No flag, so no tour starts and the veil and the lifting are entirely in the test's hands.
    Start(false, 0, "veil");
    ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction; }));
    const std::string story = "Interface/Menus/Hub/Race/Story", online = "Interface/Menus/Hub/Race/Online";
    // The hub's buttons slide in.
    ASSERT_TRUE(Until([&] { return Find(story)->Get<RectTransform>()->ScreenRect().y >= 0; }));
    // The baseline: the button takes taps before there is a veil, so the nulls further down are
    // the veil's doing.
    ASSERT_EQ(TapAt(story), Find(story));

    // A veil over the whole interface, below what the tour lifts.
    Node& veil = Find("Interface")->CreateChild("Veil");
    auto& canvas = veil.Add<Canvas>();
    canvas.sortingOrder = TutorialMenu::LIFT_ORDER - 10;
    // The node may already have a rectangle at this point, so one is added just when it is
    // missing.
    auto& rect = veil.Get<RectTransform>() ? *veil.Get<RectTransform>() : veil.Add<RectTransform>();
    // Anchors from corner to corner with no extra size make the veil fill its parent.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    // Being a raycast target is what makes the image catch taps rather than merely cover the
    // screen.
    veil.Add<Image>().raycastTarget = true;
    game.Frame();
    EXPECT_EQ(TapAt(story), nullptr);
    EXPECT_EQ(TapAt(online), nullptr);

    TutorialMenu::AddCanvas(Find(story));
    TutorialMenu::AddCanvas(Find(story)); // twice: still one canvas
    game.Frame();
    // One canvas after two lifts, so a single DestroyCanvas() is enough to put the button back
    // under the veil.
    EXPECT_EQ(Find(story)->GetAll<Canvas>().size(), 1u);
    EXPECT_EQ(TapAt(story), Find(story));
    EXPECT_EQ(TapAt(online), nullptr) << "a button that was not lifted stays under the veil";

    TutorialMenu::DestroyCanvas(Find(story));
    game.Frame();
    EXPECT_FALSE(TutorialMenu::IsLifted(Find(story)));
    EXPECT_EQ(TapAt(story), nullptr);
}

TEST_F(MenuTour, TheLastLineStaysUnderTheNextHandAndEveryStageRunsTheStageStep) {
    Start(true, 0, "steps");
    const std::string story = "Interface/Menus/Hub/Race/Story", online = "Interface/Menus/Hub/Race/Online";
    const std::string stage1 = "Interface/Menus/Story/Map/Content/Chapter1/Stage1";
    const std::string race = "Interface/Menus/Story/Details/Race";
    ASSERT_TRUE(Until([&] { return TextShown(); }));
    ASSERT_TRUE(Read([&] { return Find(story + "/TourHand")->ActiveSelf(); }));
    game.Frame();
    // Checked a frame after the hand appears, so the line has not been dropped in the same step
    // that raised the hand.
    EXPECT_TRUE(TextShown()) << "the last line stays while the hand points";
    EXPECT_TRUE(TutorialMenu::IsLifted(Find(story)));
    EXPECT_EQ(TapAt(story), Find(story));
    EXPECT_EQ(TapAt(online), nullptr) << "the veil takes the rest";

    // A real tap, which has to pass through the veil to the lifted button to open the map.
    TapOn(story);
    ASSERT_TRUE(Read([&] { return Find(stage1 + "/TourHand")->ActiveSelf(); }));
    // Moving on to the next step must undo the last one: the story button loses both its lift and
    // its hand before the stage is pointed at.
    EXPECT_FALSE(TutorialMenu::IsLifted(Find(story)));
    EXPECT_FALSE(Find(story + "/TourHand")->ActiveSelf());
    EXPECT_TRUE(TutorialMenu::IsLifted(Find(stage1)));

    // This bare profile has no story to open a stage with: the details are asked for as its button would.
    auto* details = MenuStoryStageDetails::data.Get();
    details->OpenStage(*Find(stage1)->Get<MenuStoryStage>(), false, 1, 2, 100);
    auto* button = Find(race)->Get<Button>();
    ASSERT_TRUE(Until([&] { return TutorialMenu::IsLifted(Find("Interface/Menus/Story/Details")); }));
    // Disabled while the guide talks, so the race cannot be started early; it comes back together
    // with the hand.
    EXPECT_FALSE(button->interactable) << "not before the guide has said its piece";
    ASSERT_TRUE(Read([&] { return Find(race + "/TourHand")->ActiveSelf(); }));
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(TutorialMenu::IsLifted(Find(stage1)));

    // Another stage's details, while the tour lasts: the stage step again, talk and all.
    Read([&] { return !TutorialDialog::Instance->isDiologueFinish && TutorialDialog::Instance->allTextsShowed; }, 1);
    auto* stage2 = Find("Interface/Menus/Story/Map/Content/Chapter1/Stage2")->Get<MenuStoryStage>();
    details->OpenStage(*stage2, false, 1, 2, 100);
    // The button was enabled a moment ago, so its turning off again shows that the step has
    // restarted for the second stage.
    ASSERT_TRUE(Until([&] { return !button->interactable; }, 2));
    // The talk has begun anew and still has lines to show.
    EXPECT_FALSE(TutorialDialog::Instance->allTextsShowed);
    ASSERT_TRUE(Read([&] { return button->interactable; }));
    EXPECT_TRUE(TutorialMenu::IsLifted(Find("Interface/Menus/Story/Details")));
    EXPECT_TRUE(TextShown());
}

TEST_F(MenuTour, TheGasTalkHoldsTheMenuStillUntilAClickAndGivesTheClockBack) {
    Start(true, 0, "gas");
    // The opening line and then the lifted story button: the tour is at its first step when the
    // gas talk cuts in.
    ASSERT_TRUE(Until([&] { return TextShown(); }));
    ASSERT_TRUE(Read([&] { return TutorialMenu::IsLifted(TutorialMenu::Instance->storyBtn.Get()); }));
    // As the gas screen does when the race button has spent the gas.
    TutorialMenu::Instance->StoryRaceStartTutorial();
    // Frames, not game seconds: the game time stands still on the way.
    auto frames = [&](int n, const std::function<bool()>& condition) {
        // The condition is tried before each frame and once more at the end, so it may already
        // hold on entry. With a condition that is always false this simply runs n frames.
        for (int i = 0; i < n && !condition(); ++i) game.Frame();
        return condition();
    };
    // The clock passes through a slow stage before it halts; a direct jump to 0 would fail here.
    ASSERT_TRUE(frames(30, [] { return Time::TimeScale() > 0.1f && Time::TimeScale() < 0.2f; })) << "slowed first";
    ASSERT_TRUE(frames(600, [] { return Time::TimeScale() == 0; })) << "then stopped";
    EXPECT_TRUE(Find("Interface/Menus/StoryGas/Tank/TourHand")->ActiveSelf());
    EXPECT_TRUE(TextShown());
    // Two seconds' worth of frames without a tap, during which the clock must stay at 0.
    frames(120, [] { return false; });
    EXPECT_EQ(Time::TimeScale(), 0) << "it waits for the player";
    int clicks = 0;
    ASSERT_TRUE(frames(1200, [&] {
        // The condition is evaluated once a frame, so `clicks` counts frames and a tap falls on
        // every 60th.
        if (++clicks % 60 == 0) InputSystem::Current()->Tap({640, 360});
        return Time::TimeScale() == 1;
    }));
    // Read() can be used again because the clock is running.
    EXPECT_TRUE(Read([&] { return Find("Interface/Menus/Garage/Stats/Rows/Motor/TourHand")->ActiveSelf(); }));
    EXPECT_TRUE(TutorialMenu::IsLifted(Find("Interface/Menus/Garage/Stats/Rows/Motor")));
    // The stats the guide speaks of are on screen: the tour has led on to the garage.
    EXPECT_EQ(MenuMain::data->interfaceMenu, MenuInterfaces::Garage);
    // The gas screen's hand must be gone by the time the garage row has its own.
    EXPECT_FALSE(Find("Interface/Menus/StoryGas/Tank/TourHand")->ActiveSelf());
}

} // namespace
} // namespace gf

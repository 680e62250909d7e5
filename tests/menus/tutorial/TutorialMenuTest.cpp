// The menu tour in the shipped menu scene: who gets it, and that a lifted button alone takes taps through the
// guide's veil.

#include "menus/tutorial/TutorialMenu.h"
#include "core/data/DataController.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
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

    Scene& scene() { return *game.app->GetWorld().ActiveScene(); }
    Node* Find(const std::string& path) { return scene().Find(path); }

    void Start(bool justCompleted, int xp, const std::string& tag) {
        game.Open(1, "menu-tour-" + tag, "Menu");
        listener = std::make_unique<test::HttpListener>();
        test::AddGameClient(scene(), *listener);
        auto& store = scene().CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.user->xp = xp;
        store.settings = std::make_shared<SettingsData>();
        if (justCompleted) store.CompleteRaceTutorial();
        UiSystem::Current()->SetScreenSize({1280, 720});
        game.Frame();
        ASSERT_TRUE(TutorialMenu::Instance && MenuMain::data);
        listener->Reply(200, {}, paid);
        MenuMain::data->StartMainMenu();
    }
    bool Until(const std::function<bool()>& condition, double limit = 20) {
        int frames = 0;
        return test::RunUntil(condition, limit, [&] {
                   game.Frame();
                   if (auto* box = MenuLootBox::data.Get(); box && box->IsOpen() && ++frames % 20 == 0) box->Click();
               }) >= 0;
    }
    /// What a tap at the centre of the node would press.
    Node* TapAt(const std::string& path) {
        Node* n = Find(path);
        EXPECT_NE(n, nullptr) << path;
        if (!n) return nullptr;
        return UiSystem::Current()->HitTest(n->Get<RectTransform>()->ScreenRect().Center()).control;
    }
};

TEST_F(MenuTour, OnlyAPlayerJustOutOfTheTutorialRaceGetsTheTour) {
    struct Case {
        const char* name;
        bool justCompleted;
        int xp;
        bool tour;
    };
    const Case cases[] = {
        {"finished", true, 0, true},
        // A skipped tutorial raises no flag.
        {"skipped", false, 0, false},
        {"experienced", true, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.justCompleted, c.xp, c.name);
        ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction && !MenuTutorialReward::Instance->Active(); }));
        ASSERT_TRUE(Until([&] { return !c.tour || TutorialMenu::IsLifted(TutorialMenu::Instance->storyBtn.Get()); }));
        EXPECT_EQ(TutorialMenu::IsActive(), c.tour);
        EXPECT_EQ(TutorialMenu::IsLifted(Find("Interface/Menus/Hub/Race/Story")), c.tour);
        EXPECT_EQ(Find("Interface/Menus/Hub/Race/Story/TourHand")->ActiveSelf(), c.tour);
    }
}

TEST_F(MenuTour, OnlyLiftedElementsTakeTapsThroughAVeil) {
    Start(false, 0, "veil");
    ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction; }));
    const std::string story = "Interface/Menus/Hub/Race/Story", online = "Interface/Menus/Hub/Race/Online";
    // The hub's buttons slide in.
    ASSERT_TRUE(Until([&] { return Find(story)->Get<RectTransform>()->ScreenRect().y >= 0; }));
    ASSERT_EQ(TapAt(story), Find(story));

    // A veil over the whole interface, below what the tour lifts.
    Node& veil = Find("Interface")->CreateChild("Veil");
    auto& canvas = veil.Add<Canvas>();
    canvas.sortingOrder = TutorialMenu::LIFT_ORDER - 10;
    auto& rect = veil.Get<RectTransform>() ? *veil.Get<RectTransform>() : veil.Add<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    veil.Add<Image>().raycastTarget = true;
    game.Frame();
    EXPECT_EQ(TapAt(story), nullptr);
    EXPECT_EQ(TapAt(online), nullptr);

    TutorialMenu::AddCanvas(Find(story));
    TutorialMenu::AddCanvas(Find(story)); // twice: still one canvas
    game.Frame();
    EXPECT_EQ(Find(story)->GetAll<Canvas>().size(), 1u);
    EXPECT_EQ(TapAt(story), Find(story));
    EXPECT_EQ(TapAt(online), nullptr) << "a button that was not lifted stays under the veil";

    TutorialMenu::DestroyCanvas(Find(story));
    game.Frame();
    EXPECT_FALSE(TutorialMenu::IsLifted(Find(story)));
    EXPECT_EQ(TapAt(story), nullptr);
}

} // namespace
} // namespace gf

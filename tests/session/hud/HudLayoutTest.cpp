// The shipped race HUD laid out on the screens the game is played on: what crowds the top-left corner keeps
// out of the way of the arrows at the left edge and of each other, and the pause menus cover the
// announcer's shouts.
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/feed/GameInterfaceFeed.h"
#include "session/hud/feed/RaceGameFeed.h"
#include "session/hud/objectives/GameInterfaceObjectives.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"
#include "session/hud/overlays/GameInterfaceCarInformation.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf {
namespace {

Rect ScreenRectOf(Node& n) {
    return n.Get<RectTransform>()->ScreenRect();
}

TEST(HudLayout, ObjectivesAndFeedStackUnderTheGaugesClearOfTheArrowBand) {
    test::StandaloneScene scene;
    scene.Open(7, "hud-layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()), "DesertTownStory");
    test::RunUntil([] { return RaceGame::race && RaceGame::race->IsRaceStarted(); }, 60, [&] { scene.Frame(); });
    ASSERT_TRUE(RaceGame::race && RaceGame::race->IsRaceStarted());
    auto cars = RaceGame::race->GetCars();
    ASSERT_GE(cars.size(), 3u);
    // The story scene keeps no feed record; its interface feed takes lines all the same.
    auto player = [&](int i) { return cars[std::size_t(i)]->Get<RaceCar>()->Player(); };
    GameInterfaceFeed::data->AddItem({RaceGameFeedType::Kill, player(1), player(2)});
    GameInterfaceFeed::data->AddItem({RaceGameFeedType::Kill, player(2), player(1)});
    scene.Frame();

    auto& objectives = *GameInterfaceObjectives::data;
    ASSERT_TRUE(objectives.node().ActiveInHierarchy());
    auto& lines = GameInterfaceFeed::data->node();
    ASSERT_EQ(lines.Children().size(), 2u);
    auto& manager = *GameInterfaceCarInfoManager::data;
    ASSERT_FALSE(manager.interfaceIndicators.empty());
    Node& arrow = manager.interfaceIndicators.front()->node();

    for (Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(2560, 1080)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        UiSystem::Current()->SetScreenSize(screen);
        UiLayout::ForceRebuild(lines);
        // An arrow at the left edge spans from the edge to its own width (it is laid out only once shown).
        float band = arrow.Get<RectTransform>()->size.x * lines.GetInParent<Canvas>()->ScaleFactor();
        EXPECT_GT(band, 0);
        float lowestRow = screen.y;
        int shown = 0;
        for (auto& row : objectives.objectivesObjs) {
            if (!row.objectiveGameObject->ActiveSelf()) continue;
            ++shown;
            Rect r = ScreenRectOf(*row.objectiveGameObject);
            EXPECT_GT(r.x, band) << "an objective row under the arrows";
            lowestRow = std::min(lowestRow, r.y);
        }
        EXPECT_EQ(shown, 2) << "the stage's two objectives";
        for (auto& line : lines.Children()) {
            Rect r = ScreenRectOf(*line);
            EXPECT_GT(r.x, band) << "a feed line under the arrows";
            EXPECT_LE(r.y + r.height, lowestRow) << "a feed line over the objectives";
        }
    }
}

TEST(HudLayout, PauseMenusDrawOverTheAnnouncer) {
    test::StandaloneScene scene;
    scene.Open(7, "hud-layout-pause-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    scene.Frame();
    Node* pause = scene.app->GetWorld().ActiveScene()->Find("HUD/Pause");
    ASSERT_NE(pause, nullptr);
    Canvas* shouts = GameInterfaceActionText::data->node().GetInParent<Canvas>();
    ASSERT_NE(shouts, nullptr);
    Canvas* menus = pause->Get<Canvas>();
    ASSERT_NE(menus, nullptr) << "the menus sort with the HUD, under the shouts";
    EXPECT_TRUE(DrawsBefore(shouts->Key(), menus->Key())) << "a shout drawn over the pause menu";
}

} // namespace
} // namespace gf

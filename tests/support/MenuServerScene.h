#pragma once
// The shipped menu scene with a fresh profile and the game's client pointed at a listener answering as the game
// server would: what the tests of the reward pop-ups and screens start from.

#include "core/data/DataController.h"
#include "menus/reveal/MenuLootBox.h"
#include "support/GameClient.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace gf::test {

struct MenuServerScene {
    StandaloneScene game;
    std::unique_ptr<HttpListener> listener;
    /// Taps that moved the reveal on; the player taps it every third of a second while it is up.
    int revealTaps = 0;
    int frames = 0;

    /// A new menu scene and a new listener, so that each case counts its own requests. The scene is built at
    /// the next frame, after the caller has filled the profile and catalogue.
    DataController& OpenMenu(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, prefix + info->name(), "Menu");
        listener = std::make_unique<HttpListener>();
        Scene& scene = *game.app->GetWorld().ActiveScene();
        AddGameClient(scene, *listener);
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.settings = std::make_shared<SettingsData>();
        return store;
    }
    Scene& MenuScene() { return *game.app->GetWorld().ActiveScene(); }
    /// Frames until `condition` holds, the reveal tapped on whenever it is up.
    bool Until(const std::function<bool()>& condition, double limit = 15) {
        return RunUntil(condition, limit, [this] {
                   game.Frame();
                   if (auto* box = MenuLootBox::data.Get(); box && box->IsOpen() && ++frames % 20 == 0) {
                       box->Click();
                       ++revealTaps;
                   }
               }) >= 0;
    }
};

} // namespace gf::test

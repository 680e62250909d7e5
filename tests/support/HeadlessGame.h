#pragma once
// The game without a window on the engine's virtual clock, with a data folder of its own and the data store
// and player controller on its persistent scene, the store holding the shipped car catalogue: what the tests
// that load the menu or a race scene as the game does start from.
//
//   class MenuGarage : public ::testing::Test, protected test::HeadlessGame {
//       void SetUp() override { ASSERT_EQ(Open("garage"), ""); ... }
//       void TearDown() override { Close(); }
//   };

#include "core/data/DataController.h"
#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "race/util/LayerUtilities.h"
#include "session/players/PlayerController.h"
#include "support/ShippedCatalogue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace gf::test {

class HeadlessGame {
public:
    ~HeadlessGame() { Close(); }

    /// `tag` and the running test's name name the data folder, so tests running side by side never share a
    /// save. `before` adds what must stand on the persistent scene ahead of the data store. Returns why the
    /// catalogue could not be read, or "".
    std::string Open(const std::string& tag, const std::function<void(Scene&)>& before = {}) {
        Close();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? "-" + std::string(info->name()) : std::string();
        // The process in the name too: the same test of another build may be running at the same time.
        folder = std::filesystem::temp_directory_path() / ("gearfang-" + tag + test + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        AppConfig config = MakeConfig(GameOptions::Current());
        config.headless = true;
        config.dataFolder = folder;
        config.seed = 1;
        app = std::make_unique<Application>(config);
        LayerUtilities::Create();
        Scene& kept = app->GetWorld().Persistent();
        if (before) before(kept);
        data = &kept.CreateRoot("DataController").Add<DataController>();
        players = &kept.CreateRoot("PlayerController").Add<PlayerController>();
        data->settings = std::make_shared<SettingsData>();
        return ReadShippedCatalogue("cars.json", *data->settings);
    }
    void Close() {
        if (!app) return;
        app.reset();
        data = nullptr;
        players = nullptr;
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<Application> app;
    DataController* data = nullptr;
    PlayerController* players = nullptr;
};

} // namespace gf::test

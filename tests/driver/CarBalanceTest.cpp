#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "support/SourceDir.h"

#include "core/data/records/SettingsTags.h"
#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"

#include "core/services/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gf {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::array<const char*, 6> kCars = {"Eleanor", "Predator", "Kombat", "KissingBug", "PussyWagon", "Wraith"};

/// The shipped content with Desert Town's five bots driving these cars, in grid order.
std::filesystem::path ContentWithBots(const std::filesystem::path& folder, const std::vector<std::string>& tags) {
    namespace fs = std::filesystem;
    fs::path content = folder / "content";
    fs::remove_all(content);
    fs::copy(gf::test::SourceDir() / "content", content, fs::copy_options::recursive);
    fs::path scene = content / "scenes" / "DesertTown.xml";
    std::ifstream in(scene);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = text.find("<bots>");
    for (const auto& tag : tags) {
        at = text.find("<car tag=\"", at);
        if (at == std::string::npos) break;
        at += 10;
        text.replace(at, text.find('"', at) - at, tag);
    }
    std::ofstream(scene) << text;
    return content;
}

// Races of bots alone on the shipped Highway 9, all at the same level: each race leaves one car out and sets
// the other five on the grid in a turned order, and the player's own car is taken off the road before the
// start. The winner of each is the first bot over the line. Counts each car's wins and starts, by index of
// kCars.
void RaceLeavingOut(int left, std::array<int, 6>& wins, std::array<int, 6>& starts) {
    namespace fs = std::filesystem;
    std::vector<int> field;
    for (int c = 0; c < 6; ++c)
        if (c != left) field.push_back(c);
    for (int turn = 0; turn < 5; ++turn) {
        std::vector<std::string> tags;
        for (int slot = 0; slot < 5; ++slot) tags.push_back(kCars[field[(slot + turn) % 5]]);
        fs::path folder =
            fs::temp_directory_path() / ("gearfang-balance-" + std::to_string(::getpid()) + "-" + std::to_string(left));
        fs::create_directories(folder / "data");
        auto& options = GameOptions::Current();
        options.scene = "DesertTown";
        options.track = "Highway9";
        AppConfig config = MakeConfig(options);
        config.headless = true;
        config.dataFolder = folder / "data";
        config.contentFolder = ContentWithBots(folder, tags);
        config.seed = 1;
        int winner = -1;
        {
            Application app(config);
            OpenFirstScene(app, options);
            std::vector<RaceCar*> cars;
            for (auto& node : RaceGame::race->raceCars) cars.push_back(node->Get<RaceCar>());
            ASSERT_EQ(cars.size(), 6u);
            for (int i = 1; i < 6; ++i) ASSERT_EQ(cars[i]->Settings().tag, tags[i - 1]);
            // The player's car leaves the field before anyone moves.
            RaceGame::race->raceCars[0]->SetActive(false);
            for (int frame = 0; frame < 60 * 60 && !RaceGame::race->raceStarted; ++frame) app.Step(kFrame);
            ASSERT_TRUE(RaceGame::race->raceStarted);
            float finish = RaceGame::race->endSpot->Position().x;
            for (int frame = 0; frame < 150 * 60 && winner < 0; ++frame) {
                app.Step(kFrame);
                for (int i = 1; i < 6 && winner < 0; ++i)
                    if (cars[i]->CarBody()->Position().x >= finish) winner = i;
            }
        }
        GameOptions::Current() = GameOptions{};
        fs::remove_all(folder);
        ASSERT_GE(winner, 1) << "no bot finished within 150 s";
        int car = field[(winner - 1 + turn) % 5];
        ++wins[car];
        for (int c : field) ++starts[c];
        std::printf("left out %s, turn %d: %s wins\n", kCars[left], turn, kCars[car]);
    }
}

class CarBalance : public ::testing::Test {};

// Thirty races, every car five times in each of five grid slots: at equal levels no car wins more than twice
// its fair share, nor less than a third of it.
TEST_F(CarBalance, AtEqualLevelsNoCarWinsOverTwiceOrUnderAThirdOfItsShare) {
    std::array<int, 6> wins{}, starts{};
    for (int left = 0; left < 6; ++left) {
        RaceLeavingOut(left, wins, starts);
        if (HasFatalFailure()) return;
    }
    int races = 0;
    for (int w : wins) races += w;
    ASSERT_GT(races, 0);
    for (int c = 0; c < 6; ++c) {
        double fair = starts[c] / 5.0;
        std::printf("%-10s %2d wins in %2d starts (fair %.1f)\n", kCars[c], wins[c], starts[c], fair);
        EXPECT_LE(wins[c], 2 * fair) << kCars[c];
        EXPECT_GE(wins[c], fair / 3) << kCars[c];
    }
}

} // namespace
} // namespace gf

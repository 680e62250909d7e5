#include "race/car/RaceCar.h"
#include "race/track/TerrainTriggerAction.h"
#include "session/ambience/RaceGameAmbient.h"
#include "session/flow/RaceGame.h"

#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/render/SkyRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

/// The paths of the renderers of kind R that would be drawn now and that `keep` takes.
template <class R, class Keep>
std::vector<std::string> Shown(const Scene& scene, Keep keep) {
    std::vector<std::string> shown;
    for (auto& root : scene.Roots())
        root->ForEachInChildren<R>([&](R& r) {
            if (r.Enabled() && r.node().ActiveInHierarchy() && keep(r)) shown.push_back(r.node().DebugPath());
        });
    return shown;
}

std::vector<std::string> SkiesShown(const Scene& scene) {
    return Shown<SkyRenderer>(scene, [](const SkyRenderer&) { return true; });
}

// Rustlers' Cave hides the sky while the player's car is deep inside and shows it again at the way out;
// under any weather the way out must bring back the sky that weather chose, not the desert's.
TEST(CaveSky, TheWayOutOfTheCaveGivesBackTheSkyOfTheRacesModifier) {
    struct {
        const char* scene;
        const char* modifier;
        const char* sky;
    } cases[] = {
        {"DesertTown", "Day", "Camera/Sky/Desert"},         {"DesertTown", "Day2", "Ambience/Day2/Sky"},
        {"DesertTown", "Night", "Ambience/Night/Sky"},      {"DesertTown", "NightRain", "Ambience/NightRain/Sky"},
        {"DesertTown", "Sunset", "Ambience/Sunset/Sky"},    {"DesertTown", "DayRain", "Ambience/DayRain/Sky"},
        {"DesertTownStory", "Night", "Ambience/Night/Sky"}, {"DesertTownStory", "Day", "Camera/Sky/Desert"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.modifier);
        test::StandaloneScene race;
        GameOptions::Current().modifiers = {c.modifier};
        race.Open(1, std::string("cave-sky-") + c.scene + "-" + c.modifier, c.scene, "RustlersCave");
        ASSERT_GE(test::RunUntil(
                      [] {
                          return RaceGame::mainRaceCar && RaceGameAmbient::Instance &&
                                 RaceGameAmbient::Instance->MainAmbient;
                      },
                      5, [&] { race.Frame(); }),
                  0);
        race.Frame();
        Scene& scene = *race.app->GetWorld().ActiveScene();
        RaceCar& car = *RaceGame::mainRaceCar->Get<RaceCar>();
        Node* sky = scene.Find(c.sky);
        ASSERT_TRUE(sky && sky->Get<SkyRenderer>());
        const std::vector<std::string> chosen{sky->DebugPath()};
        EXPECT_EQ(SkiesShown(scene), chosen) << "before the cave";

        scene.Find("Tracks/RustlersCave/SkyOff")->Get<TerrainTriggerActionTurnOnOff>()->Active(car);
        race.Frame();
        EXPECT_EQ(SkiesShown(scene), std::vector<std::string>{}) << "deep in the cave";

        scene.Find("Tracks/RustlersCave/SkyOn")->Get<TerrainTriggerActionTurnOnOff>()->Active(car);
        race.Frame();
        EXPECT_EQ(SkiesShown(scene), chosen) << "past the way out";
    }
}

/// The opaque backdrops behind everything (a sky or a cavern's dark) that would be drawn now.
std::vector<std::string> BackdropsShown(const Scene& scene) {
    return Shown<Renderer>(scene, [](const Renderer& r) {
        return r.blend == BlendMode::Opaque && r.sortingLayer == SortingLayer::Named("Background");
    });
}

// Each of the mine's shifts has a light of its own and a cavern dark of its own, and draws only that one: a
// second full-screen backdrop under it would cost a screen of fill and never be seen.
TEST(MineShifts, EachShiftLightsTheMineItsOwnWayBehindOneCavernDark) {
    struct {
        const char* modifier;
        const char* group;
        const char* dark;
    } cases[] = {{"Day", "Ambience/Shift", "Camera/Sky"},
                 {"Day2", "Ambience/Noon", "Ambience/Noon/Sky"},
                 {"Night", "Ambience/NightShift", "Ambience/NightShift/Sky"}};
    std::vector<std::string> sprites;
    for (auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        test::StandaloneScene race;
        GameOptions::Current().modifiers = {c.modifier};
        race.Open(1, std::string("mine-shift-") + c.modifier, "MineCaves", "TNTDrums");
        ASSERT_GE(test::RunUntil([] { return RaceGameAmbient::Instance && RaceGameAmbient::Instance->MainAmbient; }, 5,
                                 [&] { race.Frame(); }),
                  0);
        race.Frame();
        Scene& scene = *race.app->GetWorld().ActiveScene();
        Node* group = scene.Find(c.group);
        Node* dark = scene.Find(c.dark);
        ASSERT_TRUE(group && dark && dark->Get<SpriteRenderer>());
        EXPECT_EQ(RaceGameAmbient::Instance->MainAmbient.Get(), group);
        EXPECT_EQ(BackdropsShown(scene), std::vector<std::string>{dark->DebugPath()});
        sprites.push_back(dark->Get<SpriteRenderer>()->sprite.Name());
    }
    EXPECT_NE(sprites[0], sprites[1]);
    EXPECT_NE(sprites[0], sprites[2]);
    EXPECT_NE(sprites[1], sprites[2]);
}

} // namespace
} // namespace gf

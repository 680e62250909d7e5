#pragma once
// The shipped overlay and a scene loader over a light shipped scene (the widget gallery), headless on the
// virtual clock, without the start-up chain: the tests drive the overlay themselves.

#include "core/storage/Storage.h"
#include "engine/content/Content.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PresentationLoading.h"
#include "flow/scenes/SceneLoader.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>
#include <string>

namespace gf::test {

struct OverlayFixture : ::testing::Test {
    void SetUp() override { Open(1); }

    void Open(uint64_t seed) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(seed, std::string("overlay-") + info->name() + "-" + std::to_string(seed), "Gallery");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        scene.CreateRoot("Storage").Add<Storage>().LoadGameData();
        scene.CreateRoot("SceneLoader").Add<SceneLoader>();
        scene.AddRoot(Content::Get().Instantiate("flow/overlay/overlay"));
        game.Frame();
        ASSERT_TRUE(Presentation::data && PresentationLoading::data && SceneLoader::loader);
    }

    Presentation& overlay() { return *Presentation::data; }
    PresentationLoading& bar() { return *PresentationLoading::data; }
    SceneLoader& loader() { return *SceneLoader::loader; }
    Node& canvas() { return *Presentation::data->canvasObj; }

    /// Frames for that many unscaled seconds.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    /// Frames until the condition holds; false past the limit (unscaled seconds).
    bool Until(const std::function<bool()>& condition, double limit = 10) {
        double end = Time::UnscaledTime() + limit;
        while (!condition()) {
            if (Time::UnscaledTime() > end) return false;
            game.Frame();
        }
        return true;
    }
    /// How visible a panel of the overlay is: its own alpha (0 when hidden).
    static float Alpha(Node& panel) { return panel.Get<CanvasGroup>()->alpha; }

    StandaloneScene game;
};

} // namespace gf::test

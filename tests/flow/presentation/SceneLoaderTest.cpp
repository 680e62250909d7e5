/*
 * Loads shipped scenes through the loader and checks what carries over between them: the clock,
 * the nodes that survive a teardown, and the names by which scenes are known. Loads are tasks, so
 * each test waits for the scene itself, and often for the canvas to go off, before it looks.
 * DestroyScene acts at once and its effect is read without a frame between.
 */
#include "core/audio/SoundtrackManager.h"
#include "engine/render/CameraRig.h"
#include "flow/presentation/OverlayFixture.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"

namespace gf {
namespace {

using SceneLoading = test::OverlayFixture;

TEST_F(SceneLoading, ANewSceneStartsOnTheNormalClockWhateverTheLastOneLeft) {
    struct Case {
        const char* what;
        // The step follows the scale from a normal 0.02: 0.02 * 1.2 = 0.024.
        float scale, step;
    };
    // A paused race leaves 0 behind, a story race its own pace with the step scaled to it.
    const Case cases[] = {{"paused", 0, 0}, {"fast", 1.2f, 0.024f}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c.scale);
        Time::SetFixedDeltaTime(c.step);
        loader().StartTask(loader().LoadScene("DesertTown", ""));
        ASSERT_TRUE(Until([&] { return GameTime::Instance && !canvas().ActiveSelf(); }, 20)) << c.what;
        EXPECT_FLOAT_EQ(GameTime::Instance->timeScale, 1) << c.what;
        // The step is checked in the race's own GameTime and in the engine's Time, since the test
        // left its odd values in the engine's.
        EXPECT_FLOAT_EQ(GameTime::Instance->fixedDeltaTime, 0.02f) << c.what;
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << c.what;
        // The race moves: physics steps run.
        int steps = 0;
        for (int i = 0; i < 30; ++i) {
            game.Frame();
            steps += game.app->GetWorld().StepsLastFrame();
        }
        // With a scale still at 0 no physics step would run, however many frames pass.
        EXPECT_GT(steps, 20) << c.what;
    }
}

TEST_F(SceneLoading, DestroySceneSwitchesOffAllButTheKeptNames) {
    Scene& scene = *game.app->GetWorld().ActiveScene();
    Node& camera = scene.CreateRoot("Main Camera");
    Node& lower = scene.CreateRoot("main camera");
    Node& holder = scene.CreateRoot("Holder");
    Node& keptChild = holder.CreateChild("EventSystem");
    Node& plainChild = holder.CreateChild("Panel");
    Node& music = scene.CreateRoot("Music");
    music.Add<SoundtrackManager>();
    // The soundtrack needs this frame to start and register itself, which the assertion below
    // relies on.
    game.Frame();
    ASSERT_TRUE(SoundtrackManager::soundtrack);

    // Kept names are judged node by node: a kept child under a parent that is not kept holds its
    // own flag but is hidden all the same.
    loader().DestroyScene();
    EXPECT_TRUE(camera.ActiveSelf());
    EXPECT_FALSE(lower.ActiveSelf()) << "names match exactly";
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_TRUE(keptChild.ActiveSelf()) << "kept itself";
    EXPECT_FALSE(keptChild.ActiveInHierarchy()) << "but hidden with its parent";
    EXPECT_FALSE(plainChild.ActiveSelf());
    // The soundtrack moved to the persistent scene when it started, and ends its piece at the next bar.
    EXPECT_TRUE(SoundtrackManager::soundtrack->finish);
    // The persistent overlay and loader go on.
    EXPECT_TRUE(canvas().ActiveInHierarchy());
    EXPECT_TRUE(loader().node().ActiveInHierarchy());
    game.Frame();
}

TEST_F(SceneLoading, ATornDownRaceKeepsItsCameraAndTheOverlayGoesOn) {
    loader().StartTask(loader().LoadScene("DesertTown", ""));
    ASSERT_TRUE(Until([&] { return SceneLoader::IsRaceScene() && !canvas().ActiveSelf(); }, 20));
    Scene& race = *game.app->GetWorld().ActiveScene();
    Node* rig = nullptr;
    // The rig is found by its component among the roots, so the test does not depend on what the
    // scene calls it.
    for (auto& root : race.Roots())
        if (root->Get<CameraRig>()) rig = root.get();
    ASSERT_TRUE(rig);
    // Taken before the teardown. The node is only switched off, so it can still be read
    // afterwards.
    Node& director = RaceGame::race->node();

    loader().DestroyScene();
    EXPECT_TRUE(rig->ActiveInHierarchy()) << rig->name << " carries the shakes and stays";
    EXPECT_FALSE(director.ActiveInHierarchy());
    overlay().StartTask(overlay().SetPresentation(true));
    Run(1);
    EXPECT_FLOAT_EQ(Alpha(canvas()), 1);
}

TEST_F(SceneLoading, ScenesAreFoundByNameOrPath) {
    // The other spellings are compared with this index, so the order of the maps may change
    // without breaking the test.
    int desert = SceneLoader::RaceMapIndex("DesertTown");
    EXPECT_GE(desert, 0);
    EXPECT_EQ(SceneLoader::RaceMapIndex("scenes/DesertTown.xml"), desert);
    EXPECT_EQ(SceneLoader::RaceMapIndex("Assets/Scenes/DesertTown"), desert);
    EXPECT_EQ(SceneLoader::RaceMapIndex("desert town"), -1);
    EXPECT_EQ(SceneLoader::RaceMapIndex(""), -1);
    // The gallery scene is neither menu nor race, so one check being false does not make the other
    // true.
    EXPECT_FALSE(SceneLoader::IsMenuScene());
    EXPECT_FALSE(SceneLoader::IsRaceScene());
    loader().StartTask(loader().LoadScene("DesertTown", ""));
    // Waits for the race scene alone, not for the canvas to go off, so the menu load below may
    // begin with the overlay still up.
    ASSERT_TRUE(Until([&] { return SceneLoader::IsRaceScene(); }, 20));
    EXPECT_FALSE(SceneLoader::IsMenuScene());
    loader().StartTask(loader().LoadScene(SceneLoader::SCENE_MENU, "START"));
    ASSERT_TRUE(Until([&] { return SceneLoader::IsMenuScene(); }, 20));
    EXPECT_FALSE(SceneLoader::IsRaceScene());
    EXPECT_EQ(loader().GetLastSceneMessage(), "START");
}

} // namespace
} // namespace gf

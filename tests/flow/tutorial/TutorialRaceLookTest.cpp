// What the tutorial race shows at its hard moments, in the shipped scene: the empty-gun hint between the
// lessons, the barrier alert while the guide talks about it, and the boss scene once the car is wrecked.

#include "core/ui/AnimatorUtilities.h"
#include "flow/tutorial/TutorialControls.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "flow/tutorial/TutorialRaceTexts.h"
#include "flow/tutorial/TutorialRaceWreck.h"
#include "race/car/RaceCar.h"
#include "race/util/GameTime.h"
#include "session/camera/RaceGameCamera.h"

#include "engine/input/InputSystem.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "flow/tutorial/TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace gf {
namespace {

using Steps = TutorialRaceController::Steps;

class TutorialRaceLook : public test::TutorialSceneTest {
protected:
    /// Frames until the condition holds; the guide's talks are tapped through as a player would.
    bool Until(const std::function<bool()>& condition, double seconds) {
        for (int frames = int(seconds * 60); frames > 0; --frames) {
            if (condition()) return true;
            auto* dialog = TutorialDialog::Instance.Get();
            bool talking = dialog && !dialog->isDiologueFinish && dialog->isAutoHide;
            if (talking && frames % 20 == 0) InputSystem::Current()->Tap(Vec2(640, 360));
            scene.Frame();
        }
        return condition();
    }
    /// The group alpha a node is drawn with: its own and its parents' multiplied.
    static float DrawnAlpha(Node& n) {
        float alpha = 1;
        for (Node* at = &n; at; at = at->Parent())
            if (auto* group = at->Get<CanvasGroup>()) alpha *= group->alpha;
        return alpha;
    }
    /// The canvas a node draws on: the nearest one at or above it.
    static Canvas* DrawnOn(Node& n) {
        for (Node* at = &n; at; at = at->Parent())
            if (auto* canvas = at->Get<Canvas>()) return canvas;
        return nullptr;
    }
    /// The race with nothing of the lessons in the way: no line, no stop.
    void QuietRace() {
        ASSERT_TRUE(Until([&] { return Director().step == Steps::RotateWaiting; }, 40));
        Director().step = Steps::BarrierTutorial; // a step that does nothing
        TutorialRaceTexts::data->Remove();
    }
};

TEST_F(TutorialRaceLook, TheEmptyGunHintStaysAwayWhileTheLessonsHoldTheGunLocked) {
    QuietRace();
    auto& gate = *TutorialControls::data;
    Node& fire = SceneNode("HUD/Controls/Fire");
    Node& hint = SceneNode("HUD/Controls/Fire/NoBullets");
    gate.ShowShootControls(true);
    ASSERT_TRUE(Until([&] { return DrawnAlpha(fire) > 0.99f; }, 2));

    // The crosshair dragged right and held, as at the end of the gun lesson, and held on once the lesson
    // has locked the gun again: the car fires on until its magazine runs dry and it reloads.
    Vec2 at = fire.Get<RectTransform>()->ScreenRect().Center();
    auto* input = InputSystem::Current();
    input->PointerDown(InputSystem::mousePointer, at);
    scene.Frame();
    input->PointerMove(InputSystem::mousePointer, at + Vec2(70, -8));
    for (int frame = 0; frame < 60; ++frame) scene.Frame();
    gate.DisableWeaponControls();
    bool ranDry = false;
    float shown = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        scene.Frame();
        ranDry = ranDry || !Main().ProgressStatusAmmunition().canShot;
        shown = std::max(shown, DrawnAlpha(hint));
    }
    input->PointerUp(InputSystem::mousePointer, at + Vec2(70, -8));
    ASSERT_TRUE(ranDry) << "the held crosshair empties the magazine";
    EXPECT_EQ(shown, 0) << "no \"RELOADING\" calls out over a lesson that is not the gun's";

    // Open again, the gun is the lesson's: it fires from the held crosshair, and nothing calls it empty.
    gate.ShowShootControls(false);
    input->PointerDown(InputSystem::mousePointer, at);
    scene.Frame();
    input->PointerMove(InputSystem::mousePointer, at + Vec2(70, -8));
    for (int frame = 0; frame < 60 * 2; ++frame) {
        scene.Frame();
        shown = std::max(shown, DrawnAlpha(hint));
    }
    input->PointerUp(InputSystem::mousePointer, at + Vec2(70, -8));
    EXPECT_EQ(shown, 0);
}

TEST_F(TutorialRaceLook, TheBarrierAlertReadsInFullOverTheGuidesVeilWhileTheGameStandsStill) {
    Node& alert = SceneNode("HUD/BarrierAlert");
    Node& veil = SceneNode("TutorialDialog/VeilBlack");
    Node& box = SceneNode("TutorialDialog/Box");
    Canvas* alertOn = DrawnOn(alert);
    ASSERT_TRUE(alertOn && DrawnOn(veil) && DrawnOn(box));
    EXPECT_TRUE(DrawsBefore(DrawnOn(veil)->Key(), alertOn->Key())) << "the veil darkens what lies under it";
    EXPECT_TRUE(DrawsBefore(alertOn->Key(), DrawnOn(box)->Key())) << "the guide's box stays on top";

    QuietRace();
    // The alert comes up as the barrier nears, and the guide stops the game to talk about it.
    AnimatorUtilities::AnimateElement("BarrierAlert", true);
    scene.Frame();
    GameTime::PauseGame(0, 0);
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 2));
    float least = 1;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        scene.Frame();
        least = std::min(least, DrawnAlpha(alert));
    }
    EXPECT_GT(least, 0.99f) << "the alert stands in full for as long as the game stands still";
    EXPECT_TRUE(AnimatorUtilities::IsPlayingAnimateElementByObject(alert)) << "the lessons still see it up";

    // The race going on, it goes a while later.
    GameTime::UnpauseGame(0);
    EXPECT_TRUE(Until([&] { return DrawnAlpha(alert) == 0; }, 6));
    EXPECT_FALSE(AnimatorUtilities::IsPlayingAnimateElementByObject(alert));
}

// A player who opens the skip pop-up just as the guide begins a line can still answer it: the pop-up stays
// over the guide's veil and box, and its button takes the tap.
TEST_F(TutorialRaceLook, TheSkipPopUpStaysOnTopAndAnswersWhenTheGuideBeginsALineUnderIt) {
    QuietRace();
    // As the HUD's SKIP opens it; the standalone scene has no game to skip to.
    Director().isSkipPopUpOpen = true;
    AnimatorUtilities::AnimateElement(TutorialRaceController::SKIP_TUTORIAL_TAG, true);
    Node& popUp = SceneNode("HUD/SkipPopUp");
    ASSERT_TRUE(Until([&] { return DrawnAlpha(popUp) == 1; }, 2));
    TutorialDialog::Instance->ShowDialog({"tutorial-start-1"}, true, true, true, false);
    for (int i = 0; i < 60; ++i) scene.Frame();
    EXPECT_TRUE(DrawsBefore(DrawnOn(SceneNode("TutorialDialog/Box"))->Key(), DrawnOn(popUp)->Key()))
        << "the pop-up draws over the guide's box";
    Node& stay = SceneNode("HUD/SkipPopUp/Panel/Stay");
    int clicks = 0;
    stay.Get<Button>()->onClick.Listen(stay, [&] { ++clicks; });
    InputSystem::Current()->Tap(stay.Get<RectTransform>()->ScreenRect().Center());
    for (int i = 0; i < 5; ++i) scene.Frame();
    EXPECT_EQ(clicks, 1) << "KEEP DRIVING took the tap, not the guide's veil over it";
}

TEST_F(TutorialRaceLook, TheBossLeavesTheBurntOutCarInTheShotForTheGuidesLastWord) {
    QuietRace();
    // The boss scene from its start: the boss comes up from behind, talks and fires.
    Director().step = Steps::BossStart;
    ASSERT_TRUE(Until([&] { return Main().DestroyIsDestroyed(); }, 40)) << "the boss wrecks the car";
    Node* body = Main().Car();
    ASSERT_TRUE(body);
    float wreckedAt = body->Position().x;
    auto* wrecks = Director().node().Get<TutorialRaceWreck>();
    ASSERT_TRUE(wrecks);

    ASSERT_TRUE(Until([&] { return Director().step == Steps::ZodezovEnd; }, 20)) << "the boss pulls away";
    Node* wreck = wrecks->wreck.Get();
    ASSERT_TRUE(wreck) << "the car's hulk stays on the road";
    EXPECT_NEAR(wreck->Position().x, wreckedAt, 0.5f);
    // The guide's last word comes over the burning hulk, not over an empty road.
    auto* rig = RaceGameCamera::data->node().Get<CameraRig>();
    ASSERT_TRUE(rig);
    Vec3 boss = Cars().enemyCars[3].raceCarScript->Car()->Position();
    EXPECT_GT(boss.x, wreck->Position().x + 45) << "the boss is gone ahead";
    for (int i = 0; i < rig->FollowTargetCount(); ++i)
        EXPECT_NE(rig->FollowTarget(i)->target.Get(), Cars().enemyCars[3].raceCarScript->Car())
            << "the shot no longer leans toward the boss";
    EXPECT_NEAR(RaceGameCamera::data->node().Position().x, wreck->Position().x, 4) << "the camera holds on it";
}

} // namespace
} // namespace gf

#include "flow/tutorial/TutorialControls.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialGuide.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "flow/tutorial/TutorialRaceTerrain.h"
#include "flow/tutorial/TutorialRaceTexts.h"
#include "flow/tutorial/TutorialRaceTimer.h"
#include "flow/tutorial/TutorialRaceWalkthrough.h"
#include "flow/tutorial/TutorialUtilities.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementObject.h"
#include "race/util/LayerUtilities.h"
#include "session/hud/controls/GameInterfaceController.h"

#include "engine/anim/TweenSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include "flow/tutorial/TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace gf {
namespace {

using Steps = TutorialRaceController::Steps;

class TutorialRace : public test::TutorialSceneTest {
protected:
    /// Frames until the condition holds, counted in frames so that a paused game cannot hang the test.
    bool Until(const std::function<bool()>& condition, double seconds) {
        for (int frames = int(seconds * 60); frames > 0; --frames) {
            if (condition()) return true;
            TapThroughTalk(frames);
            scene.Frame();
        }
        return condition();
    }
    /// The guide's talks wait for a tap after each line: a player taps them through.
    void TapThroughTalk(int frame) {
        auto* dialog = TutorialDialog::Instance.Get();
        Steps step = Director().step;
        bool waitsForControl =
            step == Steps::RotateTutorial || step == Steps::WeaponFirstEnemyTutorial || step == Steps::SkillTutorial;
        bool talking = dialog && !dialog->isDiologueFinish && dialog->isAutoHide;
        bool standsStill = Time::TimeScale() == 0 && !waitsForControl;
        if ((talking || standsStill) && frame % 20 == 0)
            if (auto* input = InputSystem::Current()) input->Tap(Vec2(640, 360));
    }
    bool UntilStep(Steps wanted, double seconds) {
        return Until([&] { return Director().step == wanted; }, seconds);
    }

    TutorialRaceWalkthrough& Lessons() { return *Director().tutorialRaceWalkthroughScript; }
    GameInterfaceController& Controls() { return *GameInterfaceController::data; }
    float MainX() { return Cars().GetMainCarPosition().x; }
    /// Where the race stands, for a failure's message.
    std::string State() {
        return " [step " + std::string(EnumNames<Steps>::names[int(Director().step)]) + ", car at " +
               std::to_string(MainX()) + (Main().DestroyIsDestroyed() ? ", wrecked" : "") + ", motor " +
               std::to_string(int(Main().MotorStatus())) + ", wheels down " +
               std::to_string(Main().TerrainIsWheelsInGround().size() > 1 && Main().TerrainIsWheelsInGround()[0] &&
                              Main().TerrainIsWheelsInGround()[1]) +
               ", time scale " + std::to_string(Time::TimeScale()) + ", boss " +
               (Cars().enemyCars[3].isActive ? "active " : "") + (Cars().enemyCars[3].isDestroyed ? "destroyed " : "") +
               std::to_string(Cars().enemyCars[3].distanceFromMain) +
               (TutorialDialog::Instance && !TutorialDialog::Instance->isDiologueFinish ? ", talking" : "") +
               (TutorialDialog::Instance && TutorialDialog::Instance->allTextsShowed ? ", all shown" : "") + "]";
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    /// A real click at the middle of an interface node, as a player's.
    void TapOn(Node& n) {
        InputSystem::Current()->Tap(n.Get<RectTransform>()->ScreenRect().Center());
        scene.Frame();
    }
    /// Whether the speech box shows the line of the key, whole or still typing in.
    static bool Shows(const char* key) {
        Node* box = TutorialDialog::Instance ? TutorialDialog::Instance->node().Find("Box/Line/Text") : nullptr;
        std::string shown = box ? box->Get<Label>()->text : "";
        return !shown.empty() && TutorialDialog::TextOf(key).starts_with(shown);
    }
    bool HelpOpen() { return TutorialGuide::Instance->gotItObj->ActiveSelf(); }

    /// Through the weapon lesson to the skill lesson's stop: the game stands still, the skill charged and asked
    /// for.
    void ToTheSkillStop() {
        ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 40)) << State();
        auto& cars = Cars();
        cars.ActivateEnemyCar(0, 30, true, 0.5f, 1);
        Director().step = Steps::WeaponWaiting;
        ASSERT_TRUE(UntilStep(Steps::WeaponFirstEnemyTutorial, 6)) << State();
        ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 1)) << State();
        Controls().ShootBtn();
        ASSERT_TRUE(Until([] { return Time::TimeScale() == 1; }, 1)) << State();
        Controls().NoneShootBtn();
        for (auto [i, next] : {std::pair{0, Steps::WeaponSecondEnemyTutorial},
                               {1, Steps::WeaponThirdEnemyTutorial},
                               {2, Steps::FirstPlace}}) {
            cars.enemyCars[std::size_t(i)].raceCarScript->DamageHitCar(&Main(), 100000);
            ASSERT_TRUE(UntilStep(next, 6)) << State();
        }
        ASSERT_TRUE(UntilStep(Steps::SkillTutorial, 20)) << State();
        ASSERT_TRUE(Until(
            [&] {
                return Time::TimeScale() == 0 && Main().ProgressStatusSkill().actived &&
                       Lessons().hands.skillHand->ActiveSelf() && Shows("tutorial-skill-2");
            },
            3))
            << State();
        Frames(5); // a player reads the line before tapping
        ASSERT_EQ(Time::TimeScale(), 0) << State();
    }
    /// At the skill stop, one tap (press and release within one frame, as a real window delivers a quick tap)
    /// fires the skill and the lesson goes on, with no second tap.
    void OneTapAtTheSkillStopFiresTheSkill(const std::function<void()>& tap) {
        ToTheSkillStop();
        if (HasFatalFailure()) return;
        tap();
        Frames(2);
        EXPECT_FALSE(Lessons().hands.skillHand->ActiveSelf()) << "the lesson took the tap" << State();
        ASSERT_TRUE(Until([&] { return !Main().ProgressStatusSkill().actived; }, 1))
            << "the tap that resumed the race also fired the skill" << State();
        ASSERT_TRUE(UntilStep(Steps::BarrierWaiting, 30)) << "the skill reaches the car behind" << State();
        EXPECT_EQ(Lessons().killsNumber, 4);
    }
};

TEST_F(TutorialRace, TheRaceStartsPastTheCounterWithItsCarsAndTheClockInPause) {
    auto& cars = Cars();
    EXPECT_EQ(cars.TotalCars(), 3) << "every participant but the boss starts on the grid";
    ASSERT_EQ(cars.enemyCars.size(), 4u);
    EXPECT_EQ(cars.ActiveCars().size(), 5u) << "the four enemies, then the player's car";
    EXPECT_EQ(cars.ActiveCars().back().Get(), cars.GetMainCarGameObject());
    for (int i = 0; i < 3; ++i) EXPECT_LT(cars.GetGridCarPosition(i).x, MainX()) << "grid car " << i;

    ASSERT_TRUE(UntilStep(Steps::StartRace, 30)) << "the presentation hands over to the countdown" << State();
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 5)) << "3.7 s after the countdown the race starts" << State();
    EXPECT_GT(Director().counterTime, TutorialRaceController::COUNTER_TIME);
    ASSERT_TRUE(Until([&] { return TutorialRaceTimer::data->timerActived; }, 3))
        << "the clock comes with GO" << State();
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // The grid cars race away and pass the player's car, whose place drops behind them.
    ASSERT_TRUE(Until([&] { return Director().playerRacePosition > 1; }, 20)) << State();

    // The first flip lesson stops the game with the car in the air past its point; the clock stops too.
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 40)) << State();
    EXPECT_FALSE(Main().TerrainIsInGround());
    EXPECT_GT(MainX(), TutorialRaceTerrain::PointX(Director().tutorialRaceTerrain->walkthroughPoints.firstRotate));
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 1)) << State();
    float clock = TutorialRaceTimer::data->raceTime;
    for (int i = 0; i < 30; ++i) scene.Frame();
    EXPECT_EQ(TutorialRaceTimer::data->raceTime, clock) << "paused time is not race time";
    EXPECT_TRUE(Lessons().rotateShadowCarIndicator) << "the ghost car shows the flip in lesson one";
}

TEST_F(TutorialRace, FlipLessonsPassWithHeldRotationAndAnEarlyReleaseIsCaughtAgain) {
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    // Pressed while the game is still slowing down, the lesson waits for the full stop.
    Controls().RotateRightBtn();
    scene.Frame();
    EXPECT_EQ(Director().step, Steps::RotateTutorial) << "the press counts only once time has stopped";
    ASSERT_TRUE(UntilStep(Steps::RotateLooping, 2)) << State();
    // Let go at once: the game stops again and the hand comes back, and the lesson turns the car itself.
    Controls().NoneRotateBtn();
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(Lessons().rotateTries, 1);
    EXPECT_TRUE(Lessons().hasWalkthroughPausedGame);
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 2)) << "a full stop sends the player back to press again" << State();
    Controls().RotateRightBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateLooping, 2)) << State();
    ASSERT_TRUE(UntilStep(Steps::RotateComplete, 10)) << "held, the car completes its flip" << State();
    Controls().NoneRotateBtn();
    EXPECT_GE(Director().totalFlips, 1);
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 2))
        << "before the second point the double flip lesson begins" << State();
    EXPECT_FALSE(Lessons().isRotateFirstPoint);
    EXPECT_EQ(Lessons().rotateTries, 0);

    // The double flip: held through both turns of one jump on a big launch, the button let go when the
    // lesson says so. A landing that wrecks the car sends it back before the launches for another go.
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    EXPECT_FALSE(Lessons().rotateShadowCarIndicator && Lessons().rotateShadowCarIndicator->ActiveSelf())
        << "the ghost car is lesson one's only";
    int doubleFlips = 0;
    ASSERT_TRUE(Until(
        [&] {
            Steps step = Director().step;
            if (step == Steps::RotateTutorial && Time::TimeScale() == 0) Controls().RotateRightBtn();
            if (step == Steps::RotateComplete) {
                doubleFlips = std::max(doubleFlips, Main().RotateGetTotalFlips());
                // The player levels the car in the air to land on its wheels.
                float z = std::remainder(Main().Car()->Rotation(), 360.0f);
                if (Main().TerrainIsInGround() || std::abs(z) < 15)
                    Controls().NoneRotateBtn();
                else if (z > 0)
                    Controls().RotateRightBtn();
                else
                    Controls().RotateLeftBtn();
            }
            return step == Steps::WeaponWaiting;
        },
        90))
        << "landed on the flat ground past the weapon point" << State();
    EXPECT_GE(doubleFlips, 2) << "lesson two asks for two flips in one jump";
    EXPECT_TRUE(Cars().enemyCars[0].isActive);
    EXPECT_GT(Cars().enemyCars[0].distanceFromMain, 0);
}

TEST_F(TutorialRace, AFlipStillMissedPastItsRampsIsTriedAgainBeforeThem) {
    auto& terrain = *Director().tutorialRaceTerrain;
    // The car set down on the road at x at its speed, as a missed flip leaves it rolling on.
    auto onRoadAt = [&](float x) {
        auto hit = PhysicsSystem::Current()->Raycast(Vec2(x, Main().Car()->Position().y + 100), {0, -1}, 400,
                                                     LayerUtilities::Get().GetTerrainMasks().front());
        ASSERT_TRUE(hit);
        Main().CarBody()->Teleport(Vec2(x, hit->point.y + 1.2f), 0);
    };
    // Lesson one, rolled past its kicker without a stop: back before the kicker, and stopped on it.
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 40)) << State();
    float again = TutorialRaceTerrain::PointX(terrain.firstFlipsAgain);
    ASSERT_GT(again, 0);
    onRoadAt(again + 20);
    ASSERT_TRUE(Until([&] { return MainX() < again; }, 3)) << State();
    EXPECT_NEAR(MainX(), TutorialRaceTerrain::PointX(terrain.firstFlipsRetry), 5);
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 30)) << "the kicker's stop comes again" << State();
    EXPECT_TRUE(Lessons().isRotateFirstPoint);
    Controls().RotateRightBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateComplete, 10)) << State();
    Controls().NoneRotateBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 5)) << State();

    // Lesson two, begun and then down short of its flips past the last launch: back before the launches, the
    // lesson still on and its help back, and from there the double flip is still there to land.
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    Controls().RotateRightBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateLooping, 2)) << State();
    again = TutorialRaceTerrain::PointX(terrain.secondFlipsAgain);
    Controls().NoneRotateBtn();
    Lessons().rotateTries = Lessons().rotateMaxTries;
    onRoadAt(again + 20);
    ASSERT_TRUE(Until([&] { return MainX() < again; }, 3)) << State();
    EXPECT_NEAR(MainX(), TutorialRaceTerrain::PointX(terrain.secondFlipsRetry), 5);
    EXPECT_EQ(Lessons().rotateTries, 0) << "the stops that help come back";
    EXPECT_FALSE(Lessons().isRotateFirstPoint);
    EXPECT_LT(int(Director().step), int(Steps::RotateComplete)) << State();
    ASSERT_TRUE(Until(
        [&] {
            Steps step = Director().step;
            if (step == Steps::RotateTutorial && Time::TimeScale() == 0) Controls().RotateRightBtn();
            if (step == Steps::RotateComplete) Controls().NoneRotateBtn();
            return step == Steps::WeaponWaiting;
        },
        120))
        << "the double flip done on another try, the gun lesson begins" << State();
}

TEST_F(TutorialRace, ADoubleFlipThatEndsInAWreckIsTriedAgainWithItsStopAndEarnsNoPraise) {
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 2));
    Controls().RotateRightBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateComplete, 10)) << State();
    Controls().NoneRotateBtn();
    ASSERT_TRUE(Until([&] { return !Lessons().isRotateFirstPoint; }, 5)) << State();

    // Stopped on the big launch, the player holds D past the two flips and lets go upside down: the car
    // comes down on its roof. The wreck comes back before the launches.
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 2));
    auto& input = *InputSystem::Current();
    input.PressKey("d");
    ASSERT_TRUE(Until(
        [&] {
            float z = std::abs(std::remainder(Main().Car()->Rotation(), 360.0f));
            return Main().RotateGetTotalFlips() >= 2 && z > 160;
        },
        10))
        << State();
    input.ReleaseKey("d");
    ASSERT_TRUE(Until([&] { return Main().DestroyIsDestroyed(); }, 15)) << "the car lands on its roof" << State();
    float wreckX = MainX();
    ASSERT_TRUE(Until([&] { return !Main().DestroyIsDestroyed(); }, 10)) << State();
    EXPECT_LT(MainX(), wreckX);

    // On the next try the lesson stops the car on its launch again; nothing praises a double flip till one
    // has landed on its wheels.
    bool praised = false, movedOn = false;
    ASSERT_TRUE(Until(
        [&] {
            praised = praised || TutorialRaceTexts::data->step == TutorialRaceTexts::Steps::None;
            movedOn = movedOn || int(Director().step) >= int(Steps::RotateFinal);
            return Director().step == Steps::RotateTutorial && Time::TimeScale() == 0;
        },
        60))
        << "the two-flip stop comes again" << State();
    EXPECT_FALSE(praised) << State();
    EXPECT_FALSE(movedOn) << State();
    EXPECT_FALSE(Lessons().isRotateFirstPoint);
    EXPECT_TRUE(Lessons().hands.rotateHand->ActiveSelf()) << "the hand shows what to press";
    EXPECT_TRUE(Until([] { return Shows("tutorial-rotate-2"); }, 1)) << "the lesson's hint is back" << State();
}

TEST_F(TutorialRace, KeysHeldAndTapsUnderTheHelpPopUpDriveNeitherTheLessonNorTheTalk) {
    // Stopped for the first flip's press: D held under the pop-up does not start the flip.
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 2));
    Frames(30);
    TapOn(SceneNode("HUD/Help/Button"));
    Frames(30);
    ASSERT_TRUE(HelpOpen());
    auto& input = *InputSystem::Current();
    input.PressKey("d");
    Frames(60);
    EXPECT_EQ(Director().step, Steps::RotateTutorial) << State();
    EXPECT_EQ(Time::TimeScale(), 0) << "the race stays stopped under the pop-up" << State();
    input.ReleaseKey("d");
    Frames(2);
    TapOn(*TutorialGuide::Instance->node().Find("Panel/GotIt"));
    Frames(30);
    ASSERT_FALSE(HelpOpen());
    EXPECT_EQ(Director().step, Steps::RotateTutorial) << "still waits for its press" << State();
    input.PressKey("d");
    EXPECT_TRUE(UntilStep(Steps::RotateLooping, 2)) << "a press once the pop-up has gone goes on" << State();
    input.ReleaseKey("d");
}

TEST_F(TutorialRace, GotItOverAPausedTalkLeavesTheGuideOnHisLine) {
    // The first talk, its first line typed in and waiting for a tap; the tip opened over it.
    auto& dialog = *TutorialDialog::Instance;
    for (int i = 0; i < 60 * 60 && !(dialog.pause && !dialog.isDiologueFinish); ++i) scene.Frame();
    ASSERT_TRUE(dialog.pause && !dialog.isDiologueFinish) << State();
    Frames(120);
    ASSERT_EQ(TutorialDialog::Instance->node().Find("Box/Line/Text")->Get<Label>()->text,
              TutorialDialog::TextOf("tutorial-start-1"));
    Director().OpenGuideButton();
    Frames(40);
    TapOn(*TutorialGuide::Instance->node().Find("Panel/GotIt"));
    Frames(40);
    ASSERT_FALSE(HelpOpen());
    EXPECT_TRUE(Shows("tutorial-start-1")) << "GOT IT is the pop-up's tap, not the talk's";
    EXPECT_EQ(Time::TimeScale(), 0) << "the talk still holds the race";
    InputSystem::Current()->Tap(Vec2(640, 360));
    Frames(60);
    EXPECT_TRUE(Shows("tutorial-start-2")) << "the next tap goes on";
}

TEST_F(TutorialRace, EnemiesCloseInAndTheSkillOfTheCarReachesTheOneBehind) {
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 40)) << State();
    auto& cars = Cars();
    // The first weapon target comes in from 30 ahead and holds 12 ahead.
    cars.ActivateEnemyCar(0, 30, true, 0.5f, 1);
    Director().step = Steps::WeaponWaiting;
    double before = Time::TimeSinceStart();
    ASSERT_TRUE(UntilStep(Steps::WeaponFirstEnemyTutorial, 6)) << State();
    EXPECT_NEAR(Time::TimeSinceStart() - before, 3, 0.3) << "18 units at 6 a second";
    EXPECT_NEAR(cars.enemyCars[0].distanceFromMain, 12, 0.2);
    // Wrecked by the player's hits, each target brings on the next and the place climbs.
    auto wreck = [&](int i) {
        Main().ProgressStatistics();
        cars.enemyCars[std::size_t(i)].raceCarScript->DamageHitCar(&Main(), 100000);
    };
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 1)) << State();
    Controls().ShootBtn();
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 1; }, 1)) << "firing takes the pause away" << State();
    Controls().NoneShootBtn();
    wreck(0);
    ASSERT_TRUE(UntilStep(Steps::WeaponSecondEnemyTutorial, 1)) << State();
    EXPECT_TRUE(cars.IsEnemyDestroyed(0));
    EXPECT_FALSE(cars.enemyCars[0].isActive) << "a wreck is no longer carried";
    wreck(1);
    ASSERT_TRUE(UntilStep(Steps::WeaponThirdEnemyTutorial, 6)) << State();
    wreck(2);
    ASSERT_TRUE(UntilStep(Steps::FirstPlace, 6)) << State();
    EXPECT_EQ(Lessons().killsNumber, 3);
    EXPECT_LT(cars.enemyCars[0].distanceFromMain, -70) << "the skill's target returns from 80 behind";

    // The skill lesson: the target catches up behind, the game stops, the skill charges in real time. The
    // line and the hand that ask for the skill come once it can fire: a press before would be lost.
    ASSERT_TRUE(UntilStep(Steps::SkillTutorial, 20)) << State();
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 1)) << State();
    bool askedEarly = false;
    ASSERT_TRUE(Until(
        [&] {
            bool ready = Main().ProgressStatusSkill().actived;
            if (!ready && (Lessons().hands.skillHand->ActiveSelf() || Shows("tutorial-skill-2"))) askedEarly = true;
            return ready;
        },
        2.2))
        << "about 1.67 s of real time" << State();
    EXPECT_FALSE(askedEarly) << "the skill was asked for before it was ready";
    EXPECT_TRUE(Lessons().hands.skillHand->ActiveSelf()) << "ready, the hand points at it";
    EXPECT_TRUE(Until([] { return Shows("tutorial-skill-2"); }, 0.5)) << "ready, the guide says so";
    Controls().SkillBtn();
    ASSERT_TRUE(Until([] { return Time::TimeScale() > 0.2f; }, 1)) << "the skill plays out in slow motion" << State();
    for (int i = 0; i < 20; ++i) scene.Frame();
    Controls().NoneSkillBtn();
    // The car's own skill, not a helping hand, wrecks the target following it.
    ASSERT_TRUE(UntilStep(Steps::BarrierWaiting, 30)) << "the skill reaches the car behind" << State();
    EXPECT_EQ(Lessons().killsNumber, 4);
    EXPECT_TRUE(Lessons().barrierObject && Lessons().barrierSignObject);
    EXPECT_GT(Lessons().barrierObject->Position().x, Lessons().barrierSignObject->Position().x + 99);
}

TEST_F(TutorialRace, OneTapOfWAtTheSkillStopFiresTheSkill) {
    OneTapAtTheSkillStopFiresTheSkill([] { InputSystem::Current()->TapKey("w"); });
}

TEST_F(TutorialRace, OneTapOnTheBoltAtTheSkillStopFiresTheSkill) {
    OneTapAtTheSkillStopFiresTheSkill([&] {
        Node* bolt = TutorialControls::data->skillControl.Get();
        ASSERT_NE(bolt, nullptr);
        InputSystem::Current()->Tap(bolt->Get<RectTransform>()->ScreenRect().Center());
    });
}

TEST_F(TutorialRace, TheBarrierWrecksACarThatMeetsItUntilItIsShotAndTheBossEndsTheRace) {
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 40)) << State();
    // From the end of the skill lesson, once the grid cars have raced off: the barrier lesson's objects ahead.
    Director().step = Steps::BarrierTutorial; // a step that does nothing: no lesson stops the car meanwhile
    ASSERT_TRUE(Until([&] { return Cars().TotalCars() == 0; }, 60)) << "grid cars leave 200 units from the start";
    auto& lessons = Lessons();
    lessons.barrierSignStartDistanceFromPlayer = 40;
    lessons.barrierStartDistanceFromSign = 50;
    lessons.CreateRespawn(Main());
    lessons.CreateBarrierSign(Main());
    lessons.CreateBarrier();
    Director().step = Steps::BarrierWaiting;
    float barrierX = lessons.barrierObject->Position().x;

    // The car drives on into it, however it flies: it is wrecked and the lesson starts again at the sign.
    ASSERT_TRUE(UntilStep(Steps::BarrierShootTutorial, 30)) << "the alert plays as the barrier comes near" << State();
    EXPECT_TRUE(Until([] { return Time::TimeScale() < 0.5f; }, 1)) << "the barrier is shot in slow motion";
    ASSERT_TRUE(UntilStep(Steps::BarrierWaiting, 30)) << State();
    EXPECT_TRUE(Main().DestroyIsDestroyed());
    EXPECT_FALSE(lessons.barrierRaceElementObject);
    ASSERT_TRUE(Until([&] { return !Main().DestroyIsDestroyed(); }, 10)) << "the car comes back" << State();
    EXPECT_LT(MainX(), lessons.barrierSignObject->Position().x) << "at the respawn point before the sign";
    ASSERT_TRUE(Until([&] { return bool(lessons.barrierRaceElementObject); }, 20))
        << "passing the sign rebuilds it" << State();
    EXPECT_NEAR(lessons.barrierObject->Position().x, barrierX, 0.01);

    // Shot down this time: the way is open and the finish line goes down ahead.
    ASSERT_TRUE(UntilStep(Steps::BarrierShootTutorial, 30)) << State();
    lessons.barrierRaceElementObject->Explode();
    ASSERT_TRUE(UntilStep(Steps::EndLine, 2)) << State();
    EXPECT_FALSE(Main().DestroyIsDestroyed());
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 1; }, 1)) << State();
    ASSERT_TRUE(UntilStep(Steps::EndBackground, 30)) << "across the end line" << State();
    EXPECT_FALSE(TutorialRaceTimer::data->timerActived);
    EXPECT_TRUE(TutorialDialog::Instance->isDiologueFinish) << "the finish line's hint has gone" << State();
    ASSERT_TRUE(UntilStep(Steps::Outcome, 40)) << "the car brakes to a stop" << State();
    EXPECT_LT(std::abs(Main().MotorSpeed()), 0.01f);
    ASSERT_TRUE(UntilStep(Steps::EndGameWating, 40)) << "the end screen plays out" << State();

    // Continue: the boss comes from behind and its skill wrecks the car at half shield for good.
    Director().ContinueClick();
    ASSERT_TRUE(UntilStep(Steps::PlayerDestroyed, 30)) << State();
    ASSERT_TRUE(Until([&] { return Main().DestroyIsDestroyed(); }, 15))
        << "the boss's skill destroys the car" << State();
    ASSERT_TRUE(UntilStep(Steps::TutorialFinished, 20))
        << "the boss pulls away and the guide has the last word" << State();
    EXPECT_TRUE(Main().DestroyIsDestroyed()) << "no respawn after the boss";
}

TEST_F(TutorialRace, TheHelpStopsTheRaceUntilGotItAndWithoutItsPopUpNothingStops) {
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 40));
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 1 && TutorialDialog::Instance->isDiologueFinish; }, 20));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    };
    Director().OpenGuideButton();
    frames(40);
    EXPECT_EQ(Time::TimeScale(), 0) << "the tip stops the race";
    TutorialGuide::Instance->CloseWaitToClose();
    frames(40);
    EXPECT_EQ(Time::TimeScale(), 1) << "GOT IT gives it back";

    // A help button whose pop-up is gone must not stop the race for good.
    Behaviour::Destroy(TutorialGuide::Instance->node());
    frames(2);
    ASSERT_FALSE(TutorialGuide::Instance);
    Director().OpenGuideButton();
    frames(40);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TutorialRace, HelpOpenedMidFlipOrInASlowMotionGivesTheLessonItsOwnPaceBack) {
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    };
    auto helpAndGotIt = [&] {
        Director().OpenGuideButton();
        frames(40);
        EXPECT_EQ(Time::TimeScale(), 0) << "the tip stops the race" << State();
        TutorialGuide::Instance->CloseWaitToClose();
        frames(40);
    };
    // In a lesson's slow motion (the barrier, the skill) GOT IT goes back to the slow motion, not to a stop.
    ASSERT_TRUE(UntilStep(Steps::RotateWaiting, 40));
    // Once the countdown has handed the race its pace, and the first talk is over.
    ASSERT_TRUE(Until(
        [] {
            return TutorialRaceTimer::data->timerActived && Time::TimeScale() == 1 &&
                   TutorialDialog::Instance->isDiologueFinish;
        },
        20));
    Lessons().PauseWalkthrough(0.3f);
    frames(40);
    ASSERT_NEAR(Time::TimeScale(), 0.3f, 1e-4);
    helpAndGotIt();
    EXPECT_NEAR(Time::TimeScale(), 0.3f, 1e-4) << State();
    Lessons().UnpauseWalkthrough();

    // In the air with the button held: the tip stops the race, and the lesson waits for a new press.
    ASSERT_TRUE(UntilStep(Steps::RotateTutorial, 60)) << State();
    ASSERT_TRUE(Until([] { return Time::TimeScale() == 0; }, 2));
    Controls().RotateRightBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateLooping, 2)) << State();
    frames(3);
    helpAndGotIt();
    EXPECT_EQ(Director().step, Steps::RotateTutorial) << State();
    EXPECT_EQ(Time::TimeScale(), 0) << "still stopped for the press the lesson asks for" << State();
    EXPECT_TRUE(Lessons().hands.rotateHand->ActiveSelf()) << "the hand shows what to press";
    Controls().RotateRightBtn();
    ASSERT_TRUE(UntilStep(Steps::RotateLooping, 2)) << "the press goes on with the flip" << State();
}

TEST_F(TutorialRace, WhatComesUpWhileTheRaceStandsStillMovesOnUnscaledTime) {
    for (const char* id :
         {"TutorialText", "TutorialDialogBlack", "TutorialDialogClear", "TutorialTextIn", "TutorialTextOut",
          "TutorialGuide", "SkipTutorial", "HelpTutorial", "ButtonHighlight", "BackTutorial"}) {
        auto tweens = TweenSystem::Current()->WithId(id);
        EXPECT_FALSE(tweens.empty()) << id;
        for (auto& tween : tweens) EXPECT_TRUE(tween->Settings().unscaledTime) << id;
    }
    // The gate brings each control in on the control's own tweens, often while a lesson holds the game.
    auto& gate = *TutorialControls::data;
    for (Node* control : {gate.turnLeftControl.Get(), gate.turnRightControl.Get(), gate.shootControl.Get(),
                          gate.skillControl.Get(), gate.breakControl.Get()}) {
        ASSERT_NE(control, nullptr);
        int tweens = 0;
        for (auto& tween : TweenSystem::Current()->WithId("GameControl"))
            if (tween->Target() == control) {
                ++tweens;
                EXPECT_TRUE(tween->Settings().unscaledTime) << control->name;
            }
        EXPECT_GT(tweens, 0) << control->name;
    }
}

// How long a player holds rotate-right once the lesson has stopped the car in the air.
enum class Hold {
    Tap,       // let go at once at every stop: after a few, the lesson spins the car by itself
    Short,     // let go before the flips, then held on at the next stop
    Enough,    // let go when the lesson does, its flips done
    ToTheRoad, // held on until the wheels are down
};
struct FlipPlayer {
    bool onScreenButton;
    Hold hold;
};

class TutorialRaceFlipLanding : public TutorialRace, public ::testing::WithParamInterface<FlipPlayer> {};

// A player who does what the hand shows, on the on-screen button with the mouse or on D, lands both flip
// lessons on the wheels and moves on to the gun, with no wreck on the way however long they hold.
TEST_P(TutorialRaceFlipLanding, BothFlipLessonsLandOnTheWheelsAndMoveOn) {
    const FlipPlayer player = GetParam();
    auto& input = *InputSystem::Current();
    Vec2 button = SceneNode("HUD/Controls/Steering/RotateRight").Get<RectTransform>()->ScreenRect().Center();
    bool held = false;
    int heldFrames = 0, stops = 0, wrecks = 0, secondLessonStops = 0;
    bool wasWrecked = false, lessonOne = true;
    int flipsAtFirstLanding = -1, landedAt = -1, praisedAt = -1;
    auto press = [&] {
        if (player.onScreenButton)
            input.PointerDown(InputSystem::mousePointer, button);
        else
            input.PressKey("d");
        held = true;
        heldFrames = 0;
    };
    auto letGo = [&] {
        if (player.onScreenButton)
            input.PointerUp(InputSystem::mousePointer, button);
        else
            input.ReleaseKey("d");
        held = false;
    };
    bool reached = false;
    for (int frame = 0; frame < 150 * 60 && !reached; ++frame) {
        Steps step = Director().step;
        reached = step == Steps::WeaponWaiting;
        if (Lessons().isRotateFirstPoint != lessonOne) {
            lessonOne = false;
            stops = 0;
        }
        bool stopped = step == Steps::RotateTutorial && Time::TimeScale() == 0;
        if (stopped && !held) {
            press();
            ++stops;
            if (!lessonOne) ++secondLessonStops;
        } else if (held) {
            ++heldFrames;
            bool down = Main().TerrainIsInGround();
            switch (player.hold) {
            case Hold::Tap:
                if (heldFrames >= 2) letGo();
                break;
            case Hold::Short:
                if (stops == 1 && heldFrames >= 15) letGo();
                if (stops > 1 && step != Steps::RotateLooping && step != Steps::RotateTutorial) letGo();
                break;
            case Hold::Enough:
                if (step != Steps::RotateLooping && step != Steps::RotateTutorial) letGo();
                break;
            case Hold::ToTheRoad:
                if (step != Steps::RotateLooping && step != Steps::RotateTutorial && down) letGo();
                break;
            }
        } else if (frame % 20 == 0) {
            // The guide's talks are tapped through, away from the controls.
            auto* dialog = TutorialDialog::Instance.Get();
            if ((dialog && !dialog->isDiologueFinish && dialog->isAutoHide) || Time::TimeScale() == 0)
                input.Tap(Vec2(640, 360));
        }
        bool wrecked = Main().DestroyIsDestroyed();
        if (wrecked && !wasWrecked) ++wrecks;
        wasWrecked = wrecked;
        if (flipsAtFirstLanding < 0 && !lessonOne) flipsAtFirstLanding = Main().ProgressStatistics().flips;
        bool landed = !lessonOne && step == Steps::RotateComplete && TutorialUtilities::BothWheelsDown(Main());
        if (landedAt < 0 && landed) landedAt = frame;
        if (praisedAt < 0 && Shows("tutorial-rotate-3-1")) praisedAt = frame;
        scene.Frame();
    }
    if (held) letGo();
    ASSERT_TRUE(reached) << "the gun lesson begins" << State();
    EXPECT_EQ(wrecks, 0) << "every flip landed on the wheels";
    EXPECT_GE(flipsAtFirstLanding, 1) << "lesson one's flip was counted at its landing";
    EXPECT_GE(Main().ProgressStatistics().flips - flipsAtFirstLanding, 2) << "the double flip landed as two";
    ASSERT_GE(praisedAt, 0) << "the guide praised the double flip";
    EXPECT_GE(praisedAt, landedAt) << "the double flip is praised once it has landed";
    EXPECT_LE(praisedAt - landedAt, 60) << "the praise comes as the double flip lands, not a ramp later";
    if (player.hold != Hold::Tap)
        EXPECT_LE(secondLessonStops, player.hold == Hold::Short ? 2 : 1) << "one jump was enough";
}

std::string FlipPlayerName(const ::testing::TestParamInfo<FlipPlayer>& info) {
    static const char* const holds[] = {"Tap", "Short", "Enough", "ToTheRoad"};
    return std::string(info.param.onScreenButton ? "Button" : "Key") + holds[int(info.param.hold)];
}

INSTANTIATE_TEST_SUITE_P(, TutorialRaceFlipLanding,
                         ::testing::Values(FlipPlayer{true, Hold::Tap}, FlipPlayer{true, Hold::Short},
                                           FlipPlayer{true, Hold::Enough}, FlipPlayer{true, Hold::ToTheRoad},
                                           FlipPlayer{false, Hold::Tap}, FlipPlayer{false, Hold::Short},
                                           FlipPlayer{false, Hold::Enough}, FlipPlayer{false, Hold::ToTheRoad}),
                         FlipPlayerName);

} // namespace
} // namespace gf

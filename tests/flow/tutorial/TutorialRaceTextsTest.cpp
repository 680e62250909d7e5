// The tutorial race's position-triggered lines, in the shipped tutorial race: each flip lesson's point brings
// its set, as a paused talk or a hint that stays while the player tries; a line that speaks of a flip waits
// until that flip is done, since a missed one is tried again further on.

#include "flow/tutorial/TutorialRaceTexts.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "flow/tutorial/TutorialRaceTerrain.h"
#include "flow/tutorial/TutorialRaceWalkthrough.h"
#include "race/car/RaceCar.h"
#include "support/StandaloneScene.h"

#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Steps = TutorialRaceTexts::Steps;

TEST(TutorialRaceLines, EachPointBringsItsSetOnceAndTheLastEndsThem) {
    test::StandaloneScene game;
    game.Open(1, "tutorial-lines", "TutorialInitial", "");
    game.Frame();
    auto* director = TutorialRaceController::data.Get();
    auto* lines = TutorialRaceTexts::data.Get();
    ASSERT_TRUE(director && lines && TutorialDialog::Instance);
    ASSERT_GE(test::RunUntil([&] { return director->mainRaceCarScript && director->tutorialRaceTerrain; }, 20,
                             [&] { game.Frame(); }),
              0);
    RaceCar& car = *director->mainRaceCarScript;
    TutorialRaceTerrain& terrain = *director->tutorialRaceTerrain;
    auto& dialog = *TutorialDialog::Instance.Get();
    lines->InitializeComponents(&car, &terrain);
    EXPECT_EQ(lines->step, Steps::FirstMessage);

    // The car is carried past each point in turn; what the box shows follows the table of the lessons.
    enum class After { Nothing, FirstFlip, BothFlips };
    struct Case {
        TutorialRaceTerrain::DialoguePoints point;
        const std::vector<std::string>* set;
        bool paused;
        Steps next;
        After after;
    };
    using P = TutorialRaceTerrain::DialoguePoints;
    const Case cases[] = {
        {P::FirstMessage, &lines->dialogStart, true, Steps::FirstRotateMessage, After::Nothing},
        {P::FirstRotate, &lines->firstRotateStart, false, Steps::FirstRotateCompleteMessage, After::Nothing},
        {P::FirstRotateComplete, &lines->firstRotateComplete, true, Steps::SecondRotateMessage, After::FirstFlip},
        {P::SecondRotate, &lines->secondRotateStart, false, Steps::ThirdRotateMessage, After::FirstFlip},
        {P::ThirdRotate, &lines->thirdRotateStart, true, Steps::None, After::BothFlips},
    };
    auto& lessons = *director->tutorialRaceWalkthroughScript.Get();
    const Ref<Node>* points[] = {&terrain.walkthroughPoints.firstMessage, &terrain.walkthroughPoints.firstRotateMessage,
                                 &terrain.walkthroughPoints.firstRotateCompleteMessage,
                                 &terrain.walkthroughPoints.secondRotateMessage,
                                 &terrain.walkthroughPoints.thirdRotateMessage};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        ASSERT_FALSE(c.set->empty());
        // Just short of the point nothing is said.
        float x = TutorialRaceTerrain::PointX(*points[i]);
        dialog.HideText();
        car.Car()->SetPosition(Vec2(x - 0.5f, car.Car()->Position().y));
        game.Frame();
        EXPECT_TRUE(dialog.isDiologueFinish);
        car.Car()->SetPosition(Vec2(x + 0.5f, car.Car()->Position().y));
        game.Frame();
        bool waits = (c.after == After::FirstFlip && lessons.isRotateFirstPoint) ||
                     (c.after == After::BothFlips && director->step < TutorialRaceController::Steps::RotateFinal);
        if (waits) {
            // Past the point with the flip still to do: the praise waits for it.
            EXPECT_TRUE(dialog.isDiologueFinish);
            if (c.after == After::FirstFlip) lessons.isRotateFirstPoint = false;
            if (c.after == After::BothFlips) director->step = TutorialRaceController::Steps::RotateFinal;
            game.Frame();
        }
        EXPECT_FALSE(dialog.isDiologueFinish);
        EXPECT_EQ(dialog.pause, c.paused);
        EXPECT_EQ(dialog.isAutoHide, c.paused) << "a hint line stays while the player tries";
        EXPECT_EQ(lines->step, c.next);
    }
}

} // namespace
} // namespace gf

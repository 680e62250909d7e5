// The tutorial's gun lesson played as a player plays it: the flip lessons passed, then the crosshair dragged and
// held. Wherever the drag ends, past the stick's rim or inside it, aimed ahead and a touch low, as the guide says,
// the gun brings down all three targets, the low cars too; aimed at the sky it brings down none.
#include "drive/lib/Driver.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "flow/tutorial/TutorialRaceWalkthrough.h"
#include "session/hud/controls/GameInterfaceControllerShoot.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace gf {
namespace {

using Steps = TutorialRaceController::Steps;

struct Drag {
    int dx, dy;
    /// The angle the stick must aim at, in degrees.
    float angle;
    bool clears;
};

std::ostream& operator<<(std::ostream& out, const Drag& d) {
    return out << "drag " << d.dx << " " << d.dy;
}

class TutorialGunDrag : public ::testing::TestWithParam<Drag> {};

TEST_P(TutorialGunDrag, ADragHeldAheadClearsTheLesson) {
    const Drag drag = GetParam();
    test::StandaloneScene scene;
    scene.Open(1, "tutorial-gun-" + std::to_string(drag.dx) + "-" + std::to_string(drag.dy), "TutorialInitial", "");
    drive::Driver driver(*scene.app, {});
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in, "gun-drag");
    };
    ASSERT_TRUE(run("until text \"GO!\" 40\n"
                    "until gone Intro/Countdown 10\n"
                    "until shown TutorialDialog/Box 30\n"
                    "tap TutorialDialog/Box until shown HUD/Hands/Rotate 60\n"
                    "press HUD/Controls/Steering/RotateRight\nwait 5\nrelease\n"
                    "tap TutorialDialog/Box until shown HUD/Hands/Rotate 60\n"
                    "key d down\nuntil gone HUD/Hands/Rotate 2\nwait 3.5\nkey d up\n"
                    "tap TutorialDialog/Box until shown HUD/Hands/Shoot 40\nwait 0.5\n"));
    auto& director = *TutorialRaceController::data;
    ASSERT_EQ(director.step, Steps::WeaponFirstEnemyTutorial);

    ASSERT_TRUE(
        run("drag HUD/Controls/Fire " + std::to_string(drag.dx) + " " + std::to_string(drag.dy) + " hold\nwait 0.5\n"));
    auto* stick = GameInterfaceControllerShoot::data.Get();
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->shootController.shootActive);
    EXPECT_NEAR(stick->shootController.shootAngle, drag.angle, 0.5f) << "it aims where the finger points";

    // Each target takes a few seconds under fire and the next comes in from 40 ahead at 6 a second.
    for (int frame = 0; frame < 60 * 40 && director.step != Steps::FirstPlace; ++frame) scene.Frame();
    auto& cars = *director.tutorialRaceCarsScript;
    if (drag.clears) {
        EXPECT_EQ(director.step, Steps::FirstPlace) << "all three targets down";
        EXPECT_EQ(director.tutorialRaceWalkthroughScript->killsNumber, 3);
    } else {
        EXPECT_EQ(director.step, Steps::WeaponFirstEnemyTutorial);
        EXPECT_FALSE(cars.IsEnemyDestroyed(0)) << "shots into the sky hit nothing";
    }
    ASSERT_TRUE(run("release\n"));
}

// The stick's rim lies 40 canvas units out; the journeys' own drag is 30 -4.
INSTANTIATE_TEST_SUITE_P(Drags, TutorialGunDrag,
                         ::testing::Values(Drag{30, -4, -7.59f, true}, Drag{90, -12, -7.59f, true},
                                           Drag{60, -8, -7.59f, true}, Drag{14, -2, -8.13f, true},
                                           Drag{0, 90, 90, false}));

} // namespace
} // namespace gf

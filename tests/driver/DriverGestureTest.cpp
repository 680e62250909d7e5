// The driver's gestures reach the fire control as a player's mouse does: a press in place does not fire, a drag
// let go fires only while it moves, and a drag held over fires until it is released.
#include "drive/lib/Driver.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "session/hud/controls/GameInterfaceControllerShoot.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace gf {
namespace {

TEST(DriverGesture, ADragHeldOverFiresUntilItIsReleased) {
    test::StandaloneScene scene;
    scene.Open(3, "driver-gesture");
    for (int frame = 0; frame < 60 * 60 && !(RaceGame::race && RaceGame::race->raceStarted); ++frame) scene.Frame();
    ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
    drive::Driver driver(*scene.app, {});
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in, "gesture");
    };
    auto firing = [] {
        auto* widget = GameInterfaceControllerShoot::data.Get();
        auto* controls = GameInterfaceController::data.Get();
        return widget && widget->shootController.shootActive && controls &&
               controls->shootAction == ControllerShootAction::Active;
    };
    ASSERT_TRUE(run("until gone HUD/Controls/Fire/Lock 20\n"));

    ASSERT_TRUE(run("press HUD/Controls/Fire\nwait 0.5\n"));
    EXPECT_FALSE(firing()) << "a press in place aims nowhere";
    ASSERT_TRUE(run("release\ndrag HUD/Controls/Fire -160 60\nwait 0.2\n"));
    EXPECT_FALSE(firing()) << "a drag let go stops firing";

    ASSERT_TRUE(run("drag HUD/Controls/Fire -160 60 hold\nwait 1.5\n"));
    EXPECT_TRUE(firing()) << "held over, it still fires";
    auto* widget = GameInterfaceControllerShoot::data.Get();
    ASSERT_TRUE(widget);
    EXPECT_GT(std::abs(widget->shootController.shootAngle), 90) << "aimed back, where the drag went";
    ASSERT_TRUE(run("release\nwait 0.2\n"));
    EXPECT_FALSE(firing());

    std::istringstream bad("drag HUD/Controls/Fire -160 60 keep\n");
    EXPECT_FALSE(driver.Run(bad, "gesture")) << "an unknown last word is refused";
}

} // namespace
} // namespace gf

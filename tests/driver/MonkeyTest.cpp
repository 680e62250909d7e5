// The monkey fails on a screen that leaves a player no way on, and plays on through one that has.
#include "drive/lib/Driver.h"
#include "engine/scene/World.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gf {
namespace {

bool Monkey(const std::string& sceneName, std::string& printed, const std::string& hidden = "",
            const std::string& script = "monkey 45 4\n") {
    test::StandaloneScene scene;
    scene.Open(4, "monkey-" + sceneName, sceneName);
    scene.Frame();
    if (!hidden.empty()) {
        Node* node = World::Current().ActiveScene()->Find(hidden);
        if (!node) return (printed = "no " + hidden), false;
        node->SetActive(false);
    }
    drive::Driver driver(*scene.app, {});
    std::istringstream in(script);
    testing::internal::CaptureStderr();
    bool ok = driver.Run(in, "monkey");
    printed = testing::internal::GetCapturedStderr();
    return ok;
}

TEST(Monkey, AScreenWithNothingToTapIsADeadEnd) {
    // The car sheet shows the cars and has nothing to tap, and Back does nothing there.
    std::string printed;
    EXPECT_FALSE(Monkey("CarSheet", printed));
    EXPECT_NE(printed.find("no way on"), std::string::npos) << printed;
}

TEST(Monkey, AScreenWhoseControlsAllDoNothingIsADeadEnd) {
    // Without its panel of switches, fields and the track list, the gallery's buttons and round buttons
    // answer a tap with motion alone, and Back does nothing there.
    std::string printed;
    EXPECT_FALSE(Monkey("Gallery", printed, "Interface/Panel", "monkey 180 4\n"));
    EXPECT_NE(printed.find("changed nothing"), std::string::npos) << printed;
}

TEST(Monkey, PlaysOnThroughAScreenOfControls) {
    // Long enough for a screen of controls that lead nowhere to be caught: its track list, switches and
    // fields answer.
    std::string printed;
    EXPECT_TRUE(Monkey("Gallery", printed, "", "monkey 180 4\n")) << printed;
}

} // namespace
} // namespace gf

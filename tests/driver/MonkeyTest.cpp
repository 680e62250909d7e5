// The monkey fails on a screen that leaves a player no way on, and plays on through one that has.
#include "drive/lib/Driver.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gf {
namespace {

bool Monkey(const std::string& sceneName, std::string& printed) {
    test::StandaloneScene scene;
    scene.Open(4, "monkey-" + sceneName, sceneName);
    scene.Frame();
    drive::Driver driver(*scene.app, {});
    std::istringstream in("monkey 45 4\n");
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

TEST(Monkey, PlaysOnThroughAScreenOfControls) {
    std::string printed;
    EXPECT_TRUE(Monkey("Gallery", printed)) << printed;
}

} // namespace
} // namespace gf

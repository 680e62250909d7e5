#pragma once
// The shipped tutorial race opened by itself, as `--scene TutorialInitial` opens it, on the virtual clock,
// with the director and its cars at hand.

#include "flow/tutorial/TutorialRaceCars.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "race/car/RaceCar.h"

#include "engine/scene/Scene.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace gf::test {

class TutorialSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        auto* info = test->current_test_info();
        scene.Open(
            1, std::string(info->test_suite_name()) + "-" + std::to_string(test->random_seed()) + "-" + info->name(),
            "TutorialInitial", "");
        scene.Frame();
        ASSERT_TRUE(TutorialRaceController::data);
    }
    void TearDown() override { scene.Close(); }

    TutorialRaceController& Director() { return *TutorialRaceController::data; }
    TutorialRaceCars& Cars() { return *Director().tutorialRaceCarsScript; }
    RaceCar& Main() { return *Cars().MainCar; }
    Node& SceneNode(std::string_view path) {
        Node* n = Director().node().GetScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }

    StandaloneScene scene;
};

} // namespace gf::test

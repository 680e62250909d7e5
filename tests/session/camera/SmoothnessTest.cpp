#include "race/car/RaceCar.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/StepInterpolation.h"
#include "engine/time/Time.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>
#include <vector>

namespace gf {
namespace {

// Frames come at 60 a second and physics steps at 50: a car drawn at its stepped place would stand still
// one frame in six and jump in the others. Drawn between steps, the car and the camera that follows it
// move by nearly the same amount every frame, at the race's time scale and at the competitive 1.2. Where the
// car is drawn is read as the renderer reads it.
class Smoothness : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        scene.Open(1, "smooth-" + std::to_string(int(GetParam() * 10)) + "-" + std::to_string(getpid()));
    }
    void Frame() { scene.Frame(); }

    test::StandaloneScene scene;
};

/// The largest change of the per-frame movement from one frame to the next, as a share of the mean movement.
float Unevenness(const std::vector<float>& places) {
    std::vector<float> moves;
    for (size_t i = 1; i < places.size(); ++i) moves.push_back(places[i] - places[i - 1]);
    float mean = 0, worst = 0;
    for (float m : moves) mean += std::abs(m);
    mean /= float(moves.size());
    for (size_t i = 1; i < moves.size(); ++i) worst = std::max(worst, std::abs(moves[i] - moves[i - 1]));
    return mean > 0 ? worst / mean : 1;
}

TEST_P(Smoothness, TheCarAndTheCameraMoveEvenlyFromFrameToFrame) {
    for (int i = 0; i < 60 * 60 && !(RaceGame::race && RaceGame::race->IsRaceStarted()); ++i) Frame();
    ASSERT_TRUE(RaceGame::race && RaceGame::race->IsRaceStarted());
    GameTime::UpdateGameTimeScale(GetParam());
    // Up to speed on the run-off past the grid, the time scale settled.
    for (int i = 0; i < 90; ++i) Frame();
    ASSERT_NEAR(Time::TimeScale(), GetParam(), 1e-4);
    Node* body = RaceGame::mainRaceCar->Get<RaceCar>()->Car();
    ASSERT_NE(body, nullptr);
    std::vector<float> car, camera, onScreen;
    for (int i = 0; i < 45; ++i) {
        Frame();
        float x = StepInterpolation::PositionOf(*body).x, eye = Camera::Main()->DrawPosition().x;
        car.push_back(x);
        camera.push_back(eye);
        onScreen.push_back(x - eye);
    }
    EXPECT_GT(car.back() - car.front(), 10) << "the car drives on";
    EXPECT_LT(Unevenness(car), 0.2f) << "the car is drawn between its steps";
    EXPECT_LT(Unevenness(camera), 0.2f) << "the camera follows the drawn car";
    // On screen the car may drift, but by far less than it moves: no shake between car and camera.
    float drift = 0;
    for (size_t i = 1; i < onScreen.size(); ++i) drift = std::max(drift, std::abs(onScreen[i] - onScreen[i - 1]));
    EXPECT_LT(drift, 0.2f * (car.back() - car.front()) / float(car.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Smoothness, ::testing::Values(1.0f, 1.2f));

} // namespace
} // namespace gf

/*
 * Checks that a node with FollowCamera takes the camera's x and y plus its offset in world space,
 * and that it stays where it is when the scene has no camera.
 */
#include "core/ambience/FollowCamera.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

struct FollowCameraTest : test::EngineTest {
    Scene& stage = OpenScene();
};

TEST_F(FollowCameraTest, StandsByTheCameraAtItsOwnDepthWhereverItsParentIs) {
    Node& eye = stage.CreateRoot("Camera");
    eye.localPosition = {100, 4, -20};
    eye.Add<Camera>();
    // Inside a piece far along the track: the parent's place must not count.
    Node& piece = stage.CreateRoot("Piece");
    piece.localPosition = {900, -12, 3};
    Node& weather = piece.CreateChild("Weather");
    weather.Add<FollowCamera>().offset = {30, 2, -6};
    Frames(1);
    // x and y are 100 + 30 and 4 + 2, but z is the offset's -6 alone: the camera's -20 is not
    // added. Moving the camera to -28 below leaves z the same.
    EXPECT_EQ(weather.Position(), Vec3(130, 6, -6));

    eye.localPosition = {250, -3, -28};
    Frames(1);
    EXPECT_EQ(weather.Position(), Vec3(280, -1, -6));
}

TEST_F(FollowCameraTest, WithoutACameraItStaysPut) {
    Node& weather = stage.CreateRoot("Weather");
    weather.localPosition = {5, 6, 7};
    weather.Add<FollowCamera>().offset = {30, 2, -6};
    Frames(2);
    EXPECT_EQ(weather.Position(), Vec3(5, 6, 7));
}

} // namespace
} // namespace gf

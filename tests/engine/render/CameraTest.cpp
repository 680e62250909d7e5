/*
 * Checks the camera's mapping between world and pixels in both directions, then the blending of
 * poses between fixed steps. Screen pixels here have their origin at the bottom left with y going
 * up, and the zoom is the camera's distance to the z = 0 plane. The interpolation test drives the
 * static step functions by hand in the order a frame needs them: record, blend, apply, restore.
 */
#include "engine/render/Camera.h"
#include "engine/render/StepInterpolation.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace gf::test {
namespace {

class CameraTest : public EngineTest {
protected:
    Camera& MakeCamera(Vec3 at, float roll = 0) {
        Scene& s = OpenScene();
        Node& n = s.CreateRoot("Camera");
        n.localPosition = at;
        n.localRotation = roll;
        return n.Add<Camera>();
    }
    const Vec2 screen{1280, 720};
};

// The tolerance is a hundredth of a pixel, and the text tells which case failed.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(CameraTest, WorldToScreenFollowsZoomAndDepth) {
    Camera& camera = MakeCamera({5, 2, -10});
    EXPECT_FLOAT_EQ(camera.Zoom(), 10);
    // Half the 60 degree view at 10 units is 10 tan 30 = 5.77 units: the top edge of the screen.
    float halfHeight = 10 * std::tan(30 * Deg2Rad);
    Vec2 px;
    // 5.77 units up span the 360 pixels from centre to top. The same offset at z = 10 is 20 units
    // from the camera instead of 10, so it covers 180.
    struct Case {
        Vec3 world;
        Vec2 pixels;
        const char* what;
    } cases[] = {
        {{5, 2, 0}, {640, 360}, "the point under the camera is the centre"},
        {{5, 2 + halfHeight, 0}, {640, 720}, "the top edge"},
        {{5 + halfHeight * 16 / 9, 2, 0}, {1280, 360}, "the right edge keeps the aspect"},
        {{5 + halfHeight, 2, 10}, {640 + 180, 360}, "twice as far moves half as much: parallax"},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(camera.WorldToScreen(c.world, screen, px)) << c.what;
        ExpectNear(px, c.pixels, c.what);
    }
    EXPECT_FALSE(camera.WorldToScreen({5, 2, -20}, screen, px)) << "behind the camera";

    // Setting the zoom moves the camera node itself, to z = -20 here; the former top edge falls
    // from 360 to 180 pixels above the centre, at y = 540.
    camera.SetZoom(20); // zooming out halves the size on screen
    ASSERT_TRUE(camera.WorldToScreen({5, 2 + halfHeight, 0}, screen, px));
    ExpectNear(px, {640, 540}, "zoomed out");
    EXPECT_FLOAT_EQ(camera.node().Position().z, -20);
}

TEST_F(CameraTest, RollTurnsTheViewAndScreenToWorldInverts) {
    Camera& camera = MakeCamera({0, 0, -10}, 90);
    // Rolled a quarter turn counter-clockwise, the camera's up is the world's -x: a point there is at the top.
    float halfHeight = 10 * std::tan(30 * Deg2Rad);
    Vec2 px;
    ASSERT_TRUE(camera.WorldToScreen({-halfHeight, 0, 0}, screen, px));
    ExpectNear(px, {640, 720}, "world -x shows at the top");
    ASSERT_TRUE(camera.WorldToScreen({0, 1, 0}, screen, px));
    EXPECT_GT(px.x, 640) << "world +y shows to the right";

    // A roll that is no multiple of 90 mixes both axes, so a wrong sign or swapped axis cannot
    // cancel out in the round trip.
    camera.node().localRotation = 20;
    for (Vec2 pixel : {Vec2(0, 0), Vec2(1000, 100), Vec2(640, 360)}) {
        for (float z : {0.0f, 15.0f}) {
            // A pixel alone stands for a whole ray; the z argument picks the point on it.
            Vec3 world = camera.ScreenToWorld(pixel, screen, z);
            EXPECT_NEAR(world.z, z, 1e-3f);
            ASSERT_TRUE(camera.WorldToScreen(world, screen, px));
            ExpectNear(px, pixel, "round trip");
        }
    }
}

TEST_F(CameraTest, StepInterpolationBlendsBetweenSteps) {
    Scene& s = OpenScene();
    Node& body = s.CreateRoot("Body");
    auto& smooth = body.Add<StepInterpolation>();
    Frames(1);
    // Two steps: at x = 0, then x = 1.
    StepInterpolation::RecordStep();
    body.localPosition.x = 1;
    StepInterpolation::RecordStep();
    Time::SetStepBlend(0.25f);
    EXPECT_FLOAT_EQ(StepInterpolation::PositionOf(body).x, 0.25f);
    // Writes the blended pose into the node, which is why the stepped pose must be restored before
    // rules read it.
    StepInterpolation::ApplyBlend();
    EXPECT_FLOAT_EQ(body.Position().x, 0.25f) << "drawn between the steps";
    StepInterpolation::RestorePoses();
    EXPECT_FLOAT_EQ(body.Position().x, 1) << "rules see the stepped pose again";
    // Moved outside the steps (a teleport): drawn where it is.
    body.localPosition.x = 50;
    EXPECT_FLOAT_EQ(StepInterpolation::PositionOf(body).x, 50);
    smooth.Snap();
    EXPECT_FLOAT_EQ(StepInterpolation::PositionOf(body).x, 50);
    // The blend is static state, so it is set back to keep 0.25 from reaching later tests.
    Time::SetStepBlend(0);
}

} // namespace
} // namespace gf::test

/*
 * Checks a camera rig by moving two plain nodes, running frames and reading where the camera node
 * ends up. The fixture makes the rig rigid: with smoothing at zero and look-ahead off, a single
 * frame brings the camera to its goal, so positions can be compared exactly. Each test then
 * switches on the one behaviour it studies, be it smoothing, a cinematic, shakes or look-ahead.
 * Expected positions are influence-weighted averages of the targets, while z holds the zoom as a
 * negative distance.
 */
#include "engine/render/CameraRig.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace gf::test {
namespace {

class CameraRigTest : public EngineTest {
protected:
    CameraRigTest() {
        Scene& s = OpenScene();
        camera = &s.CreateRoot("Camera");
        // Zoom is the distance to the z = 0 plane, so every test starts with a zoom of 15.
        camera->localPosition = {0, 0, -15};
        rig = &camera->Add<CameraRig>();
        rig->SetFollowSmoothness(0, 0);
        rig->forwardFocus.enabled = false;
        car = &s.CreateRoot("Car");
        lock = &s.CreateRoot("Lock");
    }
    Vec3 At() const { return camera->Position(); }

    Node* camera;
    CameraRig* rig;
    Node* car;
    Node* lock;
};

TEST_F(CameraRigTest, FollowsTheWeightedTargetsPerAxis) {
    car->localPosition = {10, 4, 0};
    rig->AddFollowTarget(*car);
    Frames(1);
    EXPECT_EQ(At(), Vec3(10, 4, -15)) << "rigid follow keeps the zoom";

    // Locking x: the car stops pulling horizontally, the lock takes x and leaves y to the car.
    lock->localPosition = {50, -30, 0};
    // Per axis, the goal is the sum of influence times position over the sum of influences: x = (0
    // * 20 + 1 * 50) / 1 = 50 and y = (1 * 8 + 0 * -30) / 1 = 8.
    rig->FollowTarget(0)->horizontalInfluence = 0;
    rig->AddFollowTarget(*lock, 1, 0);
    rig->AddFollowTarget(*lock, 1, 0); // adding again changes nothing
    EXPECT_EQ(rig->FollowTargetCount(), 2);
    car->localPosition = {20, 8, 0};
    Frames(1);
    EXPECT_EQ(At(), Vec3(50, 8, -15));

    rig->RemoveFollowTarget(*lock);
    // Given back before the next frame, since with the lock gone nothing else would pull on x.
    rig->FollowTarget(0)->horizontalInfluence = 1;
    Frames(1);
    EXPECT_EQ(At(), Vec3(20, 8, -15));

    // Two equal targets: the camera sits between them; an offset moves the goal.
    lock->localPosition = {30, 8, 0};
    // The offset applies to this target alone, before averaging: x = (20 + 30) / 2 = 25 and y = (8
    // + 8 + 2) / 2 = 9.
    rig->AddFollowTarget(*lock, 1, 1, 0, {0, 2});
    Frames(1);
    EXPECT_EQ(At(), Vec3(25, 9, -15));

    // A destroyed target drops out.
    Behaviour::Destroy(*lock);
    Frames(2);
    EXPECT_EQ(rig->FollowTargetCount(), 1);
    EXPECT_EQ(At(), Vec3(20, 8, -15));
}

TEST_F(CameraRigTest, SmoothingAndBlendInApproachOverTime) {
    rig->SetFollowSmoothness(0.2f, 0.2f);
    car->localPosition = {10, 0, 0};
    rig->AddFollowTarget(*car);
    Frames(1, 0.05);
    float first = At().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10) << "smoothed, not a jump";
    RunFor(2);
    EXPECT_NEAR(At().x, 10, 0.01f);

    // A target blended in over a second pulls harder as its weight grows.
    rig->SetFollowSmoothness(0, 0);
    lock->localPosition = {30, 0, 0};
    // The last argument is the blend-in time in seconds. After 0.25 s the weight is 0.25, giving
    // (10 + 0.25 * 30) / 1.25 = 14; at full weight the camera settles midway, at 20.
    rig->AddFollowTarget(*lock, 1, 1, 1.0f);
    Frames(1, 0.25);
    EXPECT_NEAR(At().x, 10 + 20 * 0.25f / 1.25f, 0.01f);
    RunFor(1, 0.25);
    EXPECT_NEAR(At().x, 20, 0.01f);
}

TEST_F(CameraRigTest, CinematicVisitsTargetsWithTheirZoomThenReturns) {
    car->localPosition = {0, 0, 0};
    rig->AddFollowTarget(*car);
    Frames(1);
    lock->localPosition = {40, 10, 0};
    // One second of easing in, two of holding, then zoom 8. With the one-second end ease the whole
    // run takes 4 s; the frames below add up to 0.5, 1.5 and 4.25 s.
    rig->AddCinematicTarget({Ref<Node>(lock), 1.0f, 2.0f, 8, EaseType::Linear});
    rig->cinematicEndDuration = 1;
    rig->PlayCinematic();
    EXPECT_TRUE(rig->IsCinematicPlaying());
    Frames(2, 0.25); // halfway through the ease-in, linear
    EXPECT_NEAR(At().x, 20, 0.01f);
    EXPECT_NEAR(At().z, -11.5f, 0.01f);
    Frames(4, 0.25); // on target, holding
    EXPECT_NEAR(At().x, 40, 0.01f);
    EXPECT_NEAR(At().z, -8, 0.01f);
    Frames(11, 0.25); // hold done, end ease done
    EXPECT_FALSE(rig->IsCinematicPlaying());
    EXPECT_NEAR(At().x, 0, 0.01f);
    EXPECT_NEAR(At().z, -15, 0.01f) << "the zoom from before the cinematic";

    rig->PlayCinematic();
    Frames(2, 0.25);
    // No frame runs between the stop and the checks, so stopping must itself put the zoom back.
    rig->StopCinematic();
    EXPECT_FALSE(rig->IsCinematicPlaying());
    EXPECT_NEAR(At().z, -15, 0.01f);
}

TEST_F(CameraRigTest, ShakesAddAnOffsetThatNeverBuildsUp) {
    rig->shakePresets.push_back({"Turbo", {0.5f, 0.5f}, 2, 20, 0.5f});
    rig->shakePresets.push_back({"Quake", {1, 1}, 0, 10, 0});
    car->localPosition = {10, 5, 0};
    rig->AddFollowTarget(*car);
    Frames(1);
    ASSERT_TRUE(rig->Shake("Turbo"));
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, glm::length(Vec2(At()) - Vec2(10, 5)));
        // Half a unit on both axes is at most 0.71 long. An offset added onto the previous frame's
        // would drift past this bound.
        EXPECT_LE(glm::length(Vec2(At()) - Vec2(10, 5)), 0.75f);
    }
    EXPECT_GT(largest, 0.05f) << "it shook";
    Frames(30);
    EXPECT_FALSE(rig->IsShaking());
    // Compared exactly: once the shake ends, no remainder of it may stay in the position or the
    // rotation.
    EXPECT_EQ(Vec2(At()), Vec2(10, 5));
    EXPECT_FLOAT_EQ(camera->localRotation, 0);

    ASSERT_TRUE(rig->ShakeConstant("Quake"));
    Frames(60);
    EXPECT_TRUE(rig->IsShaking()) << "constant shakes last until stopped";
    // The argument is a fade-out time, so the shake is checked 0.05 s after the fade has ended.
    rig->StopConstantShake(0.3f);
    RunFor(0.35);
    EXPECT_FALSE(rig->IsShaking());
    EXPECT_EQ(Vec2(At()), Vec2(10, 5));

    ExpectErrors(1);
    EXPECT_FALSE(rig->Shake("Nope"));
}

TEST_F(CameraRigTest, ForwardFocusLooksAheadUntilSwitchedOff) {
    rig->forwardFocus = {true, 0.25f, 6, 0};
    rig->AddFollowTarget(*car);
    for (int i = 0; i < 10; ++i) {
        car->localPosition.x += 0.5f; // 30 units a second at 60 frames
        Frames(1);
    }
    EXPECT_NEAR(At().x, car->localPosition.x + 6, 0.01f) << "0.25 s of 30 units a second, capped at 6";
    rig->SetForwardFocusEnabled(false);
    Frames(1);
    EXPECT_NEAR(At().x, car->localPosition.x, 0.01f);

    // With x locked the camera holds the lock's x however fast the car goes.
    rig->SetForwardFocusEnabled(true);
    lock->localPosition = {car->localPosition.x, 0, 0};
    // Look-ahead must count only as far as the car pulls on that axis. The car runs on from x = 5
    // to 10, yet the camera has to stay at the lock's 5.
    rig->FollowTarget(0)->horizontalInfluence = 0;
    rig->AddFollowTarget(*lock, 1, 0);
    for (int i = 0; i < 10; ++i) {
        car->localPosition.x += 0.5f;
        Frames(1);
    }
    EXPECT_NEAR(At().x, lock->localPosition.x, 0.01f);
}

} // namespace
} // namespace gf::test

/*
 * Tests the race camera mode by mode on a bare scene: roll-call cinematic, waiting pan,
 * height-driven zoom, finish shot, axis locks and follow smoothness. RaceGameCamera decides and
 * CameraRig carries out, so most checks call the former and read the rig's targets, flags and
 * smoothness, or the camera node's own position. Setup has to run before the roll-call or the
 * waiting pan, as it supplies their nodes. Zoom is a positive distance, while the node's z is its
 * negative.
 */
#include "session/camera/RaceGameCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

struct RaceCamera : test::EngineTest {
    RaceCamera() {
        // The position is set before the camera component is added, because the component takes
        // its original zoom from the node's z.
        cameraNode.localPosition = {0, 3, -20};
        cameraNode.Add<Camera>();
        rig = &cameraNode.Add<CameraRig>();
        // The finish shot's shake is looked up by name, so the rig needs a preset called
        // "EndGame".
        rig->shakePresets.push_back({.name = "EndGame"});
        camera = &cameraNode.Add<RaceGameCamera>();
        Frames(1);
    }
    Node& At(const std::string& name, Vec3 at) {
        Node& n = stage.CreateRoot(name);
        n.localPosition = at;
        return n;
    }
    /// The roll-call's targets: an overview, the head of the grid, its authored tail.
    std::vector<CinematicTarget> Targets(Vec3 head, Vec3 tail) {
        // Each entry's timing is its ease-in plus its hold; the head's is 1 + 1.5 = 2.5 s. The
        // targets point at scene nodes, and every call creates three new ones.
        return {{.target = &At("Overview", {0, 8, 0}), .easeInDuration = 0.5f, .holdDuration = 0.5f, .zoom = 30},
                {.target = &At("Head", head), .easeInDuration = 1, .holdDuration = 1.5f, .zoom = 14},
                {.target = &At("Tail", tail), .easeInDuration = 2, .holdDuration = 1, .zoom = 14}};
    }

    Scene& stage = OpenScene();
    Node& cameraNode = stage.CreateRoot("Camera");
    CameraRig* rig = nullptr;
    RaceGameCamera* camera = nullptr;
};

TEST_F(RaceCamera, StartsStillAndRemembersItsZoomAndSmoothness) {
    EXPECT_EQ(RaceGameCamera::data.Get(), camera);
    EXPECT_FALSE(rig->Enabled());
    EXPECT_EQ(camera->OriginalZoom(), -20);
    EXPECT_EQ(camera->Zoom(), 20);
}

TEST_F(RaceCamera, TheRollCallTailFollowsTheNumberOfCars) {
    struct Case {
        int cars;
        Vec3 head, tail;
        Vec2 expectTail;
        float expectEaseIn;
    };
    // Two cars: a fifth of the way to the tail, and y moves away from it by the same share.
    for (Case c :
         {Case{2, {0, 2, 0}, {-40, 4, 0}, {-8, 1.6f}, 2 * 0.4f}, Case{6, {0, 2, 0}, {-40, 2, 0}, {-40, 2}, 2}}) {
        SCOPED_TRACE(c.cars);
        auto targets = Targets(c.head, c.tail);
        // Emptied between cases so that the count of three below speaks for this Setup alone.
        rig->cinematicTargets.clear();
        camera->Setup(nullptr, nullptr, targets, c.cars);
        ASSERT_EQ(rig->cinematicTargets.size(), 3u);
        // With two cars x is 0 + (-40) * 0.2 = -8 and y is 2 - (4 - 2) * 0.2 = 1.6, while the
        // ease-in shrinks to 2 * 0.4 = 0.8 s. Six cars keep the authored tail and its full 2 s.
        Vec3 tail = rig->cinematicTargets[2].target->Position();
        EXPECT_NEAR(tail.x, c.expectTail.x, 1e-4f);
        EXPECT_NEAR(tail.y, c.expectTail.y, 1e-4f);
        EXPECT_FLOAT_EQ(rig->cinematicTargets[2].easeInDuration, c.expectEaseIn);
        EXPECT_FLOAT_EQ(camera->GetCinematicTiming(1), 2.5f);
        // An index past the last target yields 0 instead of reading outside the list.
        EXPECT_EQ(camera->GetCinematicTiming(7), 0);
    }
}

TEST_F(RaceCamera, TheRollCallFollowsTheCarBodyAndRescalesTheZooms) {
    // A camera standing at -15 while the track was authored for -20: every zoom shrinks by 15/20.
    Node& fresh = stage.CreateRoot("Camera2");
    fresh.localPosition = {0, 3, -15};
    fresh.Add<Camera>();
    auto& freshRig = fresh.Add<CameraRig>();
    auto& freshCamera = fresh.Add<RaceGameCamera>();
    Frames(1);
    freshCamera.Setup(nullptr, nullptr, Targets({0, 2, 0}, {-40, 2, 0}), 6);
    Node& car = At("Eleanor", {0, 0, 0});
    Node& body = car.CreateChild("Body");
    // The rig must follow the child carrying this tag, not the car's root node that is passed in.
    body.tag = "CarBody";
    freshCamera.SetModeCarsPresentation(&car);
    EXPECT_EQ(freshCamera.mode, RaceGameCamera::RaceGameCameraModes::CarsPresentation);
    EXPECT_TRUE(freshRig.Enabled());
    EXPECT_TRUE(freshRig.IsCinematicPlaying());
    ASSERT_EQ(freshRig.FollowTargetCount(), 1);
    EXPECT_EQ(freshRig.FollowTarget(0)->target.Get(), &body);
    // The head's zoom of 14 becomes 14 * 0.75 = 10.5.
    EXPECT_FLOAT_EQ(freshRig.cinematicTargets[1].zoom, 14 * 15.0f / 20.0f);
    // Skipping it ends the cinematic and its way back.
    freshCamera.StopCinematic();
    EXPECT_FALSE(freshRig.IsCinematicPlaying());
    EXPECT_EQ(freshCamera.GetCinematicEndTime(), 0);
}

TEST_F(RaceCamera, TheWaitingPanCrossesTheGridInTwentySecondsAndRests) {
    Node& start = At("WaitingStart", {-90, 6, -26});
    Node& end = At("WaitingEnd", {30, 8, 0});
    camera->Setup(&start, &end, {}, 6);
    camera->SetModeWaiting();
    // Half of the twenty seconds: x is midway between -90 and 30, y midway between 6 and 8. The
    // further 15 s run past the end, so the last check shows the camera resting there.
    RunFor(10);
    EXPECT_NEAR(cameraNode.Position().x, -30, 0.5f);
    EXPECT_NEAR(cameraNode.Position().y, 7, 0.02f);
    EXPECT_EQ(cameraNode.Position().z, -26) << "the pan keeps the start's depth";
    RunFor(15);
    EXPECT_EQ(Vec2(cameraNode.Position()), Vec2(30, 8));
}

TEST_F(RaceCamera, TheZoomOpensWithTheWholeHeightOnceTheCarFliesHigh) {
    struct Case {
        float height, zoom;
    };
    // Up to and including a height of 5 the zoom stays at 15. Above that the whole height counts,
    // not just the part over 5: 8 gives 15 + 8 * 0.75 = 21, so the wanted zoom jumps at the
    // threshold and FollowZoom smooths it.
    for (Case c : {Case{0, 15}, Case{4, 15}, Case{5, 15}, Case{8, 15 + 6}})
        EXPECT_FLOAT_EQ(camera->WantedZoom(c.height), c.zoom);
    // A fixed zoom overrides the height, and setting 0 hands control back to it.
    camera->SetFixedZoom(12);
    EXPECT_FLOAT_EQ(camera->WantedZoom(8), 12);
    camera->SetFixedZoom(0);
    EXPECT_FLOAT_EQ(camera->WantedZoom(8), 21);
    // The zoom closes a share of the gap each frame, never overshooting.
    cameraNode.localPosition.z = -15;
    // In 0.1 s half of the gap of 6 closes, from -15 to -18. A whole second would close more than
    // the gap, so the share is capped at 1 and the camera lands exactly on -21.
    camera->FollowZoom(8, 0.1f);
    EXPECT_FLOAT_EQ(cameraNode.localPosition.z, -15 - 6 * 0.5f);
    camera->FollowZoom(8, 1);
    EXPECT_FLOAT_EQ(cameraNode.localPosition.z, -21);
}

TEST_F(RaceCamera, TheFinishShotClosesInTiltsAndShakes) {
    camera->Finished();
    EXPECT_FLOAT_EQ(camera->settings.zoomGameStart, 11);
    EXPECT_FLOAT_EQ(camera->settings.zoomGameVelocity, 2);
    EXPECT_FLOAT_EQ(cameraNode.localRotation, -20);
    EXPECT_FALSE(rig->forwardFocus.enabled);
    EXPECT_TRUE(rig->IsShaking());
    cameraNode.localPosition.z = -15;
    // The share is time multiplied by the velocity of 2: 0.25 * 2 = 0.5 of the gap between 15 and
    // 11, which brings the camera to -13.
    camera->FollowZoom(0, 0.25f);
    EXPECT_FLOAT_EQ(cameraNode.localPosition.z, -15 + 4 * 0.5f);
}

TEST_F(RaceCamera, LocksPinAnAxisOnceAndUnlockOnlyWhatIsLocked) {
    Node& lock = At("Lock", {50, 20, 0});
    camera->LockX(true, &lock); // nothing followed yet: nothing to lock
    EXPECT_EQ(rig->FollowTargetCount(), 0);
    Node& car = At("Car", {0, 0, 0});
    rig->AddFollowTarget(car);
    // A lock adds its node as a second follow target that owns the axis and takes that axis from
    // the car. The repeated call must not add a third target.
    camera->LockX(true, &lock);
    camera->LockX(true, &lock);
    ASSERT_EQ(rig->FollowTargetCount(), 2);
    EXPECT_EQ(rig->FollowTarget(0)->horizontalInfluence, 0);
    EXPECT_EQ(rig->FollowTarget(0)->verticalInfluence, 1);
    EXPECT_EQ(rig->FollowTarget(1)->horizontalInfluence, 1);
    EXPECT_EQ(rig->FollowTarget(1)->verticalInfluence, 0);
    camera->LockY(false, &lock); // y was never locked
    EXPECT_EQ(rig->FollowTargetCount(), 2);
    // Unlocking removes the lock's target and gives the car its horizontal influence back; without
    // that the camera would no longer follow it along x.
    camera->LockX(false, &lock);
    EXPECT_EQ(rig->FollowTargetCount(), 1);
    EXPECT_EQ(rig->FollowTarget(0)->horizontalInfluence, 1);
}

TEST_F(RaceCamera, FollowSmoothnessDropsForATeleportAndComesBack) {
    camera->SetFollowSmoothness(0);
    EXPECT_EQ(rig->horizontalFollowSmoothness, 0);
    EXPECT_EQ(rig->verticalFollowSmoothness, 0);
    // The reset restores the values the rig had when the camera started, 0.15 on both axes, so no
    // caller has to save them before a teleport.
    camera->ResetFollowSmoothness();
    EXPECT_FLOAT_EQ(rig->horizontalFollowSmoothness, 0.15f);
    EXPECT_FLOAT_EQ(rig->verticalFollowSmoothness, 0.15f);
}

} // namespace
} // namespace gf

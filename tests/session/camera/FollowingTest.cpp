/*
 * Checks the camera in its following mode against a real car on a flat road: how the zoom answers
 * the car's height, and where following ends after the finish. The fixture goes through the cars'
 * presentation, stops it and then switches to following; Lift then moves the body between
 * stretches of simulated time.
 */
#include "../../race/car/CarFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"

namespace gf::test {
namespace {

// The camera following the race's own car: Eleanor held where the test puts her over a flat road.
struct Following : CarTest {
    Following() {
        FlatRoad();
        Node& director = stage->CreateRoot("Race");
        race = &director.Add<RaceGame>();
        ending = &director.Add<RaceGameEnding>();
        car = &Car(RaceCar::Types::Main, 0, false);
        // This static pointer is set before the camera is built and cleared in the destructor,
        // since the node does not outlive the fixture's stage.
        RaceGame::mainRaceCar = &car->node();
        Node& cameraNode = stage->CreateRoot("Camera");
        cameraNode.localPosition = {0, 3, -20};
        cameraNode.Add<Camera>();
        rig = &cameraNode.Add<CameraRig>();
        camera = &cameraNode.Add<RaceGameCamera>();
        Steps(2);
        // The presentation comes first because it gives the rig the car body as its follow target.
        camera->SetModeCarsPresentation(&car->node());
        rig->StopCinematic();
        camera->SetModeFollowing();
    }
    ~Following() override { RaceGame::mainRaceCar = nullptr; }
    void Lift(float height) {
        Node& body = *car->Car();
        body.SetPosition(Vec3(body.Position().x, height, body.Position().z));
    }

    RaceGame* race = nullptr;
    RaceGameEnding* ending = nullptr;
    RaceCar* car = nullptr;
    CameraRig* rig = nullptr;
    RaceGameCamera* camera = nullptr;
};

TEST_F(Following, TheZoomOpensOverTheRoadUnderTheCarAndClosesAgain) {
    Lift(12);
    Seconds(3);
    // Height is measured from the road point the camera found, not from zero. At 12 the zoom
    // settles near -(15 + 9) = -24; at 1.2 it is back at -15.
    float height = car->Car()->Position().y - camera->CarPosition().y;
    EXPECT_NEAR(camera->CarPosition().y, 0, 0.2f) << "the road under the car";
    EXPECT_NEAR(camera->node().localPosition.z, -(15 + height * 0.75f), 0.3f);
    Lift(1.2f);
    Seconds(3);
    EXPECT_NEAR(camera->node().localPosition.z, -15, 0.3f);
}

TEST_F(Following, AfterTheFinishTheCameraRestsPastTheStopLine) {
    ending->endPositionX = -40; // the stop line lies behind the camera already
    race->raceFinished = true;
    Steps(1);
    EXPECT_FALSE(rig->Enabled()) << "the car stands still past the line";
    // The rig is switched off but keeps its target.
    EXPECT_EQ(rig->FollowTargetCount(), 1);
}

} // namespace
} // namespace gf::test

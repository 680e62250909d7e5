/*
 * Steers the race camera's zoom, focus and follow targets. InitializeCameras must run first: it
 * fetches the camera and rig, and without them the other methods leave the view alone.
 * FinishRaceCamera only swaps the zoom target and rate, so the closing zoom happens through
 * further calls of UpdateCameraZoom.
 */
#include "flow/tutorial/TutorialRaceCamera.h"

#include "flow/tutorial/TutorialRaceCars.h"
#include "race/car/RaceCar.h"
#include "race/track/RaceGameTrack.h"
#include "session/camera/RaceGameCamera.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(TutorialRaceCamera);

void TutorialRaceCamera::InitializeCameras(TutorialRaceCars& cars, RaceGameTrack& track) {
    raceGameCamera = RaceGameCamera::data;
    if (auto* camera = raceGameCamera.Get()) {
        rig = camera->node().Get<CameraRig>();
        // At least one car is assumed before one is added: 0 cars pass 2, and 4 cars pass 5.
        camera->Setup(track.waitingStart, track.waitingEnd, track.cinematicTarget, std::max(cars.TotalCars(), 1) + 1);
    }
}

void TutorialRaceCamera::UpdateCameraZoom(RaceCar& car) {
    auto* camera = raceGameCamera.Get();
    Node* body = car.Car();
    if (!camera || !body) return;
    float h = std::fabs(body->Position().y - car.PositionGetTerrainPosition().y);
    // With zoom -15, a height of 5 gives -15 - 10 = -25. The target steps at the threshold, from
    // -15 at a height of 2 to about -19 just above it, and the easing below smooths that.
    float target = h > 2 ? cameraConfigurations.zoom - 2 * h : cameraConfigurations.zoom;
    Node& rigNode = camera->node();
    float z = rigNode.localPosition.z;
    // Covers a share of the remaining gap: a rate of 1 and a 0.02 s frame close 2% of it. The
    // clamp keeps a long frame from overshooting the target.
    rigNode.localPosition.z = z + (target - z) * std::clamp(transactionZoomVelocity * Time::DeltaTime(), 0.0f, 1.0f);
}

void TutorialRaceCamera::SetCameraFocus(float value) {
    if (auto* r = rig.Get()) r->forwardFocus.lookAhead = value;
}

void TutorialRaceCamera::SetFollowSmoothness(float value) {
    if (auto* r = rig.Get()) r->SetFollowSmoothness(value, value);
}

void TutorialRaceCamera::FinishRaceCamera() {
    // zoomEnd is a positive distance while zoom is a z value, so 11 becomes -11, closer than -15.
    // This overwrites the base zoom, which is not kept anywhere.
    cameraConfigurations.zoom = -cameraConfigurations.zoomEnd;
    transactionZoomVelocity = cameraConfigurations.zoomEndVelocity;
    if (auto* camera = raceGameCamera.Get()) camera->node().localRotation = cameraConfigurations.angleEnd;
    if (auto* r = rig.Get()) r->SetForwardFocusEnabled(false);
    RaceGameCameraShake::Shake(RaceGameCameraShake::END_GAME_SHAKE);
}

void TutorialRaceCamera::FrameAlso(Node& target, float influence, float seconds) {
    if (auto* r = rig.Get()) r->AddFollowTarget(target, influence, 0, seconds);
}

} // namespace gf

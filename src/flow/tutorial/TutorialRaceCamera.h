#pragma once
// The race camera tuned for the tutorial: the zoom opens as the car flies high, the forward focus is set
// lesson by lesson, and the finish has its own closer, tilted shot.

#include "engine/content/Fields.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;
class RaceGameCamera;
class RaceGameTrack;
class TutorialRaceCars;

class TutorialRaceCamera final : public Behaviour {
public:
    struct TutorialCameraConfiguration {
        /// The camera's base z while following.
        float zoom = -15;
        float zoomEnd = 11;
        float angleEnd = -20;
        float zoomEndVelocity = 2;
        FIELDS(zoom, zoomEnd, angleEnd, zoomEndVelocity)
    };

    TutorialCameraConfiguration cameraConfigurations;
    float transactionZoomVelocity = 1;
    FIELDS(cameraConfigurations, transactionZoomVelocity)

    Ref<CameraRig> rig;
    Ref<RaceGameCamera> raceGameCamera;

    void InitializeCameras(TutorialRaceCars& cars, RaceGameTrack& track);
    void UpdateCameraZoom(RaceCar& car);
    /// How far ahead of the car the camera looks (negative: behind it).
    void SetCameraFocus(float value);
    void SetFollowSmoothness(float value);
    void FinishRaceCamera();
    /// Draws the camera part of the way toward a second car, along the road only, blending in over `seconds`.
    void FrameAlso(Node& target, float influence, float seconds);
};

} // namespace gf

#pragma once
// The race camera: a slow pan while players are awaited, the roll-call cinematic over the grid, following
// the player's car with a zoom that opens when it flies high, and the finish shot. It drives the CameraRig
// on its node; the zoom is the camera's distance on z (it stands at z = -zoom).

#include "engine/content/Fields.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

struct RaceGameSettingsCamera {
    /// The zoom the track's cinematic zooms were authored for.
    float zoomStart = 20;
    /// The base zoom while following.
    float zoomGameStart = 15;
    /// Height of the car above the road from which the zoom opens, and zoom added per unit of height.
    float zoomGameMinDistance = 5;
    float zoomGameMultiplier = 0.75f;
    /// Share of the gap to the wanted zoom closed per second.
    float zoomGameVelocity = 5;
    /// The finish shot: zoom, roll in degrees, approach rate.
    float zoomEnd = 11;
    float angleEnd = -20;
    float zoomEndVelocity = 2;
    FIELDS(zoomStart, zoomGameStart, zoomGameMinDistance, zoomGameMultiplier, zoomGameVelocity, zoomEnd, angleEnd,
           zoomEndVelocity)
};

class RaceGameCamera final : public Behaviour {
public:
    enum class RaceGameCameraModes { None, Waiting, CarsPresentation, Following };

    static inline Ref<RaceGameCamera> data;

    RaceGameSettingsCamera settings;
    /// Seconds of game time for the waiting pan.
    float waitingTimeToComplete = 20;
    FIELDS(settings, waitingTimeToComplete)

    RaceGameCameraModes mode = RaceGameCameraModes::None;
    /// 0: the automatic zoom; anything else replaces it.
    float fixedZoom = 0;

    void Setup(Ref<Node> waitingStart, Ref<Node> waitingEnd, std::vector<CinematicTarget> cinematicTarget,
               int totalCars);
    void SetModeWaiting() { mode = RaceGameCameraModes::Waiting; }
    /// Follows the car's body and plays the roll-call cinematic; with no car only the mode changes.
    void SetModeCarsPresentation(Node* raceCar);
    void SetModeFollowing() { mode = RaceGameCameraModes::Following; }

    /// Ease-in plus hold of a cinematic target; 0 for one that is not there.
    float GetCinematicTiming(int targetNumber) const;
    float GetCinematicEndTime() const;
    /// Waits a frame, then until the cinematic has ended.
    Task<> WaitForCinematic();
    /// Skips the roll-call.
    void StopCinematic();

    /// The finish shot: a closer zoom, a tilt and the "EndGame" shake.
    void Finished();
    void SetStartZoom(float zoom) { settings.zoomGameStart = zoom; }
    float Zoom() const;
    void SetFixedZoom(float zoom) { fixedZoom = zoom; }
    /// Pins the camera's x (y) to the target's, or gives that axis back to the car.
    void LockX(bool isLock, Ref<Node> target);
    void LockY(bool isLock, Ref<Node> target);
    void SetFollowSmoothness(float value);
    void ResetFollowSmoothness();

    /// Moves the zoom toward the following zoom for a car `height` units above the road.
    void FollowZoom(float height, float deltaTime);
    /// The zoom the following aims at for a car `height` units above the road.
    float WantedZoom(float height) const;

    CameraRig* Rig() const { return rig.Get(); }
    float OriginalZoom() const { return originalZoom; }
    Vec3 CarPosition() const { return carPosition; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Lock(bool isLock, Ref<Node> target, bool horizontal);
    void UpdateWaiting();
    void UpdateFollowing();
    static void FixCinematicTarget(std::vector<CinematicTarget>& targets, int totalCars);

    Ref<CameraRig> rig;
    float originalZoom = -20;
    float originalSmoothness = 0.15f;
    Ref<Node> waitingStart, waitingEnd;
    float waitingProgress = 0;
    Vec3 carPosition{0, 0, 0};
    Ref<Node> xLock, yLock;
    bool started = false;
};

/// One place to start the camera's named shakes.
class RaceGameCameraShake {
public:
    static constexpr const char* TURBO_SHAKE = "Turbo";
    static constexpr const char* DEATH_SHAKE = "Death";
    /// A blast that reaches the player's car.
    static constexpr const char* BLAST_SHAKE = "Blast";
    static constexpr const char* END_GAME_SHAKE = "EndGame";

    static void Shake(const std::string& name);
    static void ShakeConstant(const std::string& name);
    static void StopConstant();
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceGameCamera::RaceGameCameraModes, None, Waiting, CarsPresentation, Following);

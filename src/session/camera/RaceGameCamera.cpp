/*
 * Drives the camera node according to the current mode: Update pans it while waiting and eases its
 * z while following, and the CameraRig moves it during the cinematic. Setup hands the rig its
 * cinematic targets, then SetModeCarsPresentation rescales them, enables the rig and plays them.
 * Awake must run before Setup because it finds the rig, and Start before the presentation because
 * it saves the z used in the rescaling.
 */
#include "session/camera/RaceGameCamera.h"

#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceGameCamera);

namespace {

const char* const carBodyTag = "CarBody";

Node* FindTagged(Node& root, const std::string& tag) {
    if (root.tag == tag) return &root;
    for (auto& child : root.Children())
        if (Node* found = FindTagged(*child, tag)) return found;
    return nullptr;
}

} // namespace

void RaceGameCamera::Awake() {
    data = this;
    rig = node().Get<CameraRig>();
}

void RaceGameCamera::Start() {
    if (!rig) rig = node().Get<CameraRig>();
    if (!rig) throw NullReferenceError("RaceGameCamera needs a CameraRig on its node");
    // The rig stays off until SetModeCarsPresentation enables it; until then the waiting pan
    // places the node itself.
    rig->SetEnabled(false);
    originalZoom = node().localPosition.z;
    originalSmoothness = rig->horizontalFollowSmoothness;
    started = true;
}

void RaceGameCamera::Setup(Ref<Node> start, Ref<Node> end, std::vector<CinematicTarget> cinematicTarget,
                           int totalCars) {
    waitingStart = start;
    waitingEnd = end;
    FixCinematicTarget(cinematicTarget, totalCars);
    if (!rig) throw NullReferenceError("RaceGameCamera needs a CameraRig on its node");
    for (auto& target : cinematicTarget) rig->AddCinematicTarget(target);
}

// Fits the move from target 1 to target 2 to the number of cars, and does nothing unless both
// exist. With 6 cars k is 1 and target 2 keeps its x; with 3 it is 0.4, so x ends 40% of the way
// from target 1. The ease-in is scaled too: 3 cars take 0.6 of it, 5 or more all of it.
void RaceGameCamera::FixCinematicTarget(std::vector<CinematicTarget>& targets, int totalCars) {
    if (targets.size() <= 2 || !targets[1].target || !targets[2].target) return;
    Vec3 p1 = targets[1].target->Position();
    Vec3 p2 = targets[2].target->Position();
    float k = float(totalCars - 1) / 5.0f;
    targets[2].easeInDuration *= std::min(float(totalCars) / 5.0f, 1.0f);
    // y moves away from the tail by the same share (a level grid keeps its height).
    targets[2].target->SetPosition(Vec3{p1.x - (p1.x - p2.x) * k, p1.y + (p1.y - p2.y) * k, p2.z});
}

void RaceGameCamera::SetModeCarsPresentation(Node* raceCar) {
    mode = RaceGameCameraModes::CarsPresentation;
    if (!raceCar) return;
    Node* body = FindTagged(*raceCar, carBodyTag);
    // Lock looks the car up as follow target 0, so this must be the first follow target added.
    rig->AddFollowTarget(body ? *body : *raceCar, 1, 1, 0, {0, 0});
    rig->SetEnabled(true);
    // The track's zooms were authored for a camera at -zoomStart.
    for (auto& target : rig->cinematicTargets) target.zoom = target.zoom * originalZoom / -settings.zoomStart;
    // Must come after the rescaling: with originalZoom -30 and zoomStart 20, a zoom of 10 becomes
    // 10 * -30 / -20 = 15. The targets are overwritten, so scale them once per Setup.
    rig->PlayCinematic();
}

float RaceGameCamera::GetCinematicTiming(int targetNumber) const {
    if (!rig || targetNumber < 0 || targetNumber >= int(rig->cinematicTargets.size())) return 0;
    auto& target = rig->cinematicTargets[targetNumber];
    return target.easeInDuration + target.holdDuration;
}

float RaceGameCamera::GetCinematicEndTime() const {
    return rig ? rig->cinematicEndDuration : 0;
}

Task<> RaceGameCamera::WaitForCinematic() {
    co_await NextFrame{};
    Ref<CameraRig> watched = rig;
    co_await WaitUntil([watched] { return !watched || !watched->IsCinematicPlaying(); });
}

void RaceGameCamera::StopCinematic() {
    rig->StopCinematic();
    // Cleared so that GetCinematicEndTime returns 0 after a skip.
    rig->cinematicEndDuration = 0;
}

void RaceGameCamera::Finished() {
    settings.zoomGameStart = settings.zoomEnd;
    settings.zoomGameVelocity = settings.zoomEndVelocity;
    node().localRotation = settings.angleEnd;
    rig->SetForwardFocusEnabled(false);
    RaceGameCameraShake::Shake(RaceGameCameraShake::END_GAME_SHAKE);
}

float RaceGameCamera::Zoom() const {
    return std::abs(node().localPosition.z);
}

void RaceGameCamera::LockX(bool isLock, Ref<Node> target) {
    Lock(isLock, target, true);
}
void RaceGameCamera::LockY(bool isLock, Ref<Node> target) {
    Lock(isLock, target, false);
}

// The car's influence doubles as the lock state: 0 means the axis is pinned, 1 that the car has
// it. Testing it first keeps a repeated lock from adding a second follow target and losing track
// of the first.
void RaceGameCamera::Lock(bool isLock, Ref<Node> target, bool horizontal) {
    CameraFollowTarget* car = rig ? rig->FollowTarget(0) : nullptr;
    if (!car) return;
    float& influence = horizontal ? car->horizontalInfluence : car->verticalInfluence;
    Ref<Node>& lock = horizontal ? xLock : yLock;
    if (isLock) {
        if (influence == 0 || !target) return;
        influence = 0;
        lock = target;
        rig->AddFollowTarget(*target, horizontal ? 1.0f : 0.0f, horizontal ? 0.0f : 1.0f);
    } else {
        if (influence == 1) return;
        influence = 1;
        if (lock) rig->RemoveFollowTarget(*lock);
        lock = nullptr;
    }
}

void RaceGameCamera::SetFollowSmoothness(float value) {
    rig->SetFollowSmoothness(value, value);
}
void RaceGameCamera::ResetFollowSmoothness() {
    rig->SetFollowSmoothness(originalSmoothness, originalSmoothness);
}

// With the defaults a car 4 units up gets 15 and one 6 units up gets 15 + 6 * 0.75 = 19.5. The
// value jumps as the height passes 5, and FollowZoom smooths that out.
float RaceGameCamera::WantedZoom(float height) const {
    if (fixedZoom != 0) return fixedZoom;
    float zoom = settings.zoomGameStart;
    // Once the zoom opens, the whole height counts.
    if (height > settings.zoomGameMinDistance) zoom += height * settings.zoomGameMultiplier;
    return zoom;
}

// At rate 5 a 0.02 s frame closes 0.1 of the gap, so z goes from -20 to -19.5 when -15 is wanted.
// The clamp stops a long frame from overshooting: 0.5 s would give a share of 2.5.
void RaceGameCamera::FollowZoom(float height, float deltaTime) {
    float wanted = -WantedZoom(height);
    float share = std::clamp(settings.zoomGameVelocity * deltaTime, 0.0f, 1.0f);
    node().localPosition.z = Lerp(node().localPosition.z, wanted, share);
}

void RaceGameCamera::Update() {
    switch (mode) {
    case RaceGameCameraModes::Waiting:
        UpdateWaiting();
        break;
    case RaceGameCameraModes::Following:
        UpdateFollowing();
        break;
    default:
        break;
    }
}

void RaceGameCamera::UpdateWaiting() {
    if (!waitingStart) return;
    // Taken before the clock advances, so the first frame stands exactly on the start. With the
    // default 20 s, 5 s of progress gives 0.25, and the cap holds the camera at the end.
    float f = std::min(1.0f, waitingProgress / waitingTimeToComplete);
    waitingProgress += Time::DeltaTime();
    Vec3 a = waitingStart->Position();
    Vec3 b = waitingEnd ? waitingEnd->Position() : a;
    node().SetPosition(Vec3{Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), a.z});
}

void RaceGameCamera::UpdateFollowing() {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    if (rig->Enabled() && rig->FollowTargetCount() == 0) rig->SetEnabled(false);
    Node* carNode = RaceGame::mainRaceCar.Get();
    RaceCar* car = carNode ? carNode->Get<RaceCar>() : nullptr;
    if (!car || !car->Car()) return;
    // After the finish the camera rests once it passes the line where the ending stops the cars.
    if (race->IsRaceFinished() && car->MotorGetVelocity() < 1)
        if (auto* ending = RaceGameEnding::data.Get(); ending && node().Position().x > ending->EndMinDistanceStop())
            rig->SetEnabled(false);
    Vec2 ground = car->PositionGetTerrainPosition();
    carPosition = {ground, 0};
    // Height is measured from the road under the car, so driving up a hill does not open the zoom.
    FollowZoom(std::abs(car->Car()->Position().y - ground.y), Time::DeltaTime());
}

// Without a camera or a rig the request is dropped, so callers need no check of their own.
void RaceGameCameraShake::Shake(const std::string& name) {
    if (auto* camera = RaceGameCamera::data.Get(); camera && camera->Rig()) camera->Rig()->Shake(name);
}

void RaceGameCameraShake::ShakeConstant(const std::string& name) {
    if (auto* camera = RaceGameCamera::data.Get(); camera && camera->Rig()) camera->Rig()->ShakeConstant(name);
}

void RaceGameCameraShake::StopConstant() {
    if (auto* camera = RaceGameCamera::data.Get(); camera && camera->Rig()) camera->Rig()->StopConstantShake(0.3f);
}

} // namespace gf

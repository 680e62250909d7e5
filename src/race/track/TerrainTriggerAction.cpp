/*
 * Carries out the trigger actions. A car's entry comes in through Active, which stores the car and
 * then calls the subclass's Action. Actions read the stored car to test its speed or act on it,
 * and reach the camera, the ambience and the race through static references that may be empty.
 * Some throw NullReferenceError when their target is missing, others do nothing, so check which
 * one applies before changing content.
 */
#include "race/track/TerrainTriggerAction.h"

#include "core/ambience/LightFlicker.h"
#include "core/audio/FadeAudioSource.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "race/car/RaceCar.h"
#include "race/track/ScrollUV_River.h"
#include "session/ambience/RaceGameAmbient.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionAlert);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionAmbientColor);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionAnimators);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionCameraLock);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionCameraShake);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionCarLights);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionDash);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionDoTween);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionFadeSound);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionFlickerIncrease);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionParticles);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionScrollUV);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionSpine);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionTeleportIn);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionTeleportOut);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionTurnOnOff);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerActionZoomFixed);
// Exposes the method to authored events, which is how the alert gets removed.
GF_OPERATION(TerrainTriggerActionAlert, DestroyAlert);

// Action takes no argument, so the car has to be stored before the call. The next car to enter
// overwrites it; work that outlasts Action must keep its own reference.
void TerrainTriggerAction::Active(RaceCar& car) {
    raceCarScript = &car;
    if (!onlyMainCar || car.IsMain()) Action();
}

// The bound is inclusive: with minVelocity 5 a car at 5 passes and one at 4.9 does not.
bool TerrainTriggerAction::FastEnough(float minVelocity) const {
    return !raceCarScript || raceCarScript->MotorGetVelocity() >= minVelocity;
}

// The HUD element starts before the source is checked, so it is already showing if the throw
// comes.
void TerrainTriggerActionAlert::Action() {
    AnimatorUtilities::AnimateElement("BarrierAlert", true);
    if (!audioSource) throw NullReferenceError("the alert's audioSource is not set");
    audioSource->Play();
}

void TerrainTriggerActionAlert::DestroyAlert() {
    Destroy(node());
}

void TerrainTriggerActionAmbientColor::Action() {
    auto* ambient = RaceGameAmbient::Instance.Get();
    if (!ambient || !ambient->MainAmbient) return;
    if (auto* element = ambient->MainAmbient->Get<RaceGameAmbientElement>()) element->UpdateAmbient(lightType, false);
}

// Animators on inactive objects miss the trigger; it is not kept for when they are switched on.
void TerrainTriggerActionAnimators::Action() {
    if (!FastEnough(minVelocity)) return;
    for (auto& animator : animators)
        if (animator && animator->node().ActiveInHierarchy()) animator->SetTrigger(triggerName);
}

// Both axes are set on each entry, so a point with only xLock on also releases a y lock left by an
// earlier point.
void TerrainTriggerActionCameraLock::Action() {
    auto* camera = RaceGameCamera::data.Get();
    if (!camera) throw NullReferenceError("a camera lock needs the race camera");
    camera->LockX(xLock, &node());
    camera->LockY(yLock, &node());
}

void TerrainTriggerActionCameraShake::Action() {
    if (active)
        RaceGameCameraShake::ShakeConstant(shakeName);
    else
        RaceGameCameraShake::StopConstant();
}

void TerrainTriggerActionCarLights::Action() {
    // A race lit from the start keeps every car's lights as they are.
    if (auto* race = RaceGame::race.Get(); race && race->IsLightsOn()) return;
    if (raceCarScript) raceCarScript->AnimationActiveLights(turnOn);
}

void TerrainTriggerActionDash::Action() {
    if (!raceCarScript) return;
    raceCarScript->MotorSetTurboAndMultiplier(maxSpeed, duration);
    // The source is optional. While it still sounds, another dash does not restart it.
    if (auto* whoosh = node().Get<AudioSource>(); whoosh && !whoosh->IsPlaying()) whoosh->Play();
}

void TerrainTriggerActionDoTween::Action() {
    AnimatorUtilities::AnimateElement(AnimationID, true);
}

void TerrainTriggerActionFadeSound::Action() {
    // One task per source, so they all fade side by side over the same fadeTime.
    for (auto& source : audioSourcers) StartTask(FadeAudioSource::StartFade(source, fadeTime, targetVolume));
}

void TerrainTriggerActionFlickerIncrease::Action() {
    if (!flicker) throw NullReferenceError("the flicker is not set");
    flicker->minIntensity = minIntensity;
    flicker->maxIntensity = maxIntensity;
}

void TerrainTriggerActionParticles::Action() {
    for (auto& system : particles) {
        if (!system) throw NullReferenceError("a particle system of the list is gone");
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

void TerrainTriggerActionScrollUV::Action() {
    if (!scroll) throw NullReferenceError("the river's scroller is not set");
    scroll->horizontalScrollSpeed = scrollSpeed.x;
    scroll->verticalScrollSpeed = scrollSpeed.y;
}

void TerrainTriggerActionSpine::Action() {
    if (!FastEnough(minVelocity)) return;
    for (auto& entry : skeletonAnimations) {
        if (!entry.animation) throw NullReferenceError("a skeleton of the list is gone");
        // Tracks count from 0, so 1 is the second and the animation on track 0 keeps playing
        // underneath.
        entry.animation->SetAnimation(1, entry.name, entry.isLoop);
    }
}

void TerrainTriggerActionTeleportIn::Action() {
    // The car is taken now: another car entering during the wait must not be the one moved.
    if (raceCarScript) StartTask(Teleport(raceCarScript));
}

// The car is passed by value so that the reference lives in the coroutine across the wait.
Task<> TerrainTriggerActionTeleportIn::Teleport(Ref<RaceCar> car) {
    co_await Seconds(waitToTeleport);
    // Smoothing goes off before the move, or the camera would glide across the track after the
    // car. It stays off until TeleportOut resets it.
    if (auto* camera = RaceGameCamera::data.Get()) camera->SetFollowSmoothness(0);
    // The car can be gone by the time the wait ends.
    if (car) car->PositionTeleportCar();
}

void TerrainTriggerActionTeleportOut::Action() {
    AnimatorUtilities::AnimateElement(FADEOUT_TAG, true);
    if (auto* camera = RaceGameCamera::data.Get()) camera->ResetFollowSmoothness();
}

void TerrainTriggerActionTurnOnOff::Action() {
    for (auto& n : on)
        if (n) n->SetActive(true);
    // The off list runs last, so a node in both lists ends up off.
    for (auto& n : off)
        if (n) n->SetActive(false);
}

void TerrainTriggerActionZoomFixed::Action() {
    auto* camera = RaceGameCamera::data.Get();
    if (!camera) throw NullReferenceError("a fixed zoom needs the race camera");
    camera->SetFixedZoom(zoom);
}

} // namespace gf

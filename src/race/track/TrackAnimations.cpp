/*
 * Lets authored events drive the Animator on the same node. The gate and the trigger animator each
 * fetch it once in Awake, and their operations throw NullReferenceError if none was found.
 */
#include "race/track/TrackAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(TerrainActionWall);
GF_BEHAVIOUR(RaceGateAnimation);
GF_BEHAVIOUR(RaceTriggerAnimator);
GF_OPERATION(RaceGateAnimation, OpenGate);
GF_OPERATION(RaceTriggerAnimator, ActiveTrigger);

void TerrainActionWall::Active() {
    Log::Info("Wall");
}

void RaceGateAnimation::Awake() {
    animator = node().Get<Animator>();
}
void RaceGateAnimation::OpenGate() {
    if (!animator) throw NullReferenceError("a gate needs an Animator on its node");
    animator->SetTrigger(OPEN);
}

void RaceTriggerAnimator::Awake() {
    animator = node().Get<Animator>();
}
void RaceTriggerAnimator::ActiveTrigger() {
    if (!animator) throw NullReferenceError("a trigger animator needs an Animator on its node");
    // A bool stays set, unlike the gate's trigger; nothing here sets it back.
    animator->SetBool(ACTIVE, true);
}

} // namespace gf

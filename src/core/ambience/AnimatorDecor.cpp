/*
 * Varies animator playback so that copies of the same decoration do not move in step.
 * ForestAnimation steers playback speed by noise while its sway state plays; RandomIdle compares
 * the state on layer 0 with the previous frame and, on an entry, writes the parameter that chooses
 * the next idle. Both fetch their animator in Start, and a node without one raises an error there.
 */
#include "core/ambience/AnimatorDecor.h"

#include "core/ambience/Noise.h"
#include "engine/anim/Animator.h"
#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(ForestAnimation);
GF_BEHAVIOUR(RandomIdle);

namespace {

Animator& animatorOn(Node& node) {
    if (auto* a = node.Get<Animator>()) return *a;
    throw NullReferenceError("needs an Animator on its node");
}

} // namespace

void ForestAnimation::Start() {
    animator = animatorOn(node());
    renderer = node().Get<Renderer>();
    animator->SetLayerWeight(1, stiffness);
    // A private place in the noise, so trees with equal settings still sway differently.
    seed = Random::Global().Range(0.0f, 1000.0f);
}

void ForestAnimation::Update() {
    // Off screen the sway costs nothing.
    if (!renderer || !renderer->IsVisible()) return;
    // Other states on layer 1 play at normal speed.
    if (animator->GetCurrentState(1).IsName("Base"))
        animator->speed = Lerp(minSpeed, maxSpeed, PerlinNoise(seed, float(Time::TimeSinceStart()) * frequency));
    else
        animator->speed = 1;
}

void RandomIdle::Start() {
    animator = animatorOn(node());
}

void RandomIdle::LateUpdate() {
    // The animator has moved on this frame: an entry shows as a new state, or the same one started over.
    AnimatorStateInfo now = animator->GetCurrentState(0);
    bool here = now.IsName(state);
    // Time running backwards within the state means a restart: 0.8 last frame and 0.1 now counts
    // as an entry, 0.8 then 0.9 does not.
    if (here && (!inside || now.normalizedTime < lastTime)) Entered();
    inside = here;
    lastTime = now.normalizedTime;
}

void RandomIdle::Entered() {
    if (animator->GetInteger("RareIdle") != 0)
        animator->SetInteger("RareIdle", Random::Global().Range(0, max));
    else
        animator->SetInteger("RareIdle", 1);
}

} // namespace gf

/*
 * Switches an effect object by walking down its child nodes and setting particle systems and, on
 * request, animators. The turbo variant adds a looping sound whose fade-out runs as a task that a
 * restart has to cancel, and the explosion variant replaces the sound with one of random pitch.
 */
#include "race/car/look/RaceCarItem.h"

#include "core/audio/AudioUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceCarItem);
GF_BEHAVIOUR(RaceCarItemTurbo);
GF_BEHAVIOUR(RaceCarItemExplosion);

// --- RaceCarItem ---

void RaceCarItem::Active(bool playAudio) {
    SetAnimations(node(), true);
    if (playAudio) PlayAudio();
}

void RaceCarItem::Stop() {
    SetAnimations(node(), false);
}

void RaceCarItem::PlayAudio() {
    AudioUtilities::PlayAudio(&node());
}

void RaceCarItem::SetAnimations(Node& parent, bool active) {
    for (auto& child : parent.Children()) {
        if (auto* particles = child->Get<ParticleSystem>()) {
            if (active)
                particles->Play();
            else if (particles->IsEmitting())
                particles->Stop();
        }
        if (needActiveAnimator)
            if (auto* animator = child->Get<Animator>(); animator && animator->GetBool("On") != active)
                animator->SetBool("On", active);
        SetAnimations(*child, active);
    }
}

// --- RaceCarItemTurbo ---

void RaceCarItemTurbo::Start() {
    audioSource = node().Get<AudioSource>();
    // Read before a fade can lower it, since this is the level PlayLoopAudio restores.
    if (loopAudioSource) maxVolume = loopAudioSource->volume;
}

void RaceCarItemTurbo::Active(bool playAudio) {
    RaceCarItem::Active(playAudio);
    if (playAudio) PlayLoopAudio();
}

void RaceCarItemTurbo::Stop() {
    RaceCarItem::Stop();
    if (audioSource) StopLoopAudio();
}

void RaceCarItemTurbo::SetFlips(int flips) {
    if (node().Children().empty()) return;
    float scale = 1;
    // Counts outside the list take its nearest end. With {1, 1.5, 2}, 0 flips give 1, 2 flips give
    // 1.5 and 5 flips give 2.
    if (!flipsScale.empty()) scale = flipsScale[std::clamp(flips, 1, int(flipsScale.size())) - 1];
    node().Children().front()->localScale = {scale, scale, 1};
}

void RaceCarItemTurbo::PlayLoopAudio() {
    if (!loopAudioSource) return;
    // The fade must end before the volume is restored, or it would go on pulling the restarted
    // loop down to silence.
    StopTask(stopAudio);
    stopAudio = {};
    loopAudioSource->volume = maxVolume;
    loopAudioSource->Play();
}

void RaceCarItemTurbo::StopLoopAudio() {
    // A loop already fading sits below its full volume, so a second stop leaves that fade alone.
    if (!loopAudioSource || !loopAudioSource->IsPlaying() || loopAudioSource->volume != maxVolume) return;
    stopAudio = StartTask(AudioUtilities::StartFade(loopAudioSource, audioFadeOutDuration, 0));
}

// --- RaceCarItemExplosion ---

void RaceCarItemExplosion::Start() {
    audioSource = node().Get<AudioSource>();
}

// Reached through the virtual call in RaceCarItem::Active, so an explosion started with sound gets
// its new pitch there.
void RaceCarItemExplosion::PlayAudio() {
    if (!audioSource) return;
    audioSource->pitch = Random::Global().Range(1 - audioPitch, 1 + audioPitch);
    audioSource->Play();
}

} // namespace gf

/*
 * Finds the audio source on a node to play, stop or query it, and fades a source's volume as a
 * task that advances once a frame. Both public fades end up in Fade and differ only in whether a
 * silent source is stopped.
 */
#include "core/audio/AudioUtilities.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

bool AudioUtilities::IsPlaying(const Node* node) {
    auto* source = node ? node->Get<AudioSource>() : nullptr;
    return source && source->IsPlaying();
}

void AudioUtilities::PlayAudio(Node* node, AudioClip clip) {
    auto* source = node ? node->Get<AudioSource>() : nullptr;
    if (!source) return;
    if (clip) source->clip = clip;
    if (source->clip) source->Play();
}

void AudioUtilities::StopAudio(Node* node) {
    if (auto* source = node ? node->Get<AudioSource>() : nullptr) source->Stop();
}

Task<> AudioUtilities::StartFade(Ref<AudioSource> audioSource, float duration, float targetVolume) {
    return Fade(audioSource, duration, targetVolume, true);
}

Task<> AudioUtilities::Fade(Ref<AudioSource> audioSource, float duration, float targetVolume, bool stopWhenSilent) {
    if (!audioSource) co_return;
    // Read once: blending from the current volume each frame would bend the straight ramp.
    const float start = audioSource->volume;
    float elapsed = 0;
    // The first change comes at once, without waiting a frame.
    while (elapsed < duration) {
        elapsed += Time::DeltaTime();
        // The cap lands a late last frame exactly on the target: with duration 1 and elapsed 1.02
        // the factor is 1. A duration of 0 never gets here, so nothing divides by zero.
        audioSource->volume = start + (targetVolume - start) * std::min(1.0f, elapsed / duration);
        co_await NextFrame();
        if (!audioSource) co_return; // the source went away mid-fade
    }
    if (stopWhenSilent && audioSource->volume <= 0) audioSource->Stop();
}

} // namespace gf

#pragma once
// Small helpers that play, stop and fade the audio source of an object. An object without one is left
// alone: the calls do nothing and IsPlaying answers false.

#include "engine/audio/AudioSource.h"

namespace gf {

class AudioUtilities {
public:
    static bool IsPlaying(const Node* node);
    /// A non-empty clip replaces the source's; then it plays when it has a clip.
    static void PlayAudio(Node* node, AudioClip clip = {});
    static void StopAudio(Node* node);
    /// Frame task: moves the volume linearly to `targetVolume` over `duration` seconds of game time,
    /// then stops the source when its volume ended at 0 or below.
    static Task<> StartFade(Ref<AudioSource> audioSource, float duration, float targetVolume);

    /// The fade both StartFade tasks share.
    static Task<> Fade(Ref<AudioSource> audioSource, float duration, float targetVolume, bool stopWhenSilent);
};

} // namespace gf

#pragma once
// A fade that leaves the source playing at the end, even when silent (track triggers ramp ambience).

#include "core/audio/AudioUtilities.h"

namespace gf {

class FadeAudioSource {
public:
    /// Frame task: moves the volume linearly to `targetVolume` over `duration` seconds of game time.
    static Task<> StartFade(Ref<AudioSource> audioSource, float duration, float targetVolume) {
        return AudioUtilities::Fade(audioSource, duration, targetVolume, false);
    }
};

} // namespace gf

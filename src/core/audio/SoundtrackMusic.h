#pragma once
// One piece of music in three parts: an intro played once, a loop repeated after it, and an end that
// closes the piece on a bar.

#include "engine/audio/AudioClip.h"

namespace gf {

struct SoundtrackMusic {
    AudioClip introClip;
    AudioClip loopClip;
    AudioClip endClip;
    /// Beats per minute of the loop; a bar of the soundtrack is 8 beats.
    float bpm = 120;
    FIELDS(introClip, loopClip, endClip, bpm)

    static constexpr int beatsPerBar = 8;
    /// Seconds in a bar.
    double BarSeconds() const { return 60.0 / double(bpm) * beatsPerBar; }
};

} // namespace gf

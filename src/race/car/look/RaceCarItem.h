#pragma once
// The behaviours on a car's effect objects (turbo flames, rotation trails, always-on extras, the explosion):
// they switch the particle systems, animators and sounds below them on and off.

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class RaceCarItem : public Behaviour {
public:
    /// Also drive the bool "On" of the animators below.
    bool needActiveAnimator = false;
    FIELDS(needActiveAnimator)

    /// Plays every particle system below (not its own), sets "On", and plays its sound when asked.
    virtual void Active(bool playAudio);
    /// Stops the particle systems below that play, clears "On".
    virtual void Stop();
    /// Plays the object's own audio source.
    virtual void PlayAudio();

protected:
    void SetAnimations(Node& parent, bool active);
};

/// A turbo flame: a looping roar that fades out when it stops, and a size that grows with the flips.
class RaceCarItemTurbo final : public RaceCarItem {
public:
    /// Seconds of the loop's fade at the end.
    float audioFadeOutDuration = 0.4f;
    Ref<AudioSource> loopAudioSource;
    /// Scale of the first child for 1, 2, ... flips; the last entry serves every count above.
    std::vector<float> flipsScale;
    FIELDS_EXTEND(RaceCarItem, audioFadeOutDuration, loopAudioSource, flipsScale)

    void Active(bool playAudio) override;
    void Stop() override;
    void SetFlips(int flips);

    /// The loop's volume when it started: the level it goes back to.
    float MaxVolume() const { return maxVolume; }
    bool IsFading() const { return stopAudio.Running(); }

protected:
    void Start() override;

private:
    void PlayLoopAudio();
    void StopLoopAudio();

    Ref<AudioSource> audioSource;
    float maxVolume = 1;
    TaskHandle stopAudio;
};

/// A destroyed car's blast, whose sound plays at a random pitch each time.
class RaceCarItemExplosion final : public RaceCarItem {
public:
    /// Pitch spread: the pitch is drawn from [1 - audioPitch, 1 + audioPitch].
    float audioPitch = 0.1f;
    FIELDS_EXTEND(RaceCarItem, audioPitch)

    void PlayAudio() override;

protected:
    void Start() override;

private:
    Ref<AudioSource> audioSource;
};

} // namespace gf

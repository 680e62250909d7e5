#pragma once
// Plays one clip at a time through a mixer group.
//
//   <AudioSource clip="sfx/turbo" group="Effects" volume="0.8"/>
//
// Field changes reach the sound once a frame (after the late updates) and at once on Play. Without an
// AudioSystem every call does nothing and IsPlaying() answers false.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class AudioSource final : public Behaviour {
public:
    AudioClip clip;
    AudioMixerGroup group;
    /// Linear, 0 to 1.
    float volume = 1;
    /// Playback speed; negative plays backwards, from the end when started.
    float pitch = 1;
    bool loop = false;
    /// Plays when the source becomes active.
    bool playOnAwake = false;
    FIELDS(clip, group, volume, pitch, loop, playOnAwake)

    /// Starts the clip now, from the start (from the end when the pitch is negative).
    void Play();
    /// Starts the clip at a time of the audio clock (AudioSystem::Clock), to the sample. It counts as
    /// playing from this call on.
    void PlayScheduled(double time);
    /// Stops at a time of the audio clock; a scheduled source that has not started yet never sounds.
    void SetScheduledEndTime(double time);
    void Stop();
    /// Playing, or scheduled to play.
    bool IsPlaying() const;

    /// The playback position in samples of the clip.
    int64_t TimeSamples() const;
    /// The position with the audio clock read at the same instant.
    int64_t TimeSamples(double& clock) const;
    void SetTimeSamples(int64_t samples);
    /// The playback position in seconds.
    double Time() const;

    /// Pushes field changes to the playing sound now.
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    void StartAt(int64_t sample);

    mutable AudioSystem* system = nullptr; // the system the voice belongs to
    mutable AudioSystem::VoiceId voice = 0;
    // What the voice was last given, and the group name it was found from: a race holds some hundred and fifty
    // sources, nearly all unchanged from frame to frame, and each pass to the mixer takes its lock.
    AudioSystem::VoiceSettings applied;
    std::string appliedGroupName;
    bool hasApplied = false;
    int64_t startPosition = -1; // set by SetTimeSamples before a start
};

} // namespace gf

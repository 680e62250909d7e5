#include "engine/audio/AudioSource.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(AudioSource);

AudioSystem* AudioSource::System() const {
    AudioSystem* now = AudioSystem::Current();
    if (!now) return nullptr;
    if (!system) {
        // Made before the sound started: join it now.
        system = now;
        voice = now->CreateVoice();
    }
    // A voice belongs to the system that made it.
    return now == system ? now : nullptr;
}

void AudioSource::Awake() {
    System();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
    Apply();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (system && system == AudioSystem::Current()) system->ReleaseVoice(voice);
    voice = 0;
}

void AudioSource::Apply() {
    auto* s = System();
    if (!s) return;
    // The mixer's groups are fixed for the system's life, so a name found once stays found.
    if (!hasApplied || group.name != appliedGroupName) {
        appliedGroupName = group.name;
        applied.group = s->FindGroup(group.name);
    } else if (applied.clip == clip && applied.volume == volume && applied.pitch == pitch && applied.loop == loop) {
        return;
    }
    applied.clip = clip;
    applied.volume = volume;
    applied.pitch = pitch;
    applied.loop = loop;
    hasApplied = true;
    s->Configure(voice, applied);
}

void AudioSource::StartAt(int64_t sample) {
    auto* s = System();
    if (!s || !clip) return;
    // A clip kept encoded starts decoding here, beside the game; the mixer waits for any sample not yet there.
    if (const AudioClipData* data = clip.Raw()) data->StartDecoding();
    Apply();
    double from = pitch < 0 ? double(clip.Samples() - 1) : 0.0;
    if (startPosition >= 0) from = double(std::min(startPosition, clip.Samples() - 1));
    startPosition = -1;
    s->Play(voice, sample, from);
}

void AudioSource::Play() {
    if (auto* s = System()) StartAt(s->SamplesMixed());
}

void AudioSource::PlayScheduled(double time) {
    if (auto* s = System()) StartAt(s->ToSample(time));
}

void AudioSource::SetScheduledEndTime(double time) {
    if (auto* s = System()) s->SetEnd(voice, s->ToSample(time));
}

void AudioSource::Stop() {
    if (auto* s = System()) s->Stop(voice);
}

bool AudioSource::IsPlaying() const {
    auto* s = System();
    return s && s->IsPlaying(voice);
}

int64_t AudioSource::TimeSamples() const {
    double clock = 0;
    return TimeSamples(clock);
}

int64_t AudioSource::TimeSamples(double& clock) const {
    auto* s = System();
    if (!s) return clock = 0, 0;
    return int64_t(s->Position(voice, &clock));
}

void AudioSource::SetTimeSamples(int64_t samples) {
    auto* s = System();
    if (!s) return;
    if (s->IsPlaying(voice))
        s->SetPosition(voice, double(samples));
    else
        startPosition = samples;
}

double AudioSource::Time() const {
    return clip ? double(TimeSamples()) / clip.Frequency() : 0;
}

} // namespace gf

#include "engine/audio/AudioSystem.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace gf {
namespace {

AudioSystem* current = nullptr;
constexpr int chunkFrames = 1024;

} // namespace

AudioSystem::AudioSystem(AudioOutput output, int rate, AudioMixer mixer)
    : output(output), rate(rate), mixer(std::move(mixer)) {
    current = this;
    voices.reserve(64);
    if (output != AudioOutput::Device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("no sound ({}): the game plays silently", SDL_GetError());
        this->output = AudioOutput::Frames;
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = outputChannels;
    want.samples = chunkFrames;
    want.callback = &AudioSystem::DeviceCallback;
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Info("no sound device ({}): the game plays silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        this->output = AudioOutput::Frames;
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}

AudioSystem::~AudioSystem() {
    if (device) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (auto* world = World::CurrentOrNull()) world->RemoveSubsystem(*this);
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

double AudioSystem::Clock() const {
    std::lock_guard guard(lock);
    return double(mixed) / rate;
}

int64_t AudioSystem::SamplesMixed() const {
    std::lock_guard guard(lock);
    return mixed;
}

int64_t AudioSystem::ToSample(double time) const {
    double sample = std::nearbyint(time * rate); // halves to even, as everywhere else
    // NaN, and times beyond any run, never come; no such value is cast to an integer.
    if (!(sample < 9e18)) return never;
    if (sample < 0) return 0; // passed already
    return int64_t(sample);
}

void AudioSystem::DeviceCallback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioSystem*>(self)->Render(reinterpret_cast<float*>(stream),
                                            bytes / int(sizeof(float) * outputChannels));
}

void AudioSystem::Render(float* out, int frames) {
    std::lock_guard guard(lock);
    MixLocked(out, frames);
}

void AudioSystem::SceneUnloading(Scene&) {
    forgetPending = true;
}

void AudioSystem::BeginFrame() {
    // The scene that replaced the unloaded one has taken the clips it names by now, and voices hold what they
    // play: the music only the old scene played is decoded afresh if it comes back.
    if (std::exchange(forgetPending, false)) AudioClips::ForgetUnused();
    if (output != AudioOutput::Frames) return;
    // Follows the unscaled clock as a whole rather than adding frame lengths, so no rounding drift builds up.
    double now = Time::UnscaledTime();
    if (!framesStarted) {
        framesStarted = true;
        framesOrigin = now - Time::UnscaledDeltaTime(); // this frame counts too
    }
    int64_t target = std::llround((now - framesOrigin) * rate);
    std::lock_guard guard(lock);
    while (framesMixed < target) {
        int n = int(std::min<int64_t>(chunkFrames, target - framesMixed));
        scratch.resize(size_t(chunkFrames) * outputChannels);
        MixLocked(scratch.data(), n);
        if (capture) captured.insert(captured.end(), scratch.begin(), scratch.begin() + n * outputChannels);
        framesMixed += n;
    }
}

void AudioSystem::SetCapture(bool keep) {
    capture = keep;
}

void AudioSystem::MixLocked(float* out, int frames) {
    std::fill(out, out + size_t(frames) * outputChannels, 0.0f);
    groupGains.resize(mixer.Groups().size());
    for (size_t g = 0; g < groupGains.size(); ++g) groupGains[g] = mixer.Gain(int(g));
    const int64_t blockEnd = mixed + frames;
    for (Voice& v : voices) {
        if (!v.used || v.state == Voice::Stopped) continue;
        if (paused) {
            // Hold the voice and move its pending times with the pause.
            if (v.state == Voice::Scheduled) v.start += frames;
            if (v.end != never) v.end += frames;
            continue;
        }
        // [begin, stop): the samples of this block the voice sounds; a stop that comes before the start
        // means it never sounds, and it counts as playing until the stop time arrives.
        int64_t begin = v.state == Voice::Scheduled ? std::max(v.start, mixed) : mixed;
        int64_t stop = std::min(v.end, blockEnd);
        if (v.end <= begin) {
            if (v.end <= blockEnd) v.state = Voice::Stopped;
            continue;
        }
        if (begin >= blockEnd) continue;
        v.state = Voice::Playing;
        int g = v.settings.group;
        float gain = v.settings.volume * (g >= 0 && g < int(groupGains.size()) ? groupGains[size_t(g)] : 1.0f);
        if (!std::isfinite(gain)) gain = 0; // a broken volume is silence, not noise through the whole mix
        MixVoice(v, out, int(begin - mixed), int(stop - mixed), gain);
        if (v.end <= blockEnd) v.state = Voice::Stopped, v.position = 0;
    }
    mixed = blockEnd;
}

void AudioSystem::MixVoice(Voice& v, float* out, int from, int to, float gain) {
    const AudioClipData* clip = v.settings.clip.Raw();
    if (!clip || clip->samples == 0) {
        v.state = Voice::Stopped;
        return;
    }
    const int64_t length = clip->samples;
    const int channels = clip->channels;
    const double step = double(v.settings.pitch) * clip->frequency / rate;
    // A pitch that is no number holds the voice silent where it is until the pitch is one again.
    if (!std::isfinite(step)) return;
    const bool loop = v.settings.loop;
    double pos = v.position;
    if (clip->Ready() < length) {
        // A long clip still being decoded: wait for the samples this block reads (played forwards from where it
        // is, that is the next few; any other way, all of them).
        double last = pos + step * double(to - from);
        bool ahead = step >= 0 && pos >= 0 && last + 2 < double(length);
        clip->WaitFor(ahead ? int64_t(last) + 2 : length);
    }
    // Decoded clips hold 16-bit samples, clips made in memory floats: the loop is the same over either.
    // Every sample takes the same steps in the same order whichever way through the loop it goes, so the
    // output does not depend on where a block's runs begin.
    auto mix = [&]<int fixedChannels>(const auto* data, float unit) {
        const int stride = fixedChannels ? fixedChannels : channels;
        const float scaled = gain * unit;
        // Below this the sample after the one read is always the next in the clip, and no wrap is due.
        const double inside = double(length - 1);
        int i = from;
        while (i < to) {
            if (scaled == 0) {
                // Silent: the position moves on as it would, with nothing added (a zero is no change).
                for (; i < to && pos >= 0 && pos < inside; ++i) pos += step;
            } else {
                for (; i < to && pos >= 0 && pos < inside; ++i) {
                    int64_t a = int64_t(pos);
                    float frac = float(pos - double(a));
                    const auto* sa = data + a * stride;
                    const auto* sb = sa + stride;
                    float left = float(sa[0]) + frac * (float(sb[0]) - float(sa[0]));
                    float right = (fixedChannels ? fixedChannels > 1 : channels > 1)
                                      ? float(sa[1]) + frac * (float(sb[1]) - float(sa[1]))
                                      : left;
                    out[i * 2] += left * scaled;
                    out[i * 2 + 1] += right * scaled;
                    pos += step;
                }
            }
            if (i >= to) break;
            // The last sample of the clip, or a position outside it: the general rule.
            if (pos < 0 || pos >= double(length)) {
                if (!loop) {
                    v.state = Voice::Stopped;
                    break;
                }
                pos = std::fmod(pos, double(length));
                if (pos < 0) pos += double(length);
            }
            int64_t a = int64_t(pos);
            double frac = pos - double(a);
            int64_t b = a + 1 < length ? a + 1 : (loop ? 0 : a);
            const auto* sa = data + a * stride;
            const auto* sb = data + b * stride;
            float left = float(sa[0]) + float(frac) * (float(sb[0]) - float(sa[0]));
            float right = channels > 1 ? float(sa[1]) + float(frac) * (float(sb[1]) - float(sa[1])) : left;
            out[i * 2] += left * scaled;
            out[i * 2 + 1] += right * scaled;
            pos += step;
            ++i;
        }
    };
    auto mixAny = [&](const auto* data, float unit) {
        if (channels == 1)
            mix.template operator()<1>(data, unit);
        else if (channels == 2)
            mix.template operator()<2>(data, unit);
        else
            mix.template operator()<0>(data, unit);
    };
    if (clip->made.empty())
        mixAny(clip->data.data(), 1.0f / 32768.0f);
    else
        mixAny(clip->made.data(), 1.0f);
    if (pos < 0 || pos >= double(length)) {
        // Report a looping voice's position inside the clip, and end a finished one now.
        if (!loop)
            v.state = Voice::Stopped;
        else if (pos = std::fmod(pos, double(length)); pos < 0)
            pos += double(length);
    }
    v.position = pos;
    if (v.state == Voice::Stopped) v.position = 0;
}

// --- Mixer ---

bool AudioSystem::SetFloat(std::string_view parameter, float db) {
    std::lock_guard guard(lock);
    return mixer.SetFloat(parameter, db);
}

bool AudioSystem::GetFloat(std::string_view parameter, float& db) const {
    std::lock_guard guard(lock);
    return mixer.GetFloat(parameter, db);
}

int AudioSystem::FindGroup(std::string_view name) const {
    std::lock_guard guard(lock);
    return mixer.FindGroup(name);
}

AudioMixer AudioSystem::MixerCopy() const {
    std::lock_guard guard(lock);
    return mixer;
}

void AudioSystem::SetPaused(bool pause) {
    std::lock_guard guard(lock);
    paused = pause;
}

bool AudioSystem::Paused() const {
    std::lock_guard guard(lock);
    return paused;
}

// --- Voices ---

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    if (id == 0 || id > voices.size() || !voices[id - 1].used) return nullptr;
    return &voices[id - 1];
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    if (id == 0 || id > voices.size() || !voices[id - 1].used) return nullptr;
    return &voices[id - 1];
}

AudioSystem::VoiceId AudioSystem::CreateVoice() {
    std::lock_guard guard(lock);
    for (size_t i = 0; i < voices.size(); ++i)
        if (!voices[i].used) {
            voices[i] = Voice{};
            voices[i].used = true;
            return VoiceId(i + 1);
        }
    voices.emplace_back().used = true;
    return VoiceId(voices.size());
}

void AudioSystem::ReleaseVoice(VoiceId id) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(id)) *v = Voice{};
}

void AudioSystem::Configure(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard guard(lock);
    Voice* v = Find(id);
    if (!v) return;
    if (!(settings.clip == v->settings.clip)) {
        v->state = Voice::Stopped;
        v->position = 0;
    }
    v->settings = settings;
}

void AudioSystem::Play(VoiceId id, int64_t startSample, double position) {
    std::lock_guard guard(lock);
    Voice* v = Find(id);
    if (!v) return;
    v->state = Voice::Scheduled;
    v->start = startSample;
    v->end = never;
    v->position = std::isfinite(position) ? position : 0;
}

void AudioSystem::SetEnd(VoiceId id, int64_t endSample) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(id)) v->end = endSample;
}

void AudioSystem::Stop(VoiceId id) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(id)) {
        v->state = Voice::Stopped;
        v->position = 0;
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(id);
    return v && v->state != Voice::Stopped;
}

double AudioSystem::Position(VoiceId id, double* clock) const {
    std::lock_guard guard(lock);
    if (clock) *clock = double(mixed) / rate;
    const Voice* v = Find(id);
    return v && v->state != Voice::Stopped ? v->position : 0;
}

void AudioSystem::SetPosition(VoiceId id, double position) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(id); v && std::isfinite(position)) v->position = position;
}

} // namespace gf

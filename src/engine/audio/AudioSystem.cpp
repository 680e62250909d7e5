#include "engine/audio/AudioSystem.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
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

namespace {

// Clip positions are fixed point, 32 bits of fraction: every step adds the same integer, so a voice is where
// it is whatever blocks it was mixed in, and a run's reads need no rounding or range checks.
constexpr int fracBits = 32;
constexpr int64_t fixedOne = int64_t(1) << fracBits;
// Far beyond any clip (six hours at 44.1 kHz), and sums of two such stay inside 64 bits.
constexpr double fixedLimit = double(int64_t(1) << 30);

int64_t ToFixed(double samples) {
    return int64_t(std::clamp(samples, -fixedLimit, fixedLimit) * double(fixedOne));
}

float FracOf(int64_t pos) {
    // The top 24 bits of the fraction are all a float holds.
    return float(int32_t(uint32_t(pos) >> 8)) * (1.0f / 16777216.0f);
}

#if defined(__SSE2__)
/// Four frames of 16-bit sound at a time: each reads its two neighbours with one load, and blends and adds in
/// the same float steps as one frame alone, so where a run begins changes no output sample.
template <int fixedChannels>
int MixFours(const int16_t* data, float* out, int n, int64_t& pos, int64_t step, float scaled) {
    const __m128 gain = _mm_set1_ps(scaled), unit = _mm_set1_ps(1.0f / 16777216.0f);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        int64_t p0 = pos, p1 = p0 + step, p2 = p1 + step, p3 = p2 + step;
        pos = p3 + step;
        __m128 frac = _mm_mul_ps(_mm_cvtepi32_ps(_mm_set_epi32(int32_t(uint32_t(p3) >> 8), int32_t(uint32_t(p2) >> 8),
                                                               int32_t(uint32_t(p1) >> 8), int32_t(uint32_t(p0) >> 8))),
                                 unit);
        auto widen = [](__m128i v, bool high) { // 16-bit lanes to floats, sign kept
            return _mm_cvtepi32_ps(_mm_srai_epi32(high ? _mm_unpackhi_epi16(v, v) : _mm_unpacklo_epi16(v, v), 16));
        };
        if constexpr (fixedChannels == 2) {
            // [left a, right a, left b, right b] for each frame, a the sample read and b the next.
            auto at = [&](int64_t p) {
                return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + (p >> 32) * 2));
            };
            __m128i v01 = _mm_unpacklo_epi64(at(p0), at(p1)), v23 = _mm_unpacklo_epi64(at(p2), at(p3));
            __m128 f0 = widen(v01, false), f1 = widen(v01, true), f2 = widen(v23, false), f3 = widen(v23, true);
            __m128 a01 = _mm_movelh_ps(f0, f1), b01 = _mm_movehl_ps(f1, f0);
            __m128 a23 = _mm_movelh_ps(f2, f3), b23 = _mm_movehl_ps(f3, f2);
            __m128 t01 = _mm_unpacklo_ps(frac, frac), t23 = _mm_unpackhi_ps(frac, frac);
            __m128 o01 = _mm_loadu_ps(out + k * 2), o23 = _mm_loadu_ps(out + k * 2 + 4);
            o01 = _mm_add_ps(o01, _mm_mul_ps(_mm_add_ps(a01, _mm_mul_ps(t01, _mm_sub_ps(b01, a01))), gain));
            o23 = _mm_add_ps(o23, _mm_mul_ps(_mm_add_ps(a23, _mm_mul_ps(t23, _mm_sub_ps(b23, a23))), gain));
            _mm_storeu_ps(out + k * 2, o01);
            _mm_storeu_ps(out + k * 2 + 4, o23);
        } else {
            // [a, b] for each frame.
            auto at = [&](int64_t p) {
                int32_t pair;
                std::memcpy(&pair, data + (p >> 32), sizeof pair);
                return pair;
            };
            __m128i v = _mm_set_epi32(at(p3), at(p2), at(p1), at(p0));
            __m128 lo = widen(v, false), hi = widen(v, true);
            __m128 a = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)),
                   b = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
            __m128 mono = _mm_mul_ps(_mm_add_ps(a, _mm_mul_ps(frac, _mm_sub_ps(b, a))), gain);
            _mm_storeu_ps(out + k * 2, _mm_add_ps(_mm_loadu_ps(out + k * 2), _mm_unpacklo_ps(mono, mono)));
            _mm_storeu_ps(out + k * 2 + 4, _mm_add_ps(_mm_loadu_ps(out + k * 2 + 4), _mm_unpackhi_ps(mono, mono)));
        }
    }
    return k;
}
#endif

/// Adds `n` frames read from `pos` on by `step`, none of which reads past the clip's last sample.
template <int fixedChannels, typename Sample>
void MixRun(const Sample* data, int stride, float* out, int n, int64_t pos, int64_t step, float scaled) {
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Sample, int16_t> && (fixedChannels == 1 || fixedChannels == 2)) {
        int done = MixFours<fixedChannels>(data, out, n, pos, step, scaled);
        out += done * 2;
        n -= done;
    }
#endif
    for (int k = 0; k < n; ++k, pos += step) {
        const Sample* sa = data + (pos >> fracBits) * stride;
        const Sample* sb = sa + stride;
        float frac = FracOf(pos);
        float left = float(sa[0]) + frac * (float(sb[0]) - float(sa[0]));
        float right = fixedChannels == 1 ? left : float(sa[1]) + frac * (float(sb[1]) - float(sa[1]));
        out[k * 2] += left * scaled;
        out[k * 2 + 1] += right * scaled;
    }
}

} // namespace

void AudioSystem::MixVoice(Voice& v, float* out, int from, int to, float gain) {
    const AudioClipData* clip = v.settings.clip.Raw();
    if (!clip || clip->samples == 0) {
        v.state = Voice::Stopped;
        return;
    }
    // A clip longer than the fixed-point range plays its first six hours.
    const int64_t length = std::min<int64_t>(clip->samples, int64_t(fixedLimit));
    const int channels = clip->channels;
    const double stepSamples = double(v.settings.pitch) * clip->frequency / rate;
    // A pitch that is no number holds the voice silent where it is until the pitch is one again.
    if (!std::isfinite(stepSamples)) return;
    // Faster than a whole clip a sample is noise anyway; the bound keeps the sums inside 64 bits.
    const int64_t step = ToFixed(std::clamp(stepSamples, -double(length), double(length)));
    const bool loop = v.settings.loop;
    const int64_t end = length * fixedOne;
    int64_t pos = v.position;
    if (clip->Ready() < clip->samples) {
        // A long clip still being decoded: wait for the samples this block reads (played forwards from where it
        // is, that is the next few; any other way, all of them).
        int64_t last = (pos >> fracBits) + ((step >> fracBits) + 1) * int64_t(to - from);
        bool ahead = step >= 0 && pos >= 0 && last + 2 < length;
        clip->WaitFor(ahead ? last + 2 : clip->samples);
    }
    // Decoded clips hold 16-bit samples, clips made in memory floats: the loop is the same over either.
    auto mix = [&]<int fixedChannels>(const auto* data, float unit) {
        const int stride = fixedChannels ? fixedChannels : channels;
        const float scaled = gain * unit;
        // Below this the sample after the one read is always the next in the clip, and no wrap is due.
        const int64_t inside = (length - 1) * fixedOne;
        int i = from;
        while (i < to) {
            if (pos >= 0 && pos < inside) {
                // A run between seams: how many steps stay inside, all mixed by one tight loop.
                int64_t n = to - i;
                if (step > 0)
                    n = std::min(n, (inside - pos + step - 1) / step);
                else if (step < 0)
                    n = std::min(n, pos / -step + 1);
                if (scaled != 0) MixRun<fixedChannels>(data, stride, out + i * 2, int(n), pos, step, scaled);
                pos += n * step;
                i += int(n);
                if (i >= to) break;
                continue;
            }
            // The last sample of the clip, or a position outside it: the general rule.
            if (pos < 0 || pos >= end) {
                if (!loop) {
                    v.state = Voice::Stopped;
                    break;
                }
                pos %= end;
                if (pos < 0) pos += end;
            }
            int64_t a = pos >> fracBits;
            int64_t b = a + 1 < length ? a + 1 : (loop ? 0 : a);
            const auto* sa = data + a * stride;
            const auto* sb = data + b * stride;
            float frac = FracOf(pos);
            float left = float(sa[0]) + frac * (float(sb[0]) - float(sa[0]));
            float right = channels > 1 ? float(sa[1]) + frac * (float(sb[1]) - float(sa[1])) : left;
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
    if (pos < 0 || pos >= end) {
        // Report a looping voice's position inside the clip, and end a finished one now.
        if (!loop)
            v.state = Voice::Stopped;
        else if (pos %= end; pos < 0)
            pos += end;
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
    v->position = std::isfinite(position) ? ToFixed(position) : 0;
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
    return v && v->state != Voice::Stopped ? double(v->position) / double(fixedOne) : 0;
}

void AudioSystem::SetPosition(VoiceId id, double position) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(id); v && std::isfinite(position)) v->position = ToFixed(position);
}

} // namespace gf

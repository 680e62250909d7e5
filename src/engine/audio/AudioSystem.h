#pragma once
// The sound service: a small mixer on the SDL audio device, or on no device at all.
//
// Its clock is the number of samples mixed divided by the output rate, in double precision: music and
// anything that must line up is scheduled in absolute clock times, to the sample, independent of the
// frame rate. Without a sound device the game plays silently and the clock follows the frames; tests
// use the same path, or render a given number of samples themselves.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace gf {

enum class AudioOutput {
    Device, // the SDL audio device; falls back to Frames when there is none
    Frames, // no device: each frame mixes its unscaled length, optionally kept for inspection
    Manual, // no device: only Render() mixes
};

class AudioSystem final : public Subsystem {
public:
    static constexpr int defaultRate = 44100;
    static constexpr int outputChannels = 2;
    static constexpr int64_t never = std::numeric_limits<int64_t>::max();

    /// The mixer is the authored layout of groups and parameters; the standard one by default.
    explicit AudioSystem(AudioOutput output = AudioOutput::Device, int rate = defaultRate,
                         AudioMixer mixer = AudioMixer::Standard());
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;

    /// The running audio system; null when absent.
    static AudioSystem* Current();

    bool HasDevice() const { return device != 0; }
    AudioOutput Output() const { return output; }
    int Rate() const { return rate; }
    /// Seconds of sound mixed since the start.
    double Clock() const;
    int64_t SamplesMixed() const;
    /// The clock time as an output sample, rounded to the nearest.
    int64_t ToSample(double time) const;

    /// Mixes `frames` stereo frames into `out` (interleaved, overwritten) and advances the clock.
    void Render(float* out, int frames);

    /// Keeps what each frame mixes (Frames output) so a test can read it.
    void SetCapture(bool keep);
    const std::vector<float>& Captured() const { return captured; }
    void ClearCaptured() { captured.clear(); }

    // --- Mixer ---
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    /// -1 when the mixer has no such group.
    int FindGroup(std::string_view name) const;
    AudioMixer MixerCopy() const;

    /// Global pause: every voice holds where it is and pending start and stop times move with the pause,
    /// so scheduled music still lines up after it. The clock keeps running.
    void SetPaused(bool paused);
    bool Paused() const;

    // --- Voices (used by AudioSource) ---
    using VoiceId = uint32_t;
    struct VoiceSettings {
        AudioClip clip;
        int group = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };
    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId id);
    /// Changes clip, group, volume, pitch and loop; a new clip stops the voice.
    void Configure(VoiceId id, const VoiceSettings& settings);
    /// Starts at an output sample (at once when it has passed) from a clip position in samples.
    void Play(VoiceId id, int64_t startSample, double position);
    /// Stops at an output sample: the first one it does not play.
    void SetEnd(VoiceId id, int64_t endSample);
    void Stop(VoiceId id);
    /// Playing, or waiting for a scheduled start.
    bool IsPlaying(VoiceId id) const;
    /// The clip position in samples, with the clock at the same instant.
    double Position(VoiceId id, double* clock = nullptr) const;
    void SetPosition(VoiceId id, double position);

    void BeginFrame() override;
    void SceneUnloading(Scene& scene) override;

private:
    struct Voice {
        bool used = false;
        enum { Stopped, Scheduled, Playing } state = Stopped;
        VoiceSettings settings;
        int64_t start = 0;
        int64_t end = never;
        int64_t position = 0; // in the clip, in samples with 32 bits of fraction
    };
    static void DeviceCallback(void* self, uint8_t* stream, int bytes);
    void MixLocked(float* out, int frames);
    void MixVoice(Voice& v, float* out, int from, int to, float gain);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    AudioOutput output;
    int rate;
    uint32_t device = 0;
    mutable std::mutex lock;
    int64_t mixed = 0;
    bool paused = false;
    AudioMixer mixer;
    std::vector<Voice> voices;
    std::vector<float> groupGains;

    // Frames output
    bool capture = false;
    std::vector<float> captured;
    std::vector<float> scratch;
    bool framesStarted = false;
    /// A scene unloaded: once the next has been built, what only the last one played is let go.
    bool forgetPending = false;
    double framesOrigin = 0; // unscaled time at which frame-driven mixing began
    int64_t framesMixed = 0;
};

} // namespace gf

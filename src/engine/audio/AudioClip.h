#pragma once
// A decoded sound in memory, shared by every source that plays it. Content names clips by their index
// name ("sfx/turbo"); the index maps names to baked files, so no outside text ever becomes a path.

#include "engine/content/ContentReader.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace gf {

struct AudioClipData {
    AudioClipData() = default;
    AudioClipData(const AudioClipData&) = delete;
    ~AudioClipData();

    std::string name;
    int frequency = 0; // samples per second
    int channels = 0;
    int64_t samples = 0; // per channel
    /// Interleaved 16-bit samples, samples * channels of them: what the baked clips hold, at half the memory of
    /// floats. A long clip (music) keeps only its encoded bytes until it is first played: a race names every piece
    /// it might play and plays one. It is then decoded on a thread of its own, front to back, into this list sized
    /// once; `Ready` says how far.
    mutable std::vector<int16_t> data;
    /// A clip made in memory (generated sounds, tests) keeps its samples as they were given, here, instead.
    std::vector<float> made;
    /// Interleaved sample `i`, -1..1 for a decoded clip.
    float Sample(std::size_t i) const { return made.empty() ? float(data[i]) * (1.0f / 32768.0f) : made[i]; }

    /// Decodes a clip that was kept encoded and waits for all of it; at once when it was decoded already.
    /// Safe from any thread.
    void Decode() const;
    /// Starts decoding a clip that was kept encoded, without waiting. Safe from any thread.
    void StartDecoding() const;
    /// Waits until the first `frames` samples per channel can be read (all of them once decoding has ended).
    void WaitFor(int64_t frames) const;
    /// Samples per channel that can be read now.
    int64_t Ready() const { return ready.load(std::memory_order_acquire); }
    bool Decoded() const { return Ready() >= samples; }
    /// Kept encoded when read, to be decoded when first played.
    bool decodedLate = false;

private:
    friend class AudioClip;
    void DecodeRest() const;
    mutable std::vector<uint8_t> encoded;
    mutable std::once_flag decoding;
    mutable std::atomic<int64_t> ready{0};
    mutable bool writing = false; // a thread is writing the samples; guarded by progressLock
    mutable std::mutex progressLock;
    mutable std::condition_variable progress;
};

/// A handle to a clip; empty when none. Copies share the decoded samples.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const AudioClipData> data) : clip(std::move(data)) {}

    /// A clip from interleaved samples (generated sounds and tests).
    static AudioClip FromSamples(std::string name, int frequency, int channels, std::vector<float> interleaved);
    /// Decodes Ogg Vorbis or WAV (PCM 8/16/24/32 bit or float). Empty with `error` set when it cannot. An Ogg
    /// Vorbis clip longer than `decodeLongerThan` seconds is only measured now, and decoded when first played
    /// or its samples are read (see AudioClipData::Decode).
    static AudioClip Decode(std::string name, std::span<const uint8_t> bytes, std::string* error = nullptr,
                            double decodeLongerThan = -1);

    explicit operator bool() const { return clip != nullptr; }
    bool operator==(const AudioClip& o) const { return clip == o.clip; }

    const std::string& Name() const;
    int Frequency() const { return clip ? clip->frequency : 0; }
    int Channels() const { return clip ? clip->channels : 0; }
    /// Length in samples per channel.
    int64_t Samples() const { return clip ? clip->samples : 0; }
    /// Length in seconds.
    double Length() const { return clip ? double(clip->samples) / clip->frequency : 0; }
    /// False while a long clip waits, encoded, to be played.
    bool IsDecoded() const { return !clip || clip->Decoded(); }
    /// The samples, decoded first if they were kept encoded.
    const AudioClipData* Data() const {
        if (clip) clip->Decode();
        return clip.get();
    }
    /// The clip as it stands, without waiting for its samples (see AudioClipData::WaitFor).
    const AudioClipData* Raw() const { return clip.get(); }
    /// How many handles share the clip, this one included.
    long Holders() const { return clip.use_count(); }

private:
    std::shared_ptr<const AudioClipData> clip;
};

/// The index of baked clips: name -> file below the audio folder, read from the folder's index.txt.
class AudioClips {
public:
    /// The folder holding index.txt; by default "baked/audio" beside the program.
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    /// Whether the index names this clip.
    static bool Has(std::string_view name);
    /// The clip, read on first use and kept; empty (and an error logged) when unknown or unreadable. Clips of
    /// more than a few seconds stay encoded until first played.
    static AudioClip Find(std::string_view name);
    /// Adds a clip made in memory under a name (generated sounds, tests).
    static void Add(AudioClip clip);
    /// Forgets the long clips (music, voice lines) read from the index that nothing holds any more, with the
    /// samples they were decoded to: a piece the last scene played is read again when a scene names it. Short
    /// effects stay decoded.
    static void ForgetUnused();
    static std::vector<std::string> Names();

private:
    struct Index;
    static Index& Get();
};

template <>
struct FieldTraits<AudioClip> {
    static bool Parse(std::string_view text, AudioClip& out, const FieldParse& p) {
        if (text.empty() || text == "none") {
            out = {};
            return true;
        }
        if (!AudioClips::Has(text)) {
            p.Error("no audio clip '" + std::string(text) + "' in the audio index");
            return true;
        }
        out = AudioClips::Find(text);
        return true;
    }
};

} // namespace gf

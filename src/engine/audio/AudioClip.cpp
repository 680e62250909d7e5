#include "engine/audio/AudioClip.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace gf {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

int16_t ToSample(float v) {
    return int16_t(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

bool DecodeWav(std::span<const uint8_t> b, AudioClipData& out, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int format = 0, bits = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = ReadU32(b.data() + at + 4);
        const uint8_t* body = b.data() + at + 8;
        size_t available = b.size() - (at + 8);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            format = ReadU16(body);
            out.channels = ReadU16(body + 2);
            out.frequency = int(ReadU32(body + 4));
            bits = ReadU16(body + 14);
            if (format == 0xFFFE && size >= 26) format = ReadU16(body + 24); // extensible: the sub-format
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            pcm = body;
            pcmBytes = std::min<size_t>(size, available); // a truncated file keeps what it has
        }
        at += 8 + size + (size & 1);
    }
    if (!pcm || out.channels <= 0 || out.frequency <= 0) {
        error = "a WAVE file without format or data";
        return false;
    }
    bool isFloat = format == 3 && bits == 32;
    if (!isFloat && !(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32))) {
        error = "unsupported WAVE encoding " + std::to_string(format) + "/" + std::to_string(bits) + " bits";
        return false;
    }
    int width = bits / 8;
    size_t count = pcmBytes / width / out.channels * out.channels;
    out.data.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pcm + i * width;
        float v = 0;
        if (isFloat) {
            std::memcpy(&v, s, 4);
        } else if (bits == 8) {
            v = (int(s[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = int16_t(ReadU16(s)) / 32768.0f;
        } else if (bits == 24) {
            int32_t x = int32_t(uint32_t(s[0]) << 8 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 24) >> 8;
            v = float(x) / 8388608.0f;
        } else {
            v = float(double(int32_t(ReadU32(s))) / 2147483648.0);
        }
        out.data[i] = bits == 16 ? int16_t(ReadU16(s)) : ToSample(v);
    }
    out.samples = int64_t(count / out.channels);
    return true;
}

/// Reads the stream's format and length, and its samples unless it lasts longer than `decodeLongerThan` seconds
/// (never when that is negative): `decoded` says which. One opening serves both, as it is the costly part.
bool DecodeVorbis(std::span<const uint8_t> b, AudioClipData& out, std::string& error, double decodeLongerThan,
                  bool& decoded) {
    decoded = false;
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), int(b.size()), &code, nullptr);
    if (!v) {
        error = "unreadable Ogg Vorbis (code " + std::to_string(code) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.frequency = int(info.sample_rate);
    unsigned total = stb_vorbis_stream_length_in_samples(v);
    if (decodeLongerThan >= 0 && out.frequency > 0 && double(total) / out.frequency > decodeLongerThan) {
        stb_vorbis_close(v);
        out.samples = int64_t(total);
        return out.channels > 0;
    }
    decoded = true;
    out.data.reserve(size_t(total) * out.channels);
    short block[4096];
    int perCall = int(std::size(block)) / out.channels;
    for (;;) {
        int got = stb_vorbis_get_samples_short_interleaved(v, out.channels, block, perCall * out.channels);
        if (got <= 0) break;
        out.data.insert(out.data.end(), block, block + got * out.channels);
    }
    stb_vorbis_close(v);
    out.samples = int64_t(out.data.size() / out.channels);
    return true;
}

} // namespace

AudioClip AudioClip::FromSamples(std::string name, int frequency, int channels, std::vector<float> interleaved) {
    auto d = std::make_shared<AudioClipData>();
    d->name = std::move(name);
    d->frequency = frequency;
    d->channels = channels;
    d->samples = channels > 0 ? int64_t(interleaved.size() / channels) : 0;
    d->made = std::move(interleaved);
    d->ready = d->samples;
    return AudioClip(std::move(d));
}

AudioClipData::~AudioClipData() {
    // The decoding thread touches the clip until it says it is done, with the lock held.
    std::unique_lock guard(progressLock);
    progress.wait(guard, [&] { return !writing; });
}

void AudioClipData::StartDecoding() const {
    std::call_once(decoding, [this] {
        if (Ready() >= samples) return;
        // Sized once, here, so the mixer may read the front while the back is still being written.
        data.assign(std::size_t(samples) * std::size_t(channels), 0);
        // Opening and decoding a whole piece takes many frames' time: it runs beside the game, and whoever
        // reads a sample not yet there waits for it.
        // A thread of its own for each clip, so that a voice line never waits behind a whole piece of music.
        {
            std::lock_guard guard(progressLock);
            writing = true;
        }
        std::thread([this] { DecodeRest(); }).detach();
    });
}

void AudioClipData::DecodeRest() const {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(encoded.data(), int(encoded.size()), &code, nullptr);
    if (!v) Log::Error("the audio clip '{}' cannot be decoded: unreadable Ogg Vorbis (code {})", name, code);
    // The length measured before stands: a voice may already be placed by it.
    int64_t at = 0;
    constexpr int64_t block = 4096;
    while (v && at < samples) {
        short* to = data.data() + std::size_t(at) * std::size_t(channels);
        int want = int(std::min(block, samples - at));
        int got = stb_vorbis_get_samples_short_interleaved(v, channels, to, want * channels);
        if (got <= 0) break;
        at += got;
        {
            std::lock_guard guard(progressLock);
            ready.store(at, std::memory_order_release);
        }
        progress.notify_all();
    }
    if (v) stb_vorbis_close(v);
    std::vector<uint8_t>().swap(encoded);
    // What the stream lacked stays silent. The last touch of the clip is under its lock: once it is let go, the
    // clip may be destroyed.
    std::lock_guard guard(progressLock);
    ready.store(samples, std::memory_order_release);
    writing = false;
    progress.notify_all();
}

void AudioClipData::WaitFor(int64_t frames) const {
    frames = std::min(frames, samples);
    if (Ready() >= frames) return;
    StartDecoding();
    std::unique_lock guard(progressLock);
    progress.wait(guard, [&] { return Ready() >= frames; });
}

void AudioClipData::Decode() const {
    WaitFor(samples);
}

AudioClip AudioClip::Decode(std::string name, std::span<const uint8_t> bytes, std::string* error,
                            double decodeLongerThan) {
    auto d = std::make_shared<AudioClipData>();
    d->name = std::move(name);
    std::string why;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        bool decoded = false;
        ok = DecodeVorbis(bytes, *d, why, decodeLongerThan, decoded);
        if (ok && !decoded) {
            d->encoded.assign(bytes.begin(), bytes.end());
            d->decodedLate = true;
        }
    } else {
        ok = DecodeWav(bytes, *d, why);
    }
    if (ok && d->samples == 0) ok = false, why = "no samples";
    if (ok && d->encoded.empty()) d->ready = d->samples;
    if (!ok) {
        if (error) *error = why;
        return {};
    }
    return AudioClip(std::move(d));
}

const std::string& AudioClip::Name() const {
    static const std::string none;
    return clip ? clip->name : none;
}

// --- The index ---

struct AudioClips::Index {
    std::mutex lock;
    std::string folder;
    bool read = false;
    std::map<std::string, std::string, std::less<>> files; // name -> file relative to the folder
    std::map<std::string, AudioClip, std::less<>> loaded;

    void ReadIndex() {
        if (read) return;
        read = true;
        if (folder.empty()) {
            char* base = SDL_GetBasePath();
            folder = std::string(base ? base : "./") + "baked/audio";
            SDL_free(base);
        }
        std::ifstream in(folder + "/index.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name, file;
            if (!(fields >> name >> file) || name[0] == '#') continue;
            // The index is written by the build; still, it never reaches outside its folder.
            if (file.find("..") != std::string::npos || file[0] == '/') {
                Log::Error("audio index: the entry '{}' leaves the audio folder", name);
                continue;
            }
            files[name] = file;
        }
    }
};

AudioClips::Index& AudioClips::Get() {
    static Index index;
    return index;
}

void AudioClips::SetFolder(std::string folder) {
    auto& i = Get();
    std::lock_guard guard(i.lock);
    i.folder = std::move(folder);
    i.read = false;
    i.files.clear();
    i.loaded.clear();
}

const std::string& AudioClips::Folder() {
    auto& i = Get();
    std::lock_guard guard(i.lock);
    i.ReadIndex();
    return i.folder;
}

bool AudioClips::Has(std::string_view name) {
    auto& i = Get();
    std::lock_guard guard(i.lock);
    i.ReadIndex();
    return i.files.find(name) != i.files.end() || i.loaded.find(name) != i.loaded.end();
}

AudioClip AudioClips::Find(std::string_view name) {
    auto& i = Get();
    std::lock_guard guard(i.lock);
    i.ReadIndex();
    if (auto found = i.loaded.find(name); found != i.loaded.end()) return found->second;
    auto file = i.files.find(name);
    if (file == i.files.end()) {
        Log::Error("no audio clip '{}' in the audio index ({} entries)", name, i.files.size());
        return {};
    }
    std::string path = i.folder + "/" + file->second;
    std::ifstream in(path, std::ios::binary);
    const bool opened = bool(in);
    // Read whole, at once: a character at a time through a stream iterator was a good part of a race's load.
    std::vector<uint8_t> bytes;
    if (opened && in.seekg(0, std::ios::end)) {
        std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0) {
            bytes.resize(std::size_t(size));
            in.read(reinterpret_cast<char*>(bytes.data()), size);
            bytes.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
        }
    }
    std::string error;
    // Short effects are decoded now, as they may play at any moment and often; voice lines and music wait to be
    // played: a race names many and plays few.
    constexpr double longClip = 1;
    AudioClip clip = AudioClip::Decode(std::string(name), bytes, &error, longClip);
    if (!clip) {
        Log::Error("the audio clip '{}' ({}) cannot be read: {}", name, path, opened ? error : "missing file");
        return {};
    }
    i.loaded.emplace(std::string(name), clip);
    return clip;
}

void AudioClips::Add(AudioClip clip) {
    if (!clip) return;
    auto& i = Get();
    std::lock_guard guard(i.lock);
    i.ReadIndex();
    i.loaded[clip.Name()] = clip;
}

void AudioClips::ForgetUnused() {
    auto& i = Get();
    std::lock_guard guard(i.lock);
    for (auto it = i.loaded.begin(); it != i.loaded.end();) {
        const AudioClipData* data = it->second.Raw();
        if (data && data->decodedLate && it->second.Holders() == 1 && i.files.count(it->first))
            it = i.loaded.erase(it);
        else
            ++it;
    }
}

std::vector<std::string> AudioClips::Names() {
    auto& i = Get();
    std::lock_guard guard(i.lock);
    i.ReadIndex();
    std::vector<std::string> out;
    for (auto& [name, file] : i.files) out.push_back(name);
    for (auto& [name, clip] : i.loaded)
        if (!i.files.count(name)) out.push_back(name);
    return out;
}

} // namespace gf

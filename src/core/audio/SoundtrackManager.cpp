#include "core/audio/SoundtrackManager.h"

#include "engine/base/Random.h"
#include "engine/content/Registry.h"

#include "engine/scene/Singleton.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(SoundtrackManager);

void SoundtrackManager::Awake() {
    RegisterSingleton(soundtrack, *this); // the first one stays: it may be in the middle of a piece
}

void SoundtrackManager::Start() {
    if (soundtrack.Get() == this) KeepAcrossSceneLoads(*this);
}

bool SoundtrackManager::EndPlaying() const {
    // A scheduled end part counts as playing from the moment it is scheduled.
    return endAudioSource && endAudioSource->IsPlaying();
}

void SoundtrackManager::PlayMusic(const SoundtrackMusic* music, MusicType type) {
    const SoundtrackMusic* piece = music ? music : GetMusic(type);
    if (EndPlaying()) {
        nextMusic = piece ? std::optional(*piece) : std::nullopt;
        return;
    }
    // Starting now supersedes a change asked for earlier in this frame: the last call wins.
    nextMusic.reset();
    if (!piece) {
        // An empty list: nothing plays.
        finish = false;
        currentMusic.reset();
        if (introAudioSource) introAudioSource->Stop();
        if (loopAudioSource) loopAudioSource->Stop();
        return;
    }
    StartMusic(*piece);
}

void SoundtrackManager::StartMusic(const SoundtrackMusic& music) {
    finish = false;
    currentMusic = music;
    introAudioSource->clip = music.introClip;
    loopAudioSource->clip = music.loopClip;
    endAudioSource->clip = music.endClip;
    auto* audio = AudioSystem::Current();
    if (!audio) return;
    // Half a second of lead lets the first frame's work pass before the intro; the loop follows the
    // intro's last sample exactly.
    double t0 = audio->Clock();
    double introLength = music.introClip ? double(music.introClip.Samples()) / music.introClip.Frequency() : 0;
    introAudioSource->PlayScheduled(t0 + 0.5);
    loopAudioSource->PlayScheduled(t0 + 0.5 + introLength);
}

void SoundtrackManager::ChangeMusic(const SoundtrackMusic* music, MusicType type) {
    finish = true;
    const SoundtrackMusic* piece = music ? music : GetMusic(type);
    nextMusic = piece ? std::optional(*piece) : std::nullopt;
}

void SoundtrackManager::StopMusic() {
    // Nothing follows, not even a piece a change stored before.
    finish = true;
    nextMusic.reset();
}

const std::vector<SoundtrackMusic>& SoundtrackManager::GetMusicAudios(MusicType type) const {
    return type == MusicType::RaceBoss ? bossMusics : musics;
}

const SoundtrackMusic* SoundtrackManager::GetMusic(MusicType type) const {
    auto& list = GetMusicAudios(type);
    if (list.empty()) return nullptr;
    return &list[size_t(Random::Global().Range(0, int(list.size())))];
}

void SoundtrackManager::Update() {
    if (finish && currentMusic) EndOnNextBar();
    if (nextMusic && !EndPlaying()) {
        SoundtrackMusic next = *nextMusic;
        nextMusic.reset();
        StartMusic(next);
    }
}

void SoundtrackManager::EndOnNextBar() {
    const double bar = currentMusic->BarSeconds();
    double clock = 0;
    int64_t samples = loopAudioSource->TimeSamples(clock);
    int rate = loopAudioSource->clip.Frequency();
    // Time since the loop's last bar line; on the line itself the end comes a whole bar later.
    // A piece without a usable tempo ends at once rather than at an endless bar.
    const bool bars = bar > 0 && std::isfinite(bar);
    double position = rate > 0 && bars ? std::fmod(double(samples) / rate, bar) : 0;
    double end = clock + (bars ? bar - position : 0);
    introAudioSource->SetScheduledEndTime(end);
    loopAudioSource->SetScheduledEndTime(end);
    endAudioSource->PlayScheduled(end);
    finish = false;
    currentMusic.reset();
}

} // namespace gf

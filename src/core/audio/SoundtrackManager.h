#pragma once
// Plays three-part pieces gap-free on the audio clock. A piece ends on the next bar of its loop with its
// end part, and a piece asked for meanwhile starts once the end part has finished.
//
//   <SoundtrackManager introAudioSource="Intro" loopAudioSource="Loop" endAudioSource="End">
//     <musics><item introClip="music/race-intro" loopClip="music/race-loop" endClip="music/race-end"
//     bpm="120"/></musics>
//   </SoundtrackManager>

#include "core/audio/SoundtrackMusic.h"
#include "engine/audio/AudioSource.h"

#include <optional>
#include <vector>

namespace gf {

class SoundtrackManager final : public Behaviour {
public:
    enum class MusicType { RaceNormal = 0, RaceBoss = 1 };

    /// The instance, kept across scene loads; null when absent.
    static inline Ref<SoundtrackManager> soundtrack;

    Ref<AudioSource> introAudioSource;
    Ref<AudioSource> loopAudioSource; // authored to loop
    Ref<AudioSource> endAudioSource;
    std::vector<SoundtrackMusic> musics;
    std::vector<SoundtrackMusic> bossMusics;
    FIELDS(introAudioSource, loopAudioSource, endAudioSource, musics, bossMusics)

    /// The piece playing; empty when none or once it has been told to end.
    std::optional<SoundtrackMusic> currentMusic;
    /// The piece waiting for the end part to finish.
    std::optional<SoundtrackMusic> nextMusic;
    /// Ends the current piece on the next frame.
    bool finish = false;

    /// Starts `music`, or a random piece of `type` when null. While an end part plays it waits for it.
    void PlayMusic(const SoundtrackMusic* music, MusicType type = MusicType::RaceNormal);
    /// Ends the current piece on its next bar, then plays `music` (or a random piece of `type`).
    void ChangeMusic(const SoundtrackMusic* music, MusicType type = MusicType::RaceNormal);
    /// Ends the current piece on its next bar; nothing follows.
    void StopMusic();
    /// A random piece of the type's list; null when it is empty.
    const SoundtrackMusic* GetMusic(MusicType type) const;
    const std::vector<SoundtrackMusic>& GetMusicAudios(MusicType type) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartMusic(const SoundtrackMusic& music);
    void EndOnNextBar();
    bool EndPlaying() const;
};

} // namespace gf

GF_ENUM_NAMES(gf::SoundtrackManager::MusicType, RaceNormal, RaceBoss);

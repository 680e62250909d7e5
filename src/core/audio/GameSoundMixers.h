#pragma once
// The settings' three volume sliders (music, voice-over, effects) as mixer volumes in decibels. The
// fractions are kept with the sound settings of the local save.

#include "core/audio/StorageSoundsData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameSoundMixers final : public Behaviour {
public:
    static constexpr const char* MUSIC_VOLUME_PARAM = "musicVol";
    static constexpr const char* VOICE_OVER_VOLUME_PARAM = "voiceOverVol";
    static constexpr const char* EFFECTS_VOLUME_PARAM = "effectsVol";
    /// Silence, in dB.
    static constexpr float MIN_DB_VOLUME = -80;

    /// The scene's instance; null when absent.
    static inline Ref<GameSoundMixers> data;

    /// The mixer whose master exposes the three parameters.
    AudioMixerGroup masterMixer;
    FIELDS(masterMixer)

    // Each parameter's authored value, read on creation: the volume at slider position 1.
    float musicMaxVolDb = 0;
    float voiceOverMaxVolDb = 0;
    float effectsMaxVolDb = 0;

    /// Applies the stored fractions below 1 (creating the record at all 1 when there is none).
    void StartMixer();
    /// Keep the fraction in the record (not yet written) and set the mixer.
    void SetMusicVolume(float pct);
    void SetVoiceOverVolume(float pct);
    void SetEffectsVolume(float pct);
    /// Writes the local save.
    void SaveStorageSounds();
    /// max + 20·log10(pct), floored at MIN_DB_VOLUME; a fraction of 0 is silence.
    static float GetDbVolume(float pct, float max);

protected:
    void Awake() override;
    void Start() override;

private:
    static StorageSoundsData& Sounds();
    static void SetParameter(const char* parameter, float db);
};

} // namespace gf

/*
 * Turns slider fractions into mixer levels measured down from the levels the mixer was authored
 * with. Awake reads those levels, so it has to run before StartMixer or a setter. Each setter
 * updates the shared record and the mixer together, while writing to the save is a separate call.
 */
#include "core/audio/GameSoundMixers.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(GameSoundMixers);

void GameSoundMixers::Awake() {
    if (!RegisterSingleton(data, *this)) return;
    if (auto* audio = AudioSystem::Current()) {
        // Must be read before a slider is applied: an already lowered level would be taken for the
        // maximum, and the volume would sink further.
        audio->GetFloat(MUSIC_VOLUME_PARAM, musicMaxVolDb);
        audio->GetFloat(VOICE_OVER_VOLUME_PARAM, voiceOverMaxVolDb);
        audio->GetFloat(EFFECTS_VOLUME_PARAM, effectsMaxVolDb);
    }
}

void GameSoundMixers::Start() {
    // The volumes outlive the first scene, as the save does.
    if (data.Get() == this) KeepAcrossSceneLoads(*this);
}

StorageSoundsData& GameSoundMixers::Sounds() {
    auto& record = SoundSettingsStore::Record();
    // `record` is a reference into the store, so the new record is put there and a later save can
    // find it.
    if (!record) record = std::make_shared<StorageSoundsData>();
    return *record;
}

void GameSoundMixers::SetParameter(const char* parameter, float db) {
    if (auto* audio = AudioSystem::Current()) audio->SetFloat(parameter, db);
}

void GameSoundMixers::StartMixer() {
    StorageSoundsData& sounds = Sounds();
    // At 1 the mixer keeps its authored maximum untouched.
    if (sounds.musicVolPct < 1) SetMusicVolume(sounds.musicVolPct);
    if (sounds.voiceOverVolPct < 1) SetVoiceOverVolume(sounds.voiceOverVolPct);
    if (sounds.effectsVolPct < 1) SetEffectsVolume(sounds.effectsVolPct);
}

void GameSoundMixers::SetMusicVolume(float pct) {
    Sounds().musicVolPct = pct;
    SetParameter(MUSIC_VOLUME_PARAM, GetDbVolume(pct, musicMaxVolDb));
}

void GameSoundMixers::SetVoiceOverVolume(float pct) {
    Sounds().voiceOverVolPct = pct;
    SetParameter(VOICE_OVER_VOLUME_PARAM, GetDbVolume(pct, voiceOverMaxVolDb));
}

void GameSoundMixers::SetEffectsVolume(float pct) {
    Sounds().effectsVolPct = pct;
    SetParameter(EFFECTS_VOLUME_PARAM, GetDbVolume(pct, effectsMaxVolDb));
}

void GameSoundMixers::SaveStorageSounds() {
    SoundSettingsStore::Save();
}

float GameSoundMixers::GetDbVolume(float pct, float max) {
    // The negated test also sends NaN to silence, and keeps zero and negatives away from the
    // logarithm.
    if (!(pct > 0)) return MIN_DB_VOLUME;
    // With a max of 0 dB, 0.5 gives about -6 dB and 0.1 gives -20 dB; 0.00005 would give about -86
    // and is raised to -80.
    float db = max + 20.0f * std::log10(pct);
    return db < MIN_DB_VOLUME ? MIN_DB_VOLUME : db;
}

} // namespace gf

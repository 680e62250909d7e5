/*
 * Keeps volume groups in a flat list, each pointing to its parent by index, and turns their
 * decibels into linear gains. Settings reach a group through its parameter name, and Gain
 * multiplies the volumes from a group up to its root. Nothing here locks, so AudioSystem guards
 * its mixer with its own lock.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

#include <cmath>

namespace gf {

AudioMixer AudioMixer::Standard() {
    AudioMixer m;
    m.AddGroup("Master", {});
    m.AddGroup("Music", "Master", "musicVol");
    m.AddGroup("VoiceOver", "Master", "voiceOverVol");
    m.AddGroup("Effects", "Master", "effectsVol");
    return m;
}

int AudioMixer::AddGroup(std::string name, std::string_view parent, std::string parameter, float volumeDb) {
    // The parent is looked up before the group joins the list, so its index is always lower; an
    // unknown parent gives -1, which makes a root.
    groups.push_back(Group{std::move(name), parent.empty() ? -1 : FindGroup(parent), volumeDb, std::move(parameter)});
    return int(groups.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) return int(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    bool found = false;
    // Sets every group sharing the parameter, while GetFloat reads the first; the empty check
    // keeps groups without a parameter from matching.
    for (auto& g : groups)
        if (!parameter.empty() && g.parameter == parameter) g.volumeDb = db, found = true;
    return found;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    for (auto& g : groups)
        if (!parameter.empty() && g.parameter == parameter) {
            db = g.volumeDb;
            return true;
        }
    return false;
}

void AudioMixer::SetGroupVolume(int group, float db) {
    if (group >= 0 && group < int(groups.size())) groups[size_t(group)].volumeDb = db;
}

float AudioMixer::Gain(int group) const {
    float gain = 1;
    // Bounded walk: a group's parent always comes before it.
    for (int g = group; g >= 0 && g < int(groups.size()); g = groups[size_t(g)].parent) {
        // Two levels at -20 dB give 0.1 * 0.1 = 0.01; an index out of range skips the loop and
        // gives 1.
        gain *= DbToGain(groups[size_t(g)].volumeDb);
        if (groups[size_t(g)].parent >= g) break;
    }
    return gain;
}

float AudioMixer::DbToGain(float db) {
    // Negated so that NaN gives 0 too.
    if (!(db > silenceDb)) return 0;
    return std::pow(10.0f, db / 20.0f);
}

bool FieldTraits<AudioMixerGroup>::Parse(std::string_view text, AudioMixerGroup& out, const FieldParse& p) {
    // Checked against the running mixer, or the standard layout when there is no sound (content checks).
    static const AudioMixer standard = AudioMixer::Standard();
    auto* audio = AudioSystem::Current();
    AudioMixer mixer = audio ? audio->MixerCopy() : standard;
    if (mixer.FindGroup(text) < 0) {
        std::string known;
        for (auto& g : mixer.Groups()) known += (known.empty() ? "" : ", ") + g.name;
        p.Error("no mixer group '" + std::string(text) + "' (" + known + ")");
        return true;
    }
    out.name = std::string(text);
    return true;
}

} // namespace gf

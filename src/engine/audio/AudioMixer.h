#pragma once
// Mixer groups in a tree under "Master", each with a volume in decibels. A group's volume can be exposed
// as a named parameter ("musicVol") that settings screens set.

#include "engine/content/ContentReader.h"

#include <string>
#include <vector>

namespace gf {

class AudioMixer {
public:
    /// Volumes at or below this are silence.
    static constexpr float silenceDb = -80;

    struct Group {
        std::string name;
        int parent = -1; // -1 for the master group
        float volumeDb = 0;
        std::string parameter; // exposed parameter name, empty when none
    };

    /// An empty mixer; Standard() gives the game's layout.
    AudioMixer() = default;
    /// "Master" with "Music" (musicVol), "VoiceOver" (voiceOverVol) and "Effects" (effectsVol), all at 0 dB.
    static AudioMixer Standard();

    /// Adds a group under `parent` (empty for a root); returns its index.
    int AddGroup(std::string name, std::string_view parent, std::string parameter = {}, float volumeDb = 0);
    /// -1 when absent.
    int FindGroup(std::string_view name) const;
    const std::vector<Group>& Groups() const { return groups; }

    /// Sets an exposed parameter in dB; false when no group exposes it.
    bool SetFloat(std::string_view parameter, float db);
    /// Reads an exposed parameter; false when no group exposes it.
    bool GetFloat(std::string_view parameter, float& db) const;
    void SetGroupVolume(int group, float db);

    /// The linear gain of a group with all its parents.
    float Gain(int group) const;
    /// 10^(dB/20); 0 at or below silenceDb.
    static float DbToGain(float db);

private:
    std::vector<Group> groups;
};

/// A mixer group named in content: group="Effects".
struct AudioMixerGroup {
    std::string name = "Master";
    bool operator==(const AudioMixerGroup&) const = default;
};

template <>
struct FieldTraits<AudioMixerGroup> {
    static bool Parse(std::string_view text, AudioMixerGroup& out, const FieldParse& p);
};

} // namespace gf

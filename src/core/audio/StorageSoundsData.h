#pragma once
// The sound settings kept between runs: the three volume sliders as fractions.

#include "engine/content/Fields.h"

#include <functional>
#include <memory>

namespace gf {

struct StorageSoundsData {
    static constexpr const char* recordName = "StorageSoundsData";
    float musicVolPct = 1;
    float voiceOverVolPct = 1;
    float effectsVolPct = 1;
    FIELDS(musicVolPct, voiceOverVolPct, effectsVolPct)
};

/// Where the sound settings live. The local save connects its `sounds` record and its write here; until
/// it does, the record lasts for the run only and saving writes nothing.
class SoundSettingsStore {
public:
    struct Hooks {
        /// The save's record, null when the save has none.
        std::function<std::shared_ptr<StorageSoundsData>&()> record;
        /// Writes the whole save.
        std::function<void()> save;
    };
    static void Connect(Hooks hooks);
    static void Disconnect();

    static std::shared_ptr<StorageSoundsData>& Record();
    static void Save();

private:
    static Hooks& Current();
};

} // namespace gf

/*
 * Forwards the sound record and its write to the connected hooks, or falls back to a record held
 * in memory.
 */
#include "core/audio/StorageSoundsData.h"

namespace gf {

SoundSettingsStore::Hooks& SoundSettingsStore::Current() {
    // Built on first use, so connecting works even while other statics are still being
    // initialised.
    static Hooks hooks;
    return hooks;
}

void SoundSettingsStore::Connect(Hooks hooks) {
    Current() = std::move(hooks);
}

void SoundSettingsStore::Disconnect() {
    Current() = {};
}

std::shared_ptr<StorageSoundsData>& SoundSettingsStore::Record() {
    static std::shared_ptr<StorageSoundsData> inMemory;
    auto& hooks = Current();
    return hooks.record ? hooks.record() : inMemory;
}

void SoundSettingsStore::Save() {
    if (auto& hooks = Current(); hooks.save) hooks.save();
}

} // namespace gf

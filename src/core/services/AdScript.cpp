#include "core/services/AdScript.h"

#include "core/services/AdManager.h"
#include "engine/audio/AudioSystem.h"

namespace gf {

namespace {

void PauseAudio(bool paused) {
    if (auto* audio = AudioSystem::Current()) audio->SetPaused(paused);
}

} // namespace

void AdScript::ShowAd() {
    PauseAudio(true);
    if (cancelSearch) cancelSearch();
    if (lockBack) lockBack();
}

void AdScript::CallCallback(bool result) {
    PauseAudio(false);
    // Cleared before the call: the callback may well ask for the next ad.
    AdCallback callback = std::move(adCallback);
    adCallback = nullptr;
    if (callback) callback(result);
    if (unlockBack) unlockBack();
    if (result && AdManager::data) AdManager::data->InterstitialWatched();
}

} // namespace gf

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
    // Back is let go before the waiting screen hears the result: the screen may lock it again at once, for the
    // loading veil of its claim or for the next ad, and that lock must outlast this one.
    if (unlockBack) unlockBack();
    // Cleared before the call: the callback may well ask for the next ad.
    AdCallback callback = std::move(adCallback);
    adCallback = nullptr;
    if (callback) callback(result);
    if (result && AdManager::data) AdManager::data->InterstitialWatched();
}

} // namespace gf

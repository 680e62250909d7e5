/*
 * Shows the system screens by tween and carries out what their buttons do: start the game over,
 * quit, or open a store page. The retry screens share Show and GoToMenu, while the update screen
 * keeps its own Show and is not held back by Blocked.
 */
#include "flow/presentation/PresentationError.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/util/WebAddress.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"

namespace gf {

GF_BEHAVIOUR(PresentationConnectionLost);
GF_BEHAVIOUR(PresentationSeasonEnd);
GF_BEHAVIOUR(PresentationRaceCancelled);
GF_BEHAVIOUR(PresentationMaintenance);
GF_BEHAVIOUR(PresentationHack);
GF_BEHAVIOUR(PresentationUpdateAvailable);
GF_OPERATION(PresentationConnectionLost, Retry);
GF_OPERATION(PresentationSeasonEnd, Retry);
GF_OPERATION(PresentationRaceCancelled, BackToMenu);
GF_OPERATION(PresentationMaintenance, Close);
GF_OPERATION(PresentationHack, Close);
GF_OPERATION(PresentationUpdateAvailable, UpdateGame);

void PresentationError::QuitApplication() {
    if (auto* platform = Platform::Current()) platform->device().Quit();
}

bool PresentationError::Blocked() {
    auto* maintenance = PresentationMaintenance::data.Get();
    auto* hack = PresentationHack::data.Get();
    return (maintenance && maintenance->actived) || (hack && hack->actived);
}

void PresentationError::Show() {
    // The final screens set actived after this method returns, so their first show passes the
    // check and a repeated one stops here.
    if (Blocked()) return;
    AnimatorUtilities::AnimateElement(tagName, true);
    shown = true;
}

Task<> PresentationError::GoToMenu() {
    if (processing) co_return;
    if (!reloadGame) {
        // The screen is the only way on, so it stays until the game can start over.
        Log::Warning("{}: the game cannot start over yet, so the screen stays", tagName);
        co_return;
    }
    // Held until the restart has finished, so further presses meanwhile do nothing.
    processing = true;
    AnimatorUtilities::AnimateElement(tagName, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(tagName);
    // Cleared only after the hide tween, so SystemScreenShown keeps reporting the screen while it
    // is still visible.
    shown = false;
    co_await reloadGame(true);
    processing = false;
}

void PresentationUpdateAvailable::Awake() {
    data = this;
}
void PresentationUpdateAvailable::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}
void PresentationUpdateAvailable::Show() {
    // Exactly one of button and hint is on: the button with a usable store address, the hint
    // without.
    bool store = !StoreAddress().empty();
    if (auto* button = updateButton.Get()) button->SetActive(store);
    if (auto* hint = desktopHint.Get()) hint->SetActive(!store);
    AnimatorUtilities::AnimateElement(UPDATE_AVAILABLE_TAG, true);
    shown = true;
}

// Platforms other than iOS and Android match neither case and end up with an empty result, as does
// a missing platform, store or settings.
std::string PresentationUpdateAvailable::StoreAddress() {
    auto* platform = Platform::Current();
    auto* store = DataController::data.Get();
    if (!platform || !store || !store->settings) return {};
    std::string address;
    if (platform->Kind() == PlatformKind::IOS) address = store->settings->appleStoreUrl;
    if (platform->Kind() == PlatformKind::Android) address = store->settings->playStoreUrl;
    // The address comes from the server: nothing but a web page may open from it.
    return IsWebAddress(address) ? address : std::string();
}

void PresentationUpdateAvailable::UpdateGame() {
    // Read afresh at the press, so the settings in force now decide.
    std::string address = StoreAddress();
    if (!address.empty()) OpenWebAddress(address);
}

} // namespace gf

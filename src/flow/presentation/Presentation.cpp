/*
 * Runs the overlay canvas and is the single door to its loading bar and system screens. Other
 * systems reach it through hooks that the registered instance connects in Awake and clears in
 * OnDestroy; these go through the raisers, which bring the overlay up around the matching screen
 * method here. Bar and screens are looked up at each call, so an absent one is skipped.
 */
#include "flow/presentation/Presentation.h"

#include "core/data/DataControllerHooks.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"
#include "flow/online/PhotonController.h"
#include "flow/presentation/PresentationError.h"
#include "flow/presentation/PresentationLoading.h"
#include "flow/presentation/PresentationUtilities.h"
#include "flow/scenes/SceneLoader.h"

namespace gf {

GF_BEHAVIOUR(Presentation);

void Presentation::Awake() {
    // A second instance fails to register and must not connect the hooks; Start and OnDestroy make
    // the same distinction by comparing with data.
    if (!RegisterSingleton(data, *this)) return;
    ConnectHooks();
}

void Presentation::Start() {
    if (data.Get() == this) KeepAcrossSceneLoads(*this);
}

void Presentation::OnDestroy() {
    // Only the registered instance clears the hooks, otherwise a duplicate being destroyed would
    // cut off the one still in use.
    if (data.Get() != this) return;
    DisconnectHooks();
    data = nullptr;
}

void Presentation::ConnectHooks() {
    ScreenHooks::connectionError = [] { PresentationUtilities::Raise(PresentationUtilities::ConnectionError()); };
    ScreenHooks::seasonEnd = [] { PresentationUtilities::Raise(PresentationUtilities::SeasonEnd()); };
    ScreenHooks::destroyScene = [] {
        if (auto* loader = SceneLoader::loader.Get()) loader->DestroyScene();
    };
    WebRequests::maintenanceScreen = [] { PresentationUtilities::Raise(PresentationUtilities::MaintenanceMode()); };
    WebRequests::hackAlertScreen = [] { PresentationUtilities::Raise(PresentationUtilities::HackAlert()); };
}

void Presentation::DisconnectHooks() {
    ScreenHooks::connectionError = nullptr;
    ScreenHooks::seasonEnd = nullptr;
    ScreenHooks::destroyScene = nullptr;
    WebRequests::maintenanceScreen = nullptr;
    WebRequests::hackAlertScreen = nullptr;
}

// The state changes before the tween is waited for, so a repeated request returns at once, even
// while that tween is still playing.
Task<> Presentation::SetPresentation(bool status) {
    if (status == currentStatus) co_return;
    currentStatus = status;
    int request = ++requests;
    if (status) {
        // The canvas has to be active before the exit tween runs backwards, or the overlay would
        // return unseen.
        if (auto* canvas = canvasObj.Get()) canvas->SetActive(true);
        AnimatorUtilities::AnimateElement(PRESENTATION_EXIT_TAG, false);
    } else {
        AnimatorUtilities::AnimateElement(PRESENTATION_EXIT_TAG, true);
    }
    // With a hide as request 1 and a show as request 2 during this wait, the hide resumes with 1
    // against 2 and leaves the canvas on.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(PRESENTATION_EXIT_TAG);
    // A show that came after this hide owns the canvas now: switching it off would hide what it shows.
    if (!status && request == requests && !currentStatus)
        if (auto* canvas = canvasObj.Get()) canvas->SetActive(false);
}

void Presentation::PlayAudio() {
    if (auto* source = audioSource.Get()) {
        source->clip = logoClip;
        source->Play();
    }
}

Task<> Presentation::ActiveLoading(std::string type) {
    if (auto* loading = PresentationLoading::data.Get()) co_await loading->Show(std::move(type));
}

Task<> Presentation::DisableLoading() {
    if (auto* loading = PresentationLoading::data.Get()) co_await loading->Hide();
}

float Presentation::LoadingProgress() const {
    auto* loading = PresentationLoading::data.Get();
    return loading ? loading->loadingProgress : 0;
}

// Unforced, so a value at or below the current progress does not move the bar, though it still
// ends the "data" creep.
void Presentation::SetLoadingProgress(float value) {
    if (auto* loading = PresentationLoading::data.Get()) loading->SetProgress(value, false);
}

namespace {
// Screen needs only a static data reference and a Show method, which lets the update screen share
// this path without belonging to the error family. The scene is torn down even when the screen is
// absent or refuses to show.
template <class Screen>
void ShowScreen() {
    // A system screen ends any online race: its room goes with the connection.
    if (auto* controller = PhotonController::Instance.Get()) controller->DisconnectFromPhoton();
    if (auto* screen = Screen::data.Get()) screen->Show();
    if (auto* loader = SceneLoader::loader.Get()) loader->DestroyScene();
}
} // namespace

void Presentation::ConnectionLost() {
    ShowScreen<PresentationConnectionLost>();
}

void Presentation::SeasonEnd() {
    ShowScreen<PresentationSeasonEnd>();
}

void Presentation::RaceCancelled() {
    ShowScreen<PresentationRaceCancelled>();
}

void Presentation::MaintenanceMode() {
    ShowScreen<PresentationMaintenance>();
}

void Presentation::HackAlert() {
    ShowScreen<PresentationHack>();
}

void Presentation::UpdateAvailable() {
    ShowScreen<PresentationUpdateAvailable>();
}

// Raising covers the gap in which a raiser still waits for the overlay and its screen has not set
// shown yet.
bool Presentation::SystemScreenShown() {
    auto up = [](const auto& screen) { return screen && screen->shown; };
    return PresentationUtilities::Raising() || up(PresentationConnectionLost::data) ||
           up(PresentationSeasonEnd::data) || up(PresentationRaceCancelled::data) ||
           up(PresentationMaintenance::data) || up(PresentationHack::data) || up(PresentationUpdateAvailable::data);
}

} // namespace gf

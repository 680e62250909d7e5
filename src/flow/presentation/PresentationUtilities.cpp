#include "flow/presentation/PresentationUtilities.h"

#include "flow/presentation/Presentation.h"

namespace gf {

namespace {
int raising = 0;

// Held by a raiser until its screen is shown: a load that ends in the meantime must leave the overlay up,
// or the screen would come up on a canvas being switched off.
struct RaisingScreen {
    RaisingScreen() { ++raising; }
    ~RaisingScreen() { --raising; }
    RaisingScreen(const RaisingScreen&) = delete;
    RaisingScreen& operator=(const RaisingScreen&) = delete;
};

// Overlay up, then the bar closed, both waited.
Task<> OverlayUp() {
    auto* presentation = Presentation::data.Get();
    if (!presentation) co_return;
    co_await presentation->SetPresentation(true);
    if (auto* again = Presentation::data.Get()) co_await again->DisableLoading();
}
} // namespace

Task<> PresentationUtilities::ConnectionError() {
    RaisingScreen raisingScreen;
    co_await OverlayUp();
    if (auto* presentation = Presentation::data.Get()) presentation->ConnectionLost();
}

Task<> PresentationUtilities::RaceCancelled() {
    RaisingScreen raisingScreen;
    co_await OverlayUp();
    if (auto* presentation = Presentation::data.Get()) presentation->RaceCancelled();
}

Task<> PresentationUtilities::SeasonEnd() {
    if (auto* presentation = Presentation::data.Get()) presentation->SeasonEnd();
    co_await OverlayUp();
}

Task<> PresentationUtilities::MaintenanceMode() {
    if (auto* presentation = Presentation::data.Get()) presentation->MaintenanceMode();
    co_await OverlayUp();
}

Task<> PresentationUtilities::HackAlert() {
    if (auto* presentation = Presentation::data.Get()) presentation->HackAlert();
    co_await OverlayUp();
}

bool PresentationUtilities::LoginErrorHandler(const std::optional<ServerError>& error) {
    if (!error) return true;
    if (error->code == 211) {
        Raise(HackAlert());
        return false;
    }
    if (error->code == 1) {
        Raise(ConnectionError());
        return false;
    }
    return true;
}

bool PresentationUtilities::Raising() {
    return raising > 0;
}

void PresentationUtilities::Raise(Task<> raiser) {
    if (auto* presentation = Presentation::data.Get()) presentation->StartTask(std::move(raiser));
}

} // namespace gf

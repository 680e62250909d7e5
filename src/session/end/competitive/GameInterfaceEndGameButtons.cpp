/*
 * Takes the player from the results back to the menu, with an advert on the way where one applies.
 * Continue and the rewarded video both end in BackToMenu, which only sets clicked; Update sees the
 * flag and starts the scene load. The four flags act as latches, so repeated presses or late
 * callbacks cannot start the same step twice. In a stand-alone race the video button acts as
 * Continue and no scene is loaded here.
 */
#include "session/end/competitive/GameInterfaceEndGameButtons.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/presentation/Presentation.h"
#include "flow/scenes/SceneLoader.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameButtons);
GF_OPERATION(GameInterfaceEndGameButtons, Continue);
GF_OPERATION(GameInterfaceEndGameButtons, DoubleChips);
GF_OPERATION(GameInterfaceEndGameButtons, ShareResult);

namespace {

bool StandAlone() {
    return RaceGameLocal::StandAlone();
}

} // namespace

std::string GameInterfaceEndGameButtons::ChipsText(int chips) {
    // The plus leads the number at the label's own size.
    return "+" + std::to_string(chips);
}

void GameInterfaceEndGameButtons::ShowButtons() {
    int chips = 0;
    if (StandAlone())
        chips = RaceGameLocal::local->advertisingChips;
    else if (DataController::data && DataController::data->settings)
        chips = DataController::data->settings->chestsChip.chipsDouble;
    if (adChipsText) {
        adChipsText->literal = true;
        adChipsText->SetText(ChipsText(chips));
    }
    AnimatorUtilities::AnimateElement(END_GAME_BUTTONS_CONTINUE_BACKGROUND_TAG, true);
    // The video needs a registered race to pay the chips into.
    auto* ads = AdManager::data.Get();
    auto* mode = PhotonMatchmaking::CurrentCompetitive();
    // All of these must hold, or the plain continue button is shown instead; an Identifier of 0
    // counts as an unregistered race.
    bool video = ads && ads->HasAd(AdvertisingNames::RaceDoubleChip) && mode && mode->Identifier != 0;
    AnimatorUtilities::AnimateElement(
        video ? END_GAME_BUTTONS_CONTINUE_VIDEO_TAG : END_GAME_BUTTONS_CONTINUE_SINGLE_TAG, true);
}

void GameInterfaceEndGameButtons::Continue() {
    if (activeContinue) return;
    activeContinue = true;
    auto* data = DataController::data.Get();
    if (!data) return;
    auto* ads = AdManager::data.Get();
    // No interstitial follows a rewarded video: activeDoubleChips is still set when
    // RaceDoubleChips calls Continue. Players who have already bought something, or whose user
    // data is absent, skip it as well.
    if (!activeDoubleChips && ads && ads->interstitialCanShowed && data->user && !data->user->alreadyBought) {
        // The advert may finish after this object is gone, so the callback holds a reference and
        // tests it before the call.
        Ref<GameInterfaceEndGameButtons> self = this;
        // Whatever the advert's outcome, the way back stays open.
        ads->Active(AdvertisingNames::RaceToMenu, [self](bool) {
            if (self) self->BackToMenu();
        });
        return;
    }
    BackToMenu();
}

// Can be reached from the advert's callback as well as directly, so clicked lets just the first
// call through. Only an online race has a Photon connection to leave.
void GameInterfaceEndGameButtons::BackToMenu() {
    if (clicked) return;
    clicked = true;
    if (auto* race = RaceGame::race.Get(); race && race->mode == RaceGameMode::Online)
        if (auto* controller = PhotonController::Instance.Get()) controller->DisconnectFromPhoton();
}

void GameInterfaceEndGameButtons::DoubleChips() {
    if (StandAlone()) {
        Continue();
        return;
    }
    if (activeDoubleChips) return;
    activeDoubleChips = true;
    if (auto* overlay = Presentation::data.Get()) overlay->StartTask(overlay->SetPresentation(true));
    auto* ads = AdManager::data.Get();
    if (!ads) return;
    Ref<GameInterfaceEndGameButtons> self = this;
    ads->Active(AdvertisingNames::RaceDoubleChip, [self](bool watched) {
        if (self) self->SendDoubleChips(watched);
    });
}

void GameInterfaceEndGameButtons::SendDoubleChips(bool watched) {
    if (watched) {
        StartTask(RaceDoubleChips());
        return;
    }
    // Not watched: the video can be tried again.
    if (auto* overlay = Presentation::data.Get()) overlay->StartTask(overlay->SetPresentation(false));
    // Continue reads this flag too, so after an abandoned video the interstitial becomes possible
    // again.
    activeDoubleChips = false;
}

Task<> GameInterfaceEndGameButtons::RaceDoubleChips() {
    Ref<GameInterfaceEndGameButtons> self = this;
    if (auto* mode = PhotonMatchmaking::CurrentCompetitive()) co_await mode->DoubleChipsRace();
    // The object may have gone while the request was awaited, so self is tested before any member
    // is touched.
    if (self) Continue();
}

void GameInterfaceEndGameButtons::Update() {
    if (!clicked || loading) return;
    // clicked stays true, so without this latch each later frame would start another load.
    loading = true;
    if (StandAlone()) return;
    if (auto* loader = SceneLoader::loader.Get())
        loader->StartTask(loader->LoadScene(SceneLoader::SCENE_MENU, "COMPETITIVE"));
}

void GameInterfaceEndGameButtons::ShareResult() {
    StartTask(ShareScreen());
}

Task<> GameInterfaceEndGameButtons::ShareScreen() {
    // The capture has to wait until the frame is fully drawn.
    co_await EndOfFrame{};
    auto* render = RenderSystem::Current();
    auto* platform = Platform::Current();
    if (!render || !platform) co_return;
    Picture picture;
    picture.rgba = render->CaptureFrame(picture.width, picture.height);
    if (picture.rgba.empty()) co_return;
    std::string text = shareText ? shareText->Text() : "";
    // The gf:: is needed because inside this class the plain name ShareResult means the method,
    // not the type.
    gf::ShareResult result = co_await platform->device().SharePicture(picture, text);
    Log::Info("Share result: {}, selected app: {}", result.error.empty() ? "shared" : result.error, result.place);
    // A desktop has no share sheet: the player learns where the picture went.
    if (sharedPlace && result.error.empty() && !result.place.empty()) {
        sharedPlace->SetVariable("place", result.place);
        AnimatorUtilities::AnimateElement(END_GAME_SHARED_TAG, true);
    }
}

} // namespace gf

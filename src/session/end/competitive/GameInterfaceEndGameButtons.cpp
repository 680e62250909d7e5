#include "session/end/competitive/GameInterfaceEndGameButtons.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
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
    return RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal;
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
    // The video needs a competitive mode's registered race to pay the chips into; no such mode runs here.
    AnimatorUtilities::AnimateElement(END_GAME_BUTTONS_CONTINUE_SINGLE_TAG, true);
}

void GameInterfaceEndGameButtons::Continue() {
    if (activeContinue) return;
    activeContinue = true;
    auto* data = DataController::data.Get();
    if (!data) return;
    auto* ads = AdManager::data.Get();
    if (!activeDoubleChips && ads && ads->interstitialCanShowed && data->user && !data->user->alreadyBought) {
        Ref<GameInterfaceEndGameButtons> self = this;
        // Whatever the advert's outcome, the way back stays open.
        ads->Active(AdvertisingNames::RaceToMenu, [self](bool) {
            if (self) self->BackToMenu();
        });
        return;
    }
    BackToMenu();
}

void GameInterfaceEndGameButtons::BackToMenu() {
    if (clicked) return;
    clicked = true;
}

void GameInterfaceEndGameButtons::DoubleChips() {
    if (StandAlone()) Continue();
}

void GameInterfaceEndGameButtons::Update() {
    if (clicked && !loading) loading = true;
}

void GameInterfaceEndGameButtons::ShareResult() {
    StartTask(ShareScreen());
}

Task<> GameInterfaceEndGameButtons::ShareScreen() {
    co_await EndOfFrame{};
    auto* render = RenderSystem::Current();
    auto* platform = Platform::Current();
    if (!render || !platform) co_return;
    Picture picture;
    picture.rgba = render->CaptureFrame(picture.width, picture.height);
    if (picture.rgba.empty()) co_return;
    std::string text = shareText ? shareText->Text() : "";
    gf::ShareResult result = co_await platform->device().SharePicture(picture, text);
    Log::Info("Share result: {}, selected app: {}", result.error.empty() ? "shared" : result.error, result.place);
    // A desktop has no share sheet: the player learns where the picture went.
    if (sharedPlace && result.error.empty() && !result.place.empty()) {
        sharedPlace->SetVariable("place", result.place);
        AnimatorUtilities::AnimateElement(END_GAME_SHARED_TAG, true);
    }
}

} // namespace gf

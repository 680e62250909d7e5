/*
 * Leads from a story win back to the menu, directly or by way of a video that doubles the reward.
 * Both operations share clicked, so a second press cannot start another load or request. A video
 * that was not watched still leads to the menu, while a failed doubling request keeps the player
 * here.
 */
#include "session/end/story/GameInterfaceEndGameButtonsStoryVitory.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/scenes/SceneLoader.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameButtonsStoryVitory);
GF_OPERATION(GameInterfaceEndGameButtonsStoryVitory, BackToMenu);
GF_OPERATION(GameInterfaceEndGameButtonsStoryVitory, DoubleRewards);

void GameInterfaceEndGameButtonsStoryVitory::BackToMenu() {
    if (RaceGameLocal::StandAlone() || clicked) return;
    clicked = true;
    GoToMenu(false);
}

void GameInterfaceEndGameButtonsStoryVitory::DoubleRewards() {
    if (RaceGameLocal::StandAlone() || clicked) return;
    clicked = true;
    auto* ads = AdManager::data.Get();
    if (!ads) {
        // Without an ad manager there is no video to offer, so the button acts as a plain
        // continue.
        GoToMenu(false);
        return;
    }
    Ref<GameInterfaceEndGameButtonsStoryVitory> self = this;
    ads->Active(AdvertisingNames::RaceStoryDoubleSilver, [self](bool watched) {
        if (!self) return;
        if (watched)
            self->StartTask(self->DoubleAndGo());
        else
            self->GoToMenu(false);
    });
}

Task<> GameInterfaceEndGameButtonsStoryVitory::DoubleAndGo() {
    Ref<GameInterfaceEndGameButtonsStoryVitory> self = this;
    bool doubled = false;
    if (auto* mode = PhotonMatchmaking::CurrentStory()) doubled = co_await mode->DoubleRaceReward();
    if (!self) co_return;
    // A failed request has raised the connection-lost screen, which is the way on; the buttons answer again.
    if (!doubled) {
        clicked = false;
        co_return;
    }
    GoToMenu(true);
}

// afterDouble is true only when a video has just been watched and the reward doubled; it spares
// the player a second advertisement.
void GameInterfaceEndGameButtonsStoryVitory::GoToMenu(bool afterDouble) {
    // The lambda captures nothing of this object, so the advertisement's callback can run it even
    // when the buttons are gone.
    auto load = [] {
        if (auto* loader = SceneLoader::loader.Get())
            loader->StartTask(loader->LoadScene(SceneLoader::SCENE_MENU, "STORY"));
    };
    auto* ads = AdManager::data.Get();
    // The user record is needed to know alreadyBought; when it is not loaded the menu opens
    // without an interstitial.
    auto* data = DataController::data.Get();
    // Whatever the interstitial's outcome, the way on stays open.
    if (!afterDouble && ads && ads->interstitialCanShowed && data && data->user && !data->user->alreadyBought) {
        ads->Active(AdvertisingNames::StoryToMenu, [load](bool) { load(); });
        return;
    }
    load();
}

} // namespace gf

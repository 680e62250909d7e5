/*
 * Chooses which buttons a lost story race shows and carries out the player's choice. Setup
 * compares the gas left with the stage's cost, and the operations share the clicked flag, so a
 * second press does nothing while the first is being handled. A retry for gas restarts at once; a
 * free one goes through a video and then a request to the story mode before the same restart. A
 * free retry that falls through clears the flag, so the buttons answer again.
 */
#include "session/end/story/GameInterfaceEndGameButtonsStoryDefeat.h"

#include "core/services/AdManager.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/scenes/SceneLoader.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameButtonsStoryDefeat);
GF_OPERATION(GameInterfaceEndGameButtonsStoryDefeat, BackToMenu);
GF_OPERATION(GameInterfaceEndGameButtonsStoryDefeat, RetryFree);
GF_OPERATION(GameInterfaceEndGameButtonsStoryDefeat, RetryGas);

void GameInterfaceEndGameButtonsStoryDefeat::Setup() {
    // A race run by itself keeps the authored cost and choice.
    if (auto* mode = PhotonMatchmaking::CurrentStory(); mode && !RaceGameLocal::StandAlone()) {
        cost = mode->GasCost;
        // The tank need only match the cost: with a cost of 5, 5 gas left offers the retry and 4
        // does not.
        canRetry = PhotonMatchmaking::StoryGasLeft() >= cost;
    }
    if (costDoubleText) costDoubleText->SetText(std::to_string(cost));
    if (doubleButtonsObj) doubleButtonsObj->SetActive(canRetry);
    if (singleButtonsObj) singleButtonsObj->SetActive(!canRetry);
}

void GameInterfaceEndGameButtonsStoryDefeat::BackToMenu() {
    if (RaceGameLocal::StandAlone() || clicked) return;
    clicked = true;
    if (auto* loader = SceneLoader::loader.Get())
        loader->StartTask(loader->LoadScene(SceneLoader::SCENE_MENU, "STORY"));
}

void GameInterfaceEndGameButtonsStoryDefeat::Retry(bool freeRetry) {
    if (RaceGameLocal::StandAlone() || clicked) return;
    clicked = true;
    if (!freeRetry) {
        RestartRace();
        return;
    }
    auto* ads = AdManager::data.Get();
    if (!ads) {
        clicked = false;
        return;
    }
    // The video answers later, when this screen may be gone, so the callback holds a Ref and tests
    // it before touching any member.
    Ref<GameInterfaceEndGameButtonsStoryDefeat> self = this;
    ads->Active(AdvertisingNames::RaceStoryRetry, [self](bool watched) {
        if (!self) return;
        if (watched)
            self->StartTask(self->AddGasAndRestart());
        else
            self->clicked = false;
    });
}

Task<> GameInterfaceEndGameButtonsStoryDefeat::AddGasAndRestart() {
    Ref<GameInterfaceEndGameButtonsStoryDefeat> self = this;
    bool granted = false;
    // Without a current story mode granted stays false, so the stage is not restarted and the
    // buttons are freed.
    if (auto* mode = PhotonMatchmaking::CurrentStory()) granted = co_await mode->RaceRetryWithoutGas();
    if (!self) co_return;
    // Without the bonus the connection-lost screen is the way on: a stage started behind it would run unseen
    // and be reported, its gas paid.
    if (!granted) {
        clicked = false;
        co_return;
    }
    RestartRace();
}

void GameInterfaceEndGameButtonsStoryDefeat::RestartRace() {
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->RestartStory();
}

} // namespace gf

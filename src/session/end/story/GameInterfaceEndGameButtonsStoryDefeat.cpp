#include "session/end/story/GameInterfaceEndGameButtonsStoryDefeat.h"

#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameButtonsStoryDefeat);
GF_OPERATION(GameInterfaceEndGameButtonsStoryDefeat, BackToMenu);
GF_OPERATION(GameInterfaceEndGameButtonsStoryDefeat, RetryFree);
GF_OPERATION(GameInterfaceEndGameButtonsStoryDefeat, RetryGas);

static bool StandAlone() {
    return RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal;
}

void GameInterfaceEndGameButtonsStoryDefeat::Setup() {
    // Outside a race run by itself the story mode's gas cost and the profile's tank decide; here the authored
    // values stand.
    if (costDoubleText) costDoubleText->SetText(std::to_string(cost));
    if (doubleButtonsObj) doubleButtonsObj->SetActive(canRetry);
    if (singleButtonsObj) singleButtonsObj->SetActive(!canRetry);
}

// The menu scene, the adverts and the story mode's retry join these presses; a race run by itself has none
// of them, so its buttons stay inert.
void GameInterfaceEndGameButtonsStoryDefeat::BackToMenu() {
    if (StandAlone() || clicked) return;
    clicked = true;
}

void GameInterfaceEndGameButtonsStoryDefeat::Retry(bool) {
    if (StandAlone() || clicked) return;
    clicked = true;
}

} // namespace gf

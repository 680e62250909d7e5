#include "session/end/story/GameInterfaceEndGameButtonsStoryVitory.h"

#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameButtonsStoryVitory);
GF_OPERATION(GameInterfaceEndGameButtonsStoryVitory, BackToMenu);
GF_OPERATION(GameInterfaceEndGameButtonsStoryVitory, DoubleRewards);

static bool StandAlone() {
    return RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal;
}

// The menu scene, the adverts and the story mode's reward request join these presses; a race run by itself
// has none of them, so its buttons stay inert.
void GameInterfaceEndGameButtonsStoryVitory::BackToMenu() {
    if (StandAlone() || clicked) return;
    clicked = true;
}

void GameInterfaceEndGameButtonsStoryVitory::DoubleRewards() {
    if (StandAlone() || clicked) return;
    clicked = true;
}

} // namespace gf

#pragma once
// The buttons of a story defeat: back to the menu, or race the stage again, for gas or after a video. Only
// one set shows: with the gas retry when the tank holds the stage's cost, without it otherwise.

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace gf {

class GameInterfaceEndGameButtonsStoryDefeat final : public Behaviour {
public:
    /// The buttons without the gas retry.
    Ref<Node> singleButtonsObj;
    /// The buttons with it.
    Ref<Node> doubleButtonsObj;
    Ref<Label> costDoubleText;
    /// Kept as authored in a race run by itself.
    bool canRetry = true;
    int cost = 0;
    FIELDS(singleButtonsObj, doubleButtonsObj, costDoubleText, canRetry, cost)

    bool clicked = false;

    void Setup();
    void BackToMenu();
    void Retry(bool freeRetry);
    void RetryFree() { Retry(true); }
    void RetryGas() { Retry(false); }

private:
    Task<> AddGasAndRestart();
    void RestartRace();
};

} // namespace gf

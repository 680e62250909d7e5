#pragma once
// The continue and double-reward buttons of a story win. They do nothing in a race run by itself.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceEndGameButtonsStoryVitory final : public Behaviour {
public:
    bool clicked = false;

    void BackToMenu();
    void DoubleRewards();

private:
    Task<> DoubleAndGo();
    void GoToMenu(bool afterDouble);
};

} // namespace gf

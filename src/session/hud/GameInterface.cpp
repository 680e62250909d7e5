#include "session/hud/GameInterface.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"

namespace gf {

GF_BEHAVIOUR(GameInterface);

void GameInterface::Awake() {
    data = this;
}

Task<> GameInterface::ShowControllers() {
    return AnimateControllers(true);
}

Task<> GameInterface::RemoveControllers() {
    return AnimateControllers(false);
}

Task<> GameInterface::AnimateControllers(bool show) {
    AnimatorUtilities::AnimateElement(GAME_CONTROLLER_TAG, show);
    AnimatorUtilities::AnimateElement(GAME_MINI_MAP_TAG, show);
    AnimatorUtilities::AnimateElement(RACE_TIMER_TAG, show);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_CONTROLLER_TAG);
}

void GameInterface::ActiveEndRaceInterface() {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    if (race->GameMode == MatchmakingGameMode::RaceStory) {
        if (auto* panel = endGameStoryObj.Get()) panel->SetActive(true);
        return;
    }
    // Competitive: the trophy or the league panel, by the type of the race. Only the stand-alone race
    // knows it here; the competitive game modes bring their own.
    auto* local = RaceGameLocal::local.Get();
    if (!local || !local->isOnlyLocal) return;
    bool league = local->competitiveType == CompetitiveType::League;
    if (auto* panel = (league ? endGameCompetitiveLeagueObj : endGameCompetitiveTrophyObj).Get())
        panel->SetActive(true);
}

void GameInterface::DestroyInterface() {
    Destroy(node());
}

void GameInterface::ActivateObjectives() {
    auto* race = RaceGame::race.Get();
    if (race && race->GameMode == MatchmakingGameMode::RaceCompetitive)
        if (auto* panel = objectivesObj.Get()) panel->SetActive(false);
}

} // namespace gf

/*
 * Controls which parts of the race HUD are visible and which end panel appears. Both the end panel
 * and the objectives depend on the running race's mode, and those calls do nothing while no race
 * exists. Objectives come from the local scene in a stand-alone race and from the story stage in
 * others, and the player's profile then decides whether they are still worth showing.
 */
#include "session/hud/GameInterface.h"

#include "core/data/DataController.h"
#include "core/data/records/StorySceneData.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/objectives/GameInterfaceObjectives.h"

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
    // All three groups start together, but only the controls are waited for; the map and timer may
    // still be moving when the task ends.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_CONTROLLER_TAG);
}

void GameInterface::ActiveEndRaceInterface() {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    if (race->GameMode == MatchmakingGameMode::RaceStory) {
        if (auto* panel = endGameStoryObj.Get()) panel->SetActive(true);
        return;
    }
    // Competitive: the trophy or the league panel, by the type of the race.
    bool league = RaceGameLocal::CurrentCompetitiveType() == CompetitiveType::League;
    // The panel is looked up through its reference, so one that was never assigned or is gone is
    // skipped.
    if (auto* panel = (league ? endGameCompetitiveLeagueObj : endGameCompetitiveTrophyObj).Get())
        panel->SetActive(true);
}

void GameInterface::DestroyInterface() {
    Destroy(node());
}

void GameInterface::ActivateObjectives() {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    auto* panel = objectivesObj.Get();
    if (race->GameMode != MatchmakingGameMode::RaceStory) {
        // Switched off explicitly, so a panel that was authored as active does not stay visible in
        // a competitive race.
        if (panel) panel->SetActive(false);
        return;
    }
    std::vector<StoryObjective> objectives;
    if (auto* local = RaceGameLocal::local.Get(); local && local->isOnlyLocal) {
        // Only the objective itself is taken; the met flag of the sample is dropped.
        for (const auto& objective : local->RaceObjectives()) objectives.push_back(objective.objective);
    } else if (const StorySceneData* stage = storySceneData ? storySceneData() : nullptr) {
        objectives = stage->objectives;
    }
    // Decided before the list is moved into the panel below, since the check has to read it.
    bool show = NeedShowObjectives(objectives);
    if (panel) panel->SetActive(show);
    if (show && GameInterfaceObjectives::data) GameInterfaceObjectives::data->Setup(std::move(objectives));
}

bool GameInterface::NeedShowObjectives(const std::vector<StoryObjective>& objectives) const {
    if (objectives.empty()) return false;
    // A stand-alone race shows its objectives without consulting the profile, as it has no story
    // stage to look up.
    if (auto* local = RaceGameLocal::local.Get(); local && local->isOnlyLocal) return true;
    const StorySceneData* stage = storySceneData ? storySceneData() : nullptr;
    // A null user is allowed: each objective then counts as not met, so the panel is shown.
    const UserData* user = DataController::data ? DataController::data->User().get() : nullptr;
    if (!stage) return false;
    // Shown while any objective is left to meet; flags the profile lacks count as not met.
    for (int i = 0; i < int(objectives.size()); ++i)
        if (!StageObjectiveMet(user, stage->chapter, stage->stage, i)) return true;
    return false;
}

void GameInterface::UpdateObjective(StoryObjective::Task task, float amount) {
    auto* race = RaceGame::race.Get();
    if (!race || race->GameMode != MatchmakingGameMode::RaceStory) return;
    if (auto* panel = GameInterfaceObjectives::data.Get()) panel->UpdateObjectives(task, amount);
}

bool GameInterface::StageObjectiveMet(const UserData* user, int chapter, int stage, int position) {
    // Values below 1 are refused before the unsigned conversions. Chapter 2, stage 3 reads
    // chapters[1].stages[2], while position counts from 0.
    if (!user || chapter < 1 || stage < 1 || position < 0) return false;
    const auto& chapters = user->story.chapters;
    if (std::size_t(chapter) > chapters.size()) return false;
    const auto& stages = chapters[std::size_t(chapter - 1)].stages;
    if (std::size_t(stage) > stages.size()) return false;
    const auto& record = stages[std::size_t(stage - 1)];
    // A stage can have an empty record, which counts as not met.
    return record && record->Objective(std::size_t(position));
}

} // namespace gf

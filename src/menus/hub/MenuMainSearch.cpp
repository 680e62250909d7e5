#include "menus/hub/MenuMainSearch.h"

#include "core/data/DataController.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/story/MenuStoryStage.h"
#include "session/players/PlayerController.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuMainSearch);
GF_OPERATION(MenuMainSearch, SearchTrophy);
GF_OPERATION(MenuMainSearch, SearchLeague);
GF_OPERATION(MenuMainSearch, StartStoryStage);

void MenuMainSearch::Start() {
    // Whatever race brought the player here is over.
    if (PhotonController::Instance)
        if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->DisableMatchmaking();
}

void MenuMainSearch::Update() {
    if (auto* button = leagueButton.Get()) button->interactable = LeagueUnlocked();
}

bool MenuMainSearch::LeagueUnlocked() {
    auto* data = DataController::data.Get();
    if (!data || !data->user || !data->settings) return false;
    int trophies = data->GetRaceTrophies() != 0 ? data->GetRaceTrophies() : data->user->trophies;
    return data->user->season.league.active || trophies >= data->settings->season.league.unlock.trophies;
}

void MenuMainSearch::SearchTrophy() {
    currentMode = MultiplayerMode::Normal;
    ConnectToRace();
}

void MenuMainSearch::SearchLeague() {
    if (!LeagueUnlocked()) return;
    currentMode = MultiplayerMode::League;
    ConnectToRace();
}

void MenuMainSearch::ConnectToRace() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    auto* data = DataController::data.Get();
    auto* players = PlayerController::playerController.Get();
    if (!matchmaking || matchmaking->Active() || !data || !data->user || !data->settings) return;
    int playerElo = players && players->playerData ? players->playerData->car->trophies : 0;
    matchmaking->SetGameMode(MatchmakingGameMode::RaceCompetitive, false);
    auto& mode = matchmaking->Competitive();
    if (currentMode == MultiplayerMode::League) {
        const auto& league = data->user->season.league;
        mode.SetupLeague(MenuPlayerLeague::UserLeagueDivisionData(league.divisions, league.score).division);
    } else {
        const auto& search = data->settings->matchmaking.search;
        mode.SetupTrophy(playerElo, search.eloBase, search.eloMultiplier);
    }
    matchmaking->StartRaceMatchmaking(false);
}

void MenuMainSearch::StoryRace(std::shared_ptr<StorySceneData> sceneData) {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    if (!matchmaking || matchmaking->Active() || !sceneData) return;
    matchmaking->SetGameMode(MatchmakingGameMode::RaceStory, false);
    matchmaking->Story().Setup(std::move(sceneData));
    matchmaking->StartRaceMatchmaking(false);
    // The car choice is confirmed to the server beside the start; a failure raises its own screen.
    if (auto* data = DataController::data.Get()) data->StartTask(data->UpdateCarItems());
}

void MenuMainSearch::StartStoryStage() {
    if (!SetupStoryStage()) return;
    StoryRace(storyStage->StageData());
}

bool MenuMainSearch::SetupStoryStage() {
    auto* data = DataController::data.Get();
    auto* stage = storyStage.Get();
    if (!stage || !data || !data->user || !data->settings || storyChapter < 1) return false;
    const auto& chapters = data->settings->story.chapters;
    if (std::size_t(storyChapter) > chapters.size()) return false;
    const auto& stages = chapters[std::size_t(storyChapter - 1)].stages;
    if (stages.empty()) return false;
    // The chapter's next unbeaten stage; the last one once every stage is won.
    int current = 1;
    std::shared_ptr<UserDataStoryStage> record;
    const auto& progress = data->user->story.chapters;
    if (std::size_t(storyChapter) <= progress.size()) {
        const auto& chapter = progress[std::size_t(storyChapter - 1)];
        current = std::clamp(chapter.currentStage, 1, int(stages.size()));
        if (std::size_t(current) <= chapter.stages.size()) record = chapter.stages[std::size_t(current - 1)];
    }
    stage->Setup(storyChapter, current, record, stages[std::size_t(current - 1)], true);
    return true;
}

} // namespace gf

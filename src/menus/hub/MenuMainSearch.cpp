/*
 * Runs the race button as a small state machine over status and nextStatus, driven once a frame by
 * Update. Calls such as SearchRace, Hide or ShowBuyButton note the wanted state through SwapTo;
 * Update changes status once the old label has played out, and polls matchmaking while Searching
 * is shown. The race itself is handed over at once, by ConnectToRace for the hub or StoryRace for
 * a chapter stage, without waiting for the label.
 */
#include "menus/hub/MenuMainSearch.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingFindingRoom.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/multiplayer/MenuMultiplayer.h"
#include "menus/story/MenuStoryStage.h"
#include "session/players/PlayerController.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuMainSearch);
GF_OPERATION(MenuMainSearch, SearchRace);
GF_OPERATION(MenuMainSearch, SetSearching);
GF_OPERATION(MenuMainSearch, CancelSearchingClick);
GF_OPERATION(MenuMainSearch, StartStoryStage);

namespace {
PhotonMatchmaking* Matchmaking() {
    return PhotonMatchmaking::Instance.Get();
}
} // namespace

void MenuMainSearch::Awake() {
    data = this;
}

void MenuMainSearch::OnDestroy() {
    // Cleared only while it still points here, so a button that woke earlier in a new scene keeps
    // its registration.
    if (data.Get() == this) data = nullptr;
}

void MenuMainSearch::Start() {
    // Whatever race brought the player here is over.
    if (PhotonController::Instance)
        if (auto* matchmaking = Matchmaking()) matchmaking->DisableMatchmaking();
}

// Null means the state has no label: Hide shows nothing, and Disable is the gap between two
// labels.
const char* MenuMainSearch::TagOf(MenuSearchStatus value) {
    switch (value) {
    case MenuSearchStatus::Buy:
        return BUY_TAG;
    case MenuSearchStatus::Ready:
        return RACE_TAG;
    case MenuSearchStatus::Searching:
        return SEARCH_TAG;
    case MenuSearchStatus::StartingGame:
        return CONNECTING_TAG;
    case MenuSearchStatus::Disable:
    case MenuSearchStatus::Hide:
        break;
    }
    return nullptr;
}

void MenuMainSearch::ActiveAnimation(bool showed) {
    // A state without a label leaves currentTag alone. Update empties it between labels, so
    // playing out from Disable or Hide animates nothing.
    if (const char* tag = TagOf(status)) currentTag = tag;
    if (!currentTag.empty()) AnimatorUtilities::AnimateElement(currentTag, showed);
}

// A second call before the swap is done replaces nextStatus, so the last request wins.
void MenuMainSearch::SwapTo(MenuSearchStatus next) {
    ActiveAnimation(false);
    nextStatus = next;
}

void MenuMainSearch::Update() {
    // Disable in nextStatus means no request is pending. From Ready to Searching: SwapTo plays
    // "Race" out, a later Update finds it finished and sets status to Disable, the Update after
    // that sets Searching and plays "Search" in, and polling starts one frame later.
    if (nextStatus != MenuSearchStatus::Disable) {
        if (status == MenuSearchStatus::Disable) {
            status = nextStatus;
            nextStatus = MenuSearchStatus::Disable;
            ActiveAnimation(true);
        } else if (currentTag.empty() || AnimatorUtilities::DOTweenAnimationIsOff(currentTag)) {
            // The old label has played out; the new one comes in next frame.
            status = MenuSearchStatus::Disable;
            currentTag.clear();
        }
        // No polling while a swap is pending, or a search that has ended would ask for Ready again
        // on each frame of the fade.
        return;
    }
    if (status == MenuSearchStatus::Searching) PollSearch();
}

void MenuMainSearch::RefreshCount(const PhotonMatchmaking& matchmaking) {
    if (auto* text = searchNumbersText.Get()) text->SetText(matchmaking.GetSearchingLabel());
}

void MenuMainSearch::PollSearch() {
    auto* matchmaking = Matchmaking();
    if (!matchmaking || !matchmaking->Starting()) {
        // If the start is withdrawn after the full count was shown, the next one has to show its
        // count again.
        isFull = false;
        // Still active means players are being gathered; inactive means the search ended or never
        // began, so the button returns to Ready.
        if (matchmaking && matchmaking->Active())
            RefreshCount(*matchmaking);
        else
            SwapTo(MenuSearchStatus::Ready);
        return;
    }
    // One frame shows the full count before the button says it is connecting.
    if (!isFull) {
        RefreshCount(*matchmaking);
        isFull = true;
        return;
    }
    SwapTo(MenuSearchStatus::StartingGame);
    isFull = false;
}

void MenuMainSearch::SearchRace() {
    SwapTo(MenuSearchStatus::Searching);
    // A hand-over that finds no matchmaking reports nothing here. The label still goes to
    // Searching, and the first poll then brings it back to Ready.
    ConnectToRace();
}

void MenuMainSearch::ConnectToRace() {
    auto* matchmaking = Matchmaking();
    auto* store = DataController::data.Get();
    auto* players = PlayerController::playerController.Get();
    if (!matchmaking || matchmaking->Active() || !store || !store->user || !store->settings) return;
    // Without a player car the rating is 0 and the search still goes ahead.
    int playerElo = players && players->playerData && players->playerData->car ? players->playerData->car->trophies : 0;
    matchmaking->SetGameMode(MatchmakingGameMode::RaceCompetitive, false);
    auto& mode = matchmaking->Competitive();
    auto* hub = MenuMultiplayer::Instance.Get();
    if (hub && hub->MultiplayerMode() == MenuMultiplayer::Mode::League) {
        const auto& league = store->user->season.league;
        // Below the first threshold the player races with the first division.
        int division = MenuPlayerLeague::UserLeagueDivisionData(league.divisions, league.score).division;
        mode.SetupLeague(std::max(division, 1));
    } else {
        // The search's own settings, so a development copy on the realtime object is honoured too.
        const auto& search = PhotonMatchmakingFindingRoom::Settings();
        mode.SetupTrophy(playerElo, search.eloBase, search.eloMultiplier);
    }
    matchmaking->StartRaceMatchmaking(false);
}

void MenuMainSearch::StoryRace(std::shared_ptr<StorySceneData> sceneData) {
    auto* matchmaking = Matchmaking();
    // Checked before the mode is touched, so a race already being searched keeps its own settings.
    if (!matchmaking || matchmaking->Active() || !sceneData) return;
    matchmaking->SetGameMode(MatchmakingGameMode::RaceStory, false);
    matchmaking->Story().Setup(std::move(sceneData));
    matchmaking->StartRaceMatchmaking(false);
    // The car choice is confirmed to the server beside the start; a failure raises its own screen.
    if (auto* store = DataController::data.Get()) store->StartTask(store->UpdateCarItems());
}

void MenuMainSearch::CancelSearching(bool showAlert) {
    auto* matchmaking = Matchmaking();
    // Once the race is starting it can no longer be called off: no alert, no disconnect and no
    // change of label.
    if (matchmaking && matchmaking->Starting()) return;
    if (showAlert) AnimatorUtilities::AnimateElement(SEARCH_CANCELED_ALERT_TAG, true);
    if (matchmaking) matchmaking->DisableMatchmaking();
    SwapTo(MenuSearchStatus::Ready);
}

void MenuMainSearch::CancelSearchingAd() {
    // Without this test the call would raise the alert and turn a button showing Buy, or a hidden
    // one, to Ready.
    if (status == MenuSearchStatus::Searching) CancelSearching(true);
}

void MenuMainSearch::CancelSearchingChangeScene() {
    if (status == MenuSearchStatus::Searching) CancelSearching(true);
}

void MenuMainSearch::CancelSearchingChangeCar() {
    if (status == MenuSearchStatus::Searching) CancelSearching(true);
}

bool MenuMainSearch::CanChangeCar() {
    auto* matchmaking = Matchmaking();
    // The same test that makes CancelSearching give up, so a car change is refused just when the
    // search could not be cancelled for it.
    return !matchmaking || !matchmaking->Starting();
}

void MenuMainSearch::Active() {
    // Sets the request without playing a label out. From Disable, the next Update brings Ready in.
    nextStatus = MenuSearchStatus::Ready;
}

void MenuMainSearch::Hide() {
    // The cancel asks for Ready, and the SwapTo below overwrites that with Hide before Update sees
    // it, so the order matters.
    CancelSearching(false);
    SwapTo(MenuSearchStatus::Hide);
}

void MenuMainSearch::ShowBuyButton() {
    // The search must end here: polling runs only under Searching, so nothing would follow it once
    // Buy is shown.
    if (auto* matchmaking = Matchmaking(); matchmaking && matchmaking->Active()) matchmaking->DisableMatchmaking();
    SwapTo(MenuSearchStatus::Buy);
}

void MenuMainSearch::RemoveBuyButton() {
    SwapTo(MenuSearchStatus::Ready);
}

void MenuMainSearch::SetStartingGame() {
    SwapTo(MenuSearchStatus::StartingGame);
    // The next search starts with its full-count frame again.
    isFull = false;
}

void MenuMainSearch::StartStoryStage() {
    if (!SetupStoryStage()) return;
    // Setup comes first because StageData is read from the node it fills; its success also
    // guarantees that storyStage is set.
    StoryRace(storyStage->StageData());
}

bool MenuMainSearch::SetupStoryStage() {
    auto* store = DataController::data.Get();
    auto* stage = storyStage.Get();
    // Chapters count from 1, so chapter 2 reads index 1. A chapter of 0 would pass the size test
    // below and index before the start.
    if (!stage || !store || !store->user || !store->settings || storyChapter < 1) return false;
    const auto& chapters = store->settings->story.chapters;
    if (std::size_t(storyChapter) > chapters.size()) return false;
    const auto& stages = chapters[std::size_t(storyChapter - 1)].stages;
    // Also keeps the clamp below valid, since its upper bound must not be under 1.
    if (stages.empty()) return false;
    // The chapter's next unbeaten stage; the last one once every stage is won.
    int current = 1;
    std::shared_ptr<UserDataStoryStage> record;
    const auto& progress = store->user->story.chapters;
    // The profile may hold fewer chapters than the settings; the stage is then 1 with no record.
    if (std::size_t(storyChapter) <= progress.size()) {
        const auto& chapter = progress[std::size_t(storyChapter - 1)];
        // With 5 stages, a saved 6 gives 5 and a saved 0 gives 1, so the index into stages stays
        // in range.
        current = std::clamp(chapter.currentStage, 1, int(stages.size()));
        if (std::size_t(current) <= chapter.stages.size()) record = chapter.stages[std::size_t(current - 1)];
    }
    stage->Setup(storyChapter, current, record, stages[std::size_t(current - 1)], true);
    return true;
}

} // namespace gf

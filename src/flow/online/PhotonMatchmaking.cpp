/*
 * Carries a race request from the chosen mode to the start of its race. SetGameMode picks the
 * mode, then StartRaceMatchmaking sends it one of three ways: a tutorial is just marked Starting,
 * an online mode goes through FindingRoom and Room, and the rest start offline at once. Update
 * moves the online path on by polling the status of the search and room behaviours on the same
 * node, while those two watch this object's Status and stand down when it leaves their phase.
 * Callers that reach StartRaceMatchmaking without a mode get an exception.
 */
#include "flow/online/PhotonMatchmaking.h"

#include "core/data/DataController.h"
#include "core/services/VibrationManager.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmakingFindingRoom.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "session/end/story/GameInterfaceEndGameStory.h"
#include "session/flow/RaceGame.h"
#include "session/hud/GameInterface.h"
#include "session/players/PlayerController.h"

#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(PhotonMatchmaking);

namespace {

/// What the story end screen reads of the running story race, refreshed at each read.
GameInterfaceEndGameStoryReport storyReport;

// Hands out the address of one shared record, so what a caller holds is overwritten by the next
// read. Null means the current mode is not the story or its stage has no scene data yet.
const GameInterfaceEndGameStoryReport* StoryReport() {
    auto* story = PhotonMatchmaking::CurrentStory();
    if (!story || !story->sceneData) return nullptr;
    storyReport.finished = story->Status == PhotonGameMode::GameModeStatus::Finished;
    storyReport.result = story->RaceResult ? std::optional<StoryRaceResult>(*story->RaceResult) : std::nullopt;
    storyReport.objectives = story->Objectives;
    storyReport.stored = story->UserData;
    storyReport.isBossStage = story->sceneData->isBossStage;
    storyReport.bossName = story->BossName;
    return &storyReport;
}

} // namespace

void PhotonMatchmaking::Awake() {
    // A duplicate stops here, before it can point the static hooks below at itself.
    if (!RegisterSingleton(Instance, *this)) return;
    // The map holds addresses of this object's own members, so they stay good exactly as long as
    // it lives. CurrentGameMode is compared against the same addresses to tell the kinds apart.
    gameModes = {{MatchmakingGameMode::RaceCompetitive, &competitive}, {MatchmakingGameMode::RaceStory, &story}};
    if (!node().Get<PhotonMatchmakingFindingRoom>()) node().Add<PhotonMatchmakingFindingRoom>();
    if (!node().Get<PhotonMatchmakingRoom>()) node().Add<PhotonMatchmakingRoom>();
    // The hooks look the current mode up at each call instead of capturing it, so they follow
    // every change of mode and give null or nothing when another kind is current.
    GameInterface::storySceneData = [] {
        auto* mode = CurrentStory();
        return mode ? mode->SceneData() : nullptr;
    };
    GameInterfaceEndGameStory::storyReport = StoryReport;
    PlayerController::leagueDivision = []() -> std::optional<int> {
        auto* mode = CurrentCompetitive();
        if (!mode || mode->Type != CompetitiveType::League) return std::nullopt;
        return mode->playerElo;
    };
}

void PhotonMatchmaking::Start() {
    if (Instance.Get() == this) KeepAcrossSceneLoads(*this);
}

void PhotonMatchmaking::OnDestroy() {
    // A duplicate being destroyed must leave the hooks of the registered instance in place.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    GameInterface::storySceneData = nullptr;
    GameInterfaceEndGameStory::storyReport = nullptr;
    PlayerController::leagueDivision = nullptr;
}

PhotonGameModeRaceCompetitive* PhotonMatchmaking::CurrentCompetitive() {
    auto* self = Instance.Get();
    return self && self->CurrentGameMode == &self->competitive ? &self->competitive : nullptr;
}

PhotonGameModeRaceStory* PhotonMatchmaking::CurrentStory() {
    auto* self = Instance.Get();
    return self && self->CurrentGameMode == &self->story ? &self->story : nullptr;
}

void PhotonMatchmaking::SetGameMode(MatchmakingGameMode gameMode, bool force) {
    // Without force the choice is locked from the search until the matchmaking is disabled, so a
    // running race keeps its mode.
    if (!force && Status != MatchmakingStatus::Disable) return;
    activeTime = 0;
    GameMode = gameMode;
    CurrentGameMode = gameModes.at(gameMode);
}

void PhotonMatchmaking::StartRaceMatchmaking(bool isTutorial) {
    if (!CurrentGameMode) throw std::logic_error("StartRaceMatchmaking needs a game mode: call SetGameMode first");
    if (CurrentGameMode->Tutorial && isTutorial) {
        // No start task is launched on this path. Update ignores Starting, so neither the time
        // budget nor the room phase touches a tutorial.
        Status = MatchmakingStatus::Starting;
        return;
    }
    if (CurrentGameMode->Online) {
        // The budget covers search and room wait together, since activeTime is cleared by
        // SetGameMode and not between the phases. With a budget of 40 seconds, a search of 30
        // leaves 10 for the room.
        maxActiveSeconds = PhotonUtilities::CalculateMaxActiveSeconds();
        Status = MatchmakingStatus::FindingRoom;
        if (auto* search = PhotonMatchmakingFindingRoom::Instance.Get()) search->StartFindingRoom();
        return;
    }
    StartOffline();
}

void PhotonMatchmaking::StartOnline() {
    Status = MatchmakingStatus::Starting;
    VibrationManager::Vibrate(HapticTypes::Success);
    StartTask(CurrentGameMode->OnlineStart());
}

void PhotonMatchmaking::ResolveLongTime() {
    // The connection is dropped before bots are raced, so the offline race does not begin with the
    // player still held in a room. A mode that has no offline form ends the matchmaking instead.
    if (auto* controller = PhotonController::Instance.Get()) controller->DisconnectFromPhoton();
    if (CurrentGameMode && CurrentGameMode->Offline)
        StartOffline();
    else
        DisableMatchmaking();
}

void PhotonMatchmaking::Update() {
    // Starting is left out as well, or the budget could run out under a race that has already
    // begun and start a second one.
    if (Instance.Get() != this || Status == MatchmakingStatus::Disable || Status == MatchmakingStatus::Starting) return;
    activeTime += Time::UnscaledDeltaTime();
    if (activeTime > maxActiveSeconds) {
        ResolveLongTime();
        return;
    }
    if (Status == MatchmakingStatus::Room) {
        auto* room = PhotonMatchmakingRoom::Instance.Get();
        if (!room) return;
        // Closed is the room's signal that its players are settled, and Error covers both a room
        // that could not be made and a master left alone. Any other room status means waiting for
        // the next frame.
        if (room->Status == PhotonMatchmakingRoom::RoomStatus::Closed)
            StartOnline();
        else if (room->Status == PhotonMatchmakingRoom::RoomStatus::Error)
            ResolveLongTime();
        return;
    }
    auto* search = PhotonMatchmakingFindingRoom::Instance.Get();
    auto* controller = PhotonController::Instance.Get();
    // A disabled search may have joined a room, run out of tries or never begun. All three lead to
    // the room phase, where CreateRoomIfNeed tells them apart by whether a room is already held.
    // The move waits until the controller is ready.
    if (search && search->Status == PhotonMatchmakingFindingRoom::FindingRoomStatus::Disable && controller &&
        controller->IsConnectedAndReady()) {
        Status = MatchmakingStatus::Room;
        if (auto* room = PhotonMatchmakingRoom::Instance.Get()) room->CreateRoomIfNeed();
    }
}

void PhotonMatchmaking::StartOffline() {
    Status = MatchmakingStatus::Starting;
    VibrationManager::Vibrate(HapticTypes::Success);
    StartTask(CurrentGameMode->OfflineStart());
}

void PhotonMatchmaking::RestartStory() {
    // Force is needed because a started race leaves the status at Starting, which SetGameMode
    // would otherwise refuse. The retry comes before the start so that the mode is prepared when
    // its start task runs.
    SetGameMode(MatchmakingGameMode::RaceStory, true);
    story.Retry();
    StartRaceMatchmaking(false);
    RaceGame::CleanInstance();
}

int PhotonMatchmaking::StoryGasLeft() {
    auto* data = DataController::data.Get();
    if (!data || !data->settings || !data->user) return 0;
    // A profile without a gas record counts as nothing consumed: with a maximum of 5 that gives 5,
    // and with 2 consumed it gives 3.
    int consumed = data->user->story.gas ? data->user->story.gas->consumed : 0;
    return data->settings->story.gas.max - consumed;
}

std::string PhotonMatchmaking::GetSearchingLabel() const {
    int total = CurrentGameMode ? CurrentGameMode->TotalPlayers : 0;
    return std::to_string(PhotonUtilities::CalculateCurrentPlayers()) + "<size=75%>/" + std::to_string(total);
}

void PhotonMatchmaking::DisableMatchmaking() {
    // The search and room behaviours are not told directly; they see this status in their next
    // Update and reset themselves. Code that still needs the mode must use it before this call.
    Status = MatchmakingStatus::Disable;
    CurrentGameMode = nullptr;
    if (auto* controller = PhotonController::Instance.Get()) controller->DisconnectFromPhoton();
}

} // namespace gf

/*
 * Follows one online room from its making to the end of its race. Status goes from Creating to
 * Created, where players gather, and then to Closed, which PhotonMatchmaking polls as the order to
 * start; Ready and Playing are tested here but set by other code. Update handles the timeouts and
 * lost connections, and the On... methods take in the room service's events. The master decides
 * when the room closes and counts the ready reports, while the other machines follow the room's
 * open flag. Failures end either in Error, which sends the matchmaking to bots, or in one of the
 * three ways out that disable it.
 */
#include "flow/online/PhotonMatchmakingRoom.h"

#include "core/data/DataController.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonRemoteProcedureCalls.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PresentationUtilities.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(PhotonMatchmakingRoom);

namespace {
PhotonController* Controller() {
    return PhotonController::Instance.Get();
}
PhotonGameMode* Mode() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    return matchmaking ? matchmaking->CurrentGameMode : nullptr;
}
} // namespace

void PhotonMatchmakingRoom::Awake() {
    // A duplicate must not subscribe, or each scene load would be handled twice.
    if (!RegisterSingleton(Instance, *this)) return;
    World::Current().OnSceneLoaded(*this, [this](Scene& scene) { OnSceneLoaded(scene); });
}

void PhotonMatchmakingRoom::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

const SettingsDataMatchmakingRoom& PhotonMatchmakingRoom::Settings() {
    static const SettingsDataMatchmakingRoom none;
    auto* self = Instance.Get();
    if (self && self->settings) return *self->settings;
    std::optional<SettingsDataMatchmakingRoom> found;
    auto* controller = Controller();
    auto* data = DataController::data.Get();
    if (controller && controller->useEditorSettings)
        found = controller->matchmakingRoomSettings;
    else if (data && data->settings)
        found = data->settings->matchmaking.room;
    // Nothing is cached before the settings document is there.
    if (!found) return none;
    if (!self) {
        static SettingsDataMatchmakingRoom loose;
        loose = *found;
        return loose;
    }
    // Cached for the life of this instance; until a source exists the defaults are returned and
    // the lookup is repeated.
    self->settings = found;
    return *self->settings;
}

bool PhotonMatchmakingRoom::IsMaster() const {
    auto* controller = Controller();
    return controller && controller->InRoom() && controller->IsMasterClient();
}

bool PhotonMatchmakingRoom::InRoom() const {
    auto* controller = Controller();
    return controller && controller->InRoom();
}

int PhotonMatchmakingRoom::PlayersInRoom() const {
    auto* controller = Controller();
    return controller && controller->InRoom() ? int(controller->PlayerList().size()) : 0;
}

// The place in the rising actor list, so machines with the same list agree on it without
// exchanging anything. With actors 1, 3 and 4, actor 3 gets 1, and it moves to 0 if actor 1
// leaves. Outside a room the result is also 0, so 0 alone does not prove a first place.
int PhotonMatchmakingRoom::PlayerIndex() const {
    auto* controller = Controller();
    if (!controller || !controller->InRoom()) return 0;
    auto list = controller->PlayerList();
    auto it = std::find(list.begin(), list.end(), controller->LocalActor());
    return it == list.end() ? 0 : int(it - list.begin());
}

float PhotonMatchmakingRoom::TimePercentage() const {
    // The floor of 1 avoids dividing by zero while no room time is set. The share is not capped: a
    // player who is not master keeps counting past the limit until the room closes.
    return activeTime / std::max(maxRoomTime, 1.f);
}

void PhotonMatchmakingRoom::CreateRoomIfNeed() {
    // A successful search arrives here already in a room and skips the making. Otherwise Created
    // has to wait for the service's OnCreatedRoom.
    if (InRoom())
        SetCreated();
    else
        CreateRoom();
}

void PhotonMatchmakingRoom::CreateRoom() {
    Log::Info("Creating Room");
    // Set before the request, because both answers to it are ignored in any other status.
    Status = RoomStatus::Creating;
    auto* mode = Mode();
    auto* controller = Controller();
    if (!mode || !controller) {
        Status = RoomStatus::Error;
        return;
    }
    controller->CreateRoom(mode->GetRoomOptions());
}

void PhotonMatchmakingRoom::SetCreated() {
    // Everything counted for an earlier room is cleared before the status becomes Created, so old
    // ready reports cannot count towards this race.
    activeTime = 0;
    playersReady = 0;
    readyActors.clear();
    PhotonRemoteProcedureCalls::ResetRace();
    Status = RoomStatus::Created;
    auto* mode = Mode();
    maxRoomTime = mode ? mode->GetRoomMaxTime() : 0;
}

void PhotonMatchmakingRoom::StartGameRoom() {
    // Each machine marks itself Closed, but just the master shuts the room. The others see the
    // shut room in Update and come here themselves. IsMaster has already checked the controller,
    // so it is not null in the next call.
    Status = RoomStatus::Closed;
    if (IsMaster()) Controller()->SetRoomOpen(false);
}

void PhotonMatchmakingRoom::AddPlayerReady(int sender) {
    if (!IsMaster()) return;
    // A player's report counts once, and only from a player of the room.
    auto players = Controller()->PlayerList();
    if (std::find(players.begin(), players.end(), sender) == players.end()) return;
    if (std::find(readyActors.begin(), readyActors.end(), sender) != readyActors.end()) return;
    readyActors.push_back(sender);
    ++playersReady;
    // The count is compared with the players present now. With four in the room, the fourth
    // distinct report made in Ready starts the race, and a repeated report never gets this far.
    if (playersReady == PlayersInRoom() && Status == RoomStatus::Ready) {
        Status = RoomStatus::AllReady;
        if (auto* mode = Mode()) mode->OnlineAllReady();
    }
}

// The quiet way out: no screen is shown and the mode is not told, unlike CancelRoom and
// DisconnectRoom.
void PhotonMatchmakingRoom::GiveUpRoom() {
    if (Status == RoomStatus::Disable) return;
    Status = RoomStatus::Disable;
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->DisableMatchmaking();
}

Task<> PhotonMatchmakingRoom::CancelRoom() {
    if (Status == RoomStatus::Disable) co_return;
    // Set before the first wait, so a second call, as when two players leave together, returns at
    // once and does not show the screen twice.
    Status = RoomStatus::Disable;
    co_await PresentationUtilities::RaceCancelled();
    // The mode is looked up after the wait, since it may have gone meanwhile, and used before
    // DisableMatchmaking clears it.
    if (auto* mode = Mode()) co_await mode->CancelRace();
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->DisableMatchmaking();
}

// Same order of steps as CancelRoom, for a connection lost on this machine: another screen, and
// DisconnectRace in place of CancelRace.
Task<> PhotonMatchmakingRoom::DisconnectRoom() {
    if (Status == RoomStatus::Disable) co_return;
    Status = RoomStatus::Disable;
    co_await PresentationUtilities::ConnectionError();
    if (auto* mode = Mode()) co_await mode->DisconnectRace();
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->DisableMatchmaking();
}

void PhotonMatchmakingRoom::DisconnectIfNeed() {
    auto* controller = Controller();
    auto* mode = Mode();
    if (!mode) return;
    // A lost connection matters while the mode is Started. Once it is Finished the room is simply
    // let go, so a drop on the end screens brings up no error.
    if ((!controller || !controller->IsConnected()) && mode->Status == PhotonGameMode::GameModeStatus::Started)
        StartTask(DisconnectRoom());
    else if (mode->Status == PhotonGameMode::GameModeStatus::Finished)
        Status = RoomStatus::Disable;
}

void PhotonMatchmakingRoom::Update() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    using MStatus = PhotonMatchmaking::MatchmakingStatus;
    // The room may live while the matchmaking is in Room or Starting. In any other status it is
    // dropped here, which is how DisableMatchmaking reaches it.
    if ((!matchmaking || (matchmaking->Status != MStatus::Room && matchmaking->Status != MStatus::Starting)) &&
        Status != RoomStatus::Disable) {
        Status = RoomStatus::Disable;
        maxRoomTime = activeTime = waitingPlayersTime = 0;
        playersReady = 0;
        readyActors.clear();
        return;
    }
    auto* controller = Controller();
    switch (Status) {
    case RoomStatus::Created:
        activeTime += Time::UnscaledDeltaTime();
        if (IsMaster()) {
            // When time is up, two or more players race even if the room is not full. A master
            // still alone reports Error, and the matchmaking turns to bots.
            if (activeTime > maxRoomTime) {
                if (PlayersInRoom() > 1)
                    StartGameRoom();
                else
                    Status = RoomStatus::Error;
            }
        } else if (controller && controller->InRoom() && !controller->RoomIsOpen()) {
            StartGameRoom();
        }
        break;
    case RoomStatus::Closed: {
        float progress = controller ? controller->LevelLoadingProgress() : 0.f;
        // Both ends are left out: 0 also means that no level load is running, and the full bar is
        // set by SceneLoadedSteps.
        if (progress > 0 && progress < 1)
            if (auto* overlay = Presentation::data.Get()) overlay->SetLoadingProgress(progress);
        // Held at zero until the status leaves Closed, so the wait in Ready does not include the
        // scene load.
        waitingPlayersTime = 0;
        // Not in the Part: a start whose connection went before the race scene came would wait forever.
        if (!controller || !controller->IsConnected()) DisconnectIfNeed();
        break;
    }
    case RoomStatus::Ready:
        // The master alone calls the race off when players take too long to report. This clock
        // runs on DeltaTime, unlike the unscaled one used in Created.
        if (IsMaster() && waitingPlayersTime > Settings().complete.raceConnectingMaxTime) {
            StartTask(CancelRoom());
            return;
        }
        DisconnectIfNeed();
        waitingPlayersTime += Time::DeltaTime();
        break;
    case RoomStatus::AllReady:
    case RoomStatus::Playing:
        DisconnectIfNeed();
        break;
    case RoomStatus::Disable:
    case RoomStatus::Creating:
    case RoomStatus::Error:
        break;
    }
}

// --- The room service's word ---

void PhotonMatchmakingRoom::OnCreatedRoom() {
    Log::Info("OnCreatedRoom");
    // An answer that comes after the room was given up finds another status and is ignored, here
    // and in OnCreateRoomFailed.
    if (Status == RoomStatus::Creating) SetCreated();
}

void PhotonMatchmakingRoom::OnCreateRoomFailed(int code, const std::string& message) {
    Log::Info("OnCreateRoomFailed: {} - {}", code, message);
    if (Status == RoomStatus::Creating) Status = RoomStatus::Error;
}

void PhotonMatchmakingRoom::OnPlayerEnteredRoom(int) {
    Log::Info("New player has joined the room");
    auto* mode = Mode();
    // The player who fills the room starts the race without waiting for maxRoomTime: with a total
    // of 4, the entry that brings the count to 4.
    if (Status == RoomStatus::Created && IsMaster() && mode && PlayersInRoom() == mode->TotalPlayers) StartGameRoom();
}

void PhotonMatchmakingRoom::OnPlayerLeftRoom(int actor) {
    Log::Info("Player has left the room");
    auto* mode = Mode();
    // Once racing, a leaver is taken out and the race goes on. Between closing and the start, one
    // leaver cancels the race for this machine. While the room is still gathering, nothing needs
    // doing, as the count is read afresh each time.
    if (Status == RoomStatus::Playing) {
        if (mode) mode->RemovePlayer(actor);
    } else if (Status == RoomStatus::Closed || Status == RoomStatus::Ready || Status == RoomStatus::AllReady) {
        StartTask(CancelRoom());
    }
}

void PhotonMatchmakingRoom::OnMasterClientSwitched(int) {
    // There is no state to hand over for the timeouts: IsMaster is asked at each use, and the room
    // and waiting clocks run on every machine, so a new master carries on from its own.
    Log::Info("Switch Master");
}

void PhotonMatchmakingRoom::OnSceneLoaded(Scene& scene) {
    // Loads outside a room, such as those of an offline race, pass by untouched.
    if (!InRoom() || Status == RoomStatus::Disable) return;
    // The mode gets the scene before the loading overlay starts to close, so its setup is not left
    // until after the reveal.
    if (auto* mode = Mode()) mode->OnlineSceneLoaded(scene);
    StartTask(SceneLoadedSteps());
}

Task<> PhotonMatchmakingRoom::SceneLoadedSteps() {
    auto* overlay = Presentation::data.Get();
    if (!overlay) co_return;
    overlay->SetLoadingProgress(1);
    co_await overlay->DisableLoading();
    // A connection lost or a race called off while the bar closed: that screen is the only way on.
    if (Presentation::SystemScreenShown()) co_return;
    // The overlay is read again instead of reusing the pointer, because it may have been destroyed
    // during the wait.
    if (Presentation::data) co_await Presentation::data->SetPresentation(false);
}

} // namespace gf

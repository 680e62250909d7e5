/*
 * Takes an online race from the master's race data to the running start and builds each machine's
 * share of the grid. The Send methods broadcast a remote call by name to the whole room, and their
 * counterparts act on the local race and room. The order is race data, car presentation,
 * countdown, start. During the countdown only the master keeps the clock, and its start call then
 * moves a waiting room to Playing. State lives in the room, matchmaking and race singletons, so
 * the methods look these up anew and do nothing when a needed one is gone.
 */
#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"

#include "core/data/DataController.h"
#include "flow/modes/PhotonGameModeRaceCompetitive.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "flow/online/PhotonRemoteProcedureCalls.h"
#include "race/car/RaceCarSync.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"

#include "engine/base/Log.h"
#include "engine/net/NetworkView.h"

namespace gf {

namespace {
bool Connected() {
    auto* controller = PhotonController::Instance.Get();
    return controller && controller->IsConnected();
}
// The name is logged before the connection check, so a log line alone does not show that the call
// went out.
void SendToAll(const char* name, rooms::Args args = {}) {
    Log::Info("{}", name);
    if (!Connected()) return;
    if (auto* view = PhotonRemoteProcedureCalls::GetPhotonView())
        view->RPC(name, RpcTarget::AllBuffered, std::move(args));
}
} // namespace

// On a grid of 6 with 4 players, bots is 2, a is 0 and r is 2. Players 0 to 3 take car slots 3, 2,
// 1 and 0, and players 0 and 1 take one bot each, in slots 4 and 5.
OnlineGridShare PhotonGameModeRaceCompetitiveOnline::GridShare(int i, int total, int players) {
    OnlineGridShare share;
    share.mainSlot = players - 1 - i;
    int bots = std::max(total - players, 0);
    int a = players > 0 ? bots / players : 0;
    int r = players > 0 ? bots % players : 0;
    if (i < r) {
        share.bots = a + 1;
        share.firstBotSlot = players + i * (a + 1);
    } else {
        share.bots = a;
        // The r players before this one hold one extra bot each, hence the added r. With no bots
        // to place the slot can lie past the grid, and CreateCars then skips it.
        share.firstBotSlot = players + r + i * a;
    }
    return share;
}

void PhotonGameModeRaceCompetitiveOnline::CreateCars(int roomPlayerIndex, int totalPlayers, int playersInRoom) {
    if (auto* data = DataController::data.Get()) data->UpdatePlayer();
    auto share = GridShare(roomPlayerIndex, totalPlayers, playersInRoom);
    PhotonGameModeUtilities::CreateOnlineMainCar(share.mainSlot);
    if (share.bots > 0) PhotonGameModeUtilities::CreateOnlineBotsCar(share.bots, share.firstBotSlot);
}

void PhotonGameModeRaceCompetitiveOnline::SendRaceData(const RaceData& raceInfo) {
    SendToAll("RPC_SendRaceData", {int32_t(raceInfo.id), raceInfo.scene, raceInfo.track, raceInfo.modifiers});
}

void PhotonGameModeRaceCompetitiveOnline::ReceiveRaceData(int raceId, std::string scene, std::string track,
                                                          std::vector<std::string> modifiers) {
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    auto* mode = PhotonMatchmaking::CurrentCompetitive();
    // The master has its own; a client without a competitive mode in a room has nothing to join.
    if (!room || room->IsMaster() || !mode) return;
    auto data = std::make_shared<RaceData>();
    data->id = raceId;
    data->scene = std::move(scene);
    data->track = std::move(track);
    data->modifiers = std::move(modifiers);
    // Set here because SendRaceData passes only the id, scene, track and modifiers.
    data->showWaitingForPlayers = true;
    room->StartTask(mode->OnlineStartJoin(std::move(data)));
}

void PhotonGameModeRaceCompetitiveOnline::SendStartCarPresentation() {
    SendToAll("RPC_StartCarPresentation");
}

void PhotonGameModeRaceCompetitiveOnline::StartCarPresentation() {
    if (auto* race = RaceGame::race.Get()) race->StartCarPresentation();
}

void PhotonGameModeRaceCompetitiveOnline::SendStartCount() {
    SendToAll("RPC_StartCounter");
}

void PhotonGameModeRaceCompetitiveOnline::StartCounter() {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    race->StartRaceCounter();
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    // The call reaches the master too, and it alone times the countdown; otherwise every client
    // would send its own start.
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get(); matchmaking && room && room->IsMaster())
        matchmaking->StartTask(WaitRaceCounter());
}

namespace {
/// Every grid of the room is built and the race not yet called off: the only time a start means anything.
bool RoomAwaitsStart(const PhotonMatchmakingRoom* room) {
    using RoomStatus = PhotonMatchmakingRoom::RoomStatus;
    return room && (room->Status == RoomStatus::Ready || room->Status == RoomStatus::AllReady);
}
} // namespace

Task<> PhotonGameModeRaceCompetitiveOnline::WaitRaceCounter() {
    co_await Seconds(RaceGame::COUNTER_TIME);
    // The room is looked up again after the wait, since it may have closed or changed status
    // during the countdown.
    if (RoomAwaitsStart(PhotonMatchmakingRoom::Instance.Get())) SendStartRace();
}

void PhotonGameModeRaceCompetitiveOnline::SendStartRace() {
    SendToAll("RPC_StartRace");
}

void PhotonGameModeRaceCompetitiveOnline::StartRace() {
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    // A race called off a moment before its start stays off: playing it would report a lost connection
    // beside the cancel.
    if (!RoomAwaitsStart(room)) return;
    GameTime::UpdateGameTimeScale(PhotonGameModeRaceCompetitive::timeScale);
    // Playing also makes a repeated start call fail the check above, so the race starts once.
    room->Status = PhotonMatchmakingRoom::RoomStatus::Playing;
    if (auto* race = RaceGame::race.Get()) race->StartRace();
}

void PhotonGameModeRaceCompetitiveOnline::RemovePlayer(int actor) {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    for (int slot = 0; slot < int(race->raceCars.size()); ++slot) {
        Node* car = race->raceCars[std::size_t(slot)].Get();
        auto* view = car ? car->Get<NetworkView>() : nullptr;
        // The loop goes on after a match because one player can own both its car and several bots.
        if (view && view->ownerActor == actor) race->RemoveCar(slot);
    }
}

} // namespace gf

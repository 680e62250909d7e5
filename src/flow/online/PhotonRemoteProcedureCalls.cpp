/*
 * Carries the online start between machines as named remote calls on one network view with a fixed
 * id. Players report ready to the master, and the master's calls hand race data and the
 * presentation, counter and race steps on to the game mode. Each of those four passes a sender
 * check and a once-only flag first, and ResetRace has to clear the flags before another room can
 * use them.
 */
#include "flow/online/PhotonRemoteProcedureCalls.h"

#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmakingRoom.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/net/RoomClient.h"

namespace gf {

GF_BEHAVIOUR(PhotonRemoteProcedureCalls);

void PhotonRemoteProcedureCalls::Awake() {
    // A view already on the node is reused. The fixed id must be set on it, because GetPhotonView
    // finds the view by that id alone.
    auto* view = node().Get<NetworkView>();
    if (!view) view = &node().Add<NetworkView>();
    view->SetViewId(VIEW_ID);
    view->On("RPC_ReadyToStart", [this](const NetCall& c) { RPC_ReadyToStart(c); });
    view->On("RPC_SendRaceData", [this](const NetCall& c) { RPC_SendRaceData(c); });
    view->On("RPC_StartCarPresentation", [this](const NetCall& c) { RPC_StartCarPresentation(c); });
    view->On("RPC_StartCounter", [this](const NetCall& c) { RPC_StartCounter(c); });
    view->On("RPC_StartRace", [this](const NetCall& c) { RPC_StartRace(c); });
}

NetworkView* PhotonRemoteProcedureCalls::GetPhotonView() {
    return NetworkView::Find(VIEW_ID);
}

void PhotonRemoteProcedureCalls::SendRoomReady() {
    Log::Info("RPC_ReadyToStart");
    if (auto* view = GetPhotonView()) view->RPC("RPC_ReadyToStart", RpcTarget::Master);
}

// Compares the sender with the master known at the time of the call, so a change of master takes
// effect at once. Without a controller, a client or a room the answer is false and the call is
// dropped.
bool PhotonRemoteProcedureCalls::FromMaster(const NetCall& call) {
    auto* controller = PhotonController::Instance.Get();
    auto* client = controller ? controller->Client() : nullptr;
    return client && client->InRoom() && call.sender == client->MasterActor();
}

// Static callers have no instance at hand, so the receiver is reached through the view's node;
// without a view nothing is reset.
void PhotonRemoteProcedureCalls::ResetRace() {
    auto* view = GetPhotonView();
    auto* self = view ? view->node().Get<PhotonRemoteProcedureCalls>() : nullptr;
    if (self) self->presentationDone = self->counterDone = self->raceDone = self->raceDataDone = false;
}

void PhotonRemoteProcedureCalls::RPC_ReadyToStart(const NetCall& call) {
    if (auto* room = PhotonMatchmakingRoom::Instance.Get()) room->AddPlayerReady(call.sender);
}

void PhotonRemoteProcedureCalls::RPC_SendRaceData(const NetCall& call) {
    auto id = call.Int(0);
    auto* scene = call.Text(1);
    auto* track = call.Text(2);
    auto* modifiers = call.Texts(3);
    // Every argument is checked before the flag is set, so a malformed call does not use up the
    // one delivery a room gets. An id of 0 or less counts as malformed.
    if (!FromMaster(call) || raceDataDone || !id || *id <= 0 || !scene || !track || !modifiers) return;
    raceDataDone = true;
    PhotonGameModeRaceCompetitiveOnline::ReceiveRaceData(*id, *scene, *track, *modifiers);
}

void PhotonRemoteProcedureCalls::RPC_StartCarPresentation(const NetCall& call) {
    if (!FromMaster(call) || presentationDone) return;
    presentationDone = true;
    PhotonGameModeRaceCompetitiveOnline::StartCarPresentation();
}

void PhotonRemoteProcedureCalls::RPC_StartCounter(const NetCall& call) {
    if (!FromMaster(call) || counterDone) return;
    counterDone = true;
    PhotonGameModeRaceCompetitiveOnline::StartCounter();
}

void PhotonRemoteProcedureCalls::RPC_StartRace(const NetCall& call) {
    if (!FromMaster(call) || raceDone) return;
    raceDone = true;
    PhotonGameModeRaceCompetitiveOnline::StartRace();
}

} // namespace gf

#pragma once
// The receiver of the game mode's remote calls, on the persistent realtime object whose network view every
// machine holds with the same fixed id. Calls that only the master sends are taken from the master alone.

#include "engine/net/NetworkView.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class PhotonRemoteProcedureCalls final : public Behaviour {
public:
    /// The id of the realtime object's view on every machine.
    static constexpr int VIEW_ID = 1;

    static NetworkView* GetPhotonView();
    /// "RPC_ReadyToStart" to the master.
    static void SendRoomReady();
    /// A new room: every start call may come once again.
    static void ResetRace();

    void RPC_ReadyToStart(const NetCall& call);
    void RPC_SendRaceData(const NetCall& call);
    void RPC_StartCarPresentation(const NetCall& call);
    void RPC_StartCounter(const NetCall& call);
    void RPC_StartRace(const NetCall& call);

protected:
    void Awake() override;

private:
    /// The call came from the room's master as this machine knows it.
    static bool FromMaster(const NetCall& call);

    /// Each start call is taken once per room: a replay or a forgery cannot start a step again.
    bool presentationDone = false, counterDone = false, raceDone = false, raceDataDone = false;
};

} // namespace gf

#include "flow/online/PhotonMatchmakingRoom.h"

#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"

#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"

namespace gf {

GF_BEHAVIOUR(PhotonMatchmakingRoom);

void PhotonMatchmakingRoom::Awake() {
    RegisterSingleton(Instance, *this);
}

void PhotonMatchmakingRoom::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void PhotonMatchmakingRoom::GiveUpRoom() {
    if (!inRoom) return;
    inRoom = false;
    if (auto* controller = PhotonController::Instance.Get()) controller->DisconnectFromPhoton();
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->DisableMatchmaking();
}

} // namespace gf

#include "flow/online/PhotonController.h"

#include "flow/online/PhotonMatchmaking.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"

namespace gf {

GF_BEHAVIOUR(PhotonController);

void PhotonController::Awake() {
    if (!RegisterSingleton(Instance, *this)) return;
    RaceGameLocal::realtimeConnectionPresent = [] { return bool(Instance); };
    if (!node().Get<PhotonMatchmaking>()) node().Add<PhotonMatchmaking>();
}

void PhotonController::Start() {
    if (Instance.Get() == this) KeepAcrossSceneLoads(*this);
}

void PhotonController::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance = nullptr;
    RaceGameLocal::realtimeConnectionPresent = nullptr;
}

} // namespace gf

/*
 * Turns a connection check into a warning element that is shown or hidden. Verify asks
 * VerifyConnection for the current state, compares it with the stored flag and calls Show only
 * when the two disagree.
 */
#include "session/hud/gauges/GameInterfaceDisconnecting.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "flow/online/PhotonController.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceDisconnecting);

void GameInterfaceDisconnecting::Awake() {
    data = this;
}

void GameInterfaceDisconnecting::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void GameInterfaceDisconnecting::Verify(bool isOnline) {
    bool good = VerifyConnection(isOnline);
    // Equal means the screen already agrees: good with no warning, or bad with it up.
    if (good == !active) return;
    Show(!good);
}

bool GameInterfaceDisconnecting::VerifyConnection(bool isOnline) {
    // An offline race without a network warns too: its result is reported when it ends.
    bool reachable = PhotonController::networkReachable ? PhotonController::networkReachable() : true;
    if (!reachable) return false;
    auto* controller = PhotonController::Instance.Get();
    if (!isOnline || !controller) return true;
    // A ping of 150 passes, 151 does not.
    return controller->IsConnected() && controller->Ping() <= MAX_PING;
}

void GameInterfaceDisconnecting::Show(bool shown) {
    active = shown;
    AnimatorUtilities::AnimateElement(RACE_DISCONNECTING_TAG, shown);
}

} // namespace gf

#include "engine/net/NetworkView.h"

#include "engine/content/Registry.h"
#include "engine/net/RoomClient.h"

#include <cmath>
#include <unordered_map>

namespace gf {

GF_BEHAVIOUR(NetworkView);

namespace {
std::unordered_map<int, NetworkView*>& Views() {
    static std::unordered_map<int, NetworkView*> views;
    return views;
}
} // namespace

std::optional<float> NetCall::Float(std::size_t i) const {
    auto v = Get<float>(i);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

void NetworkView::Awake() {
    if (viewID != 0) SetViewId(viewID);
}

void NetworkView::OnDestroy() {
    if (!registered) return;
    auto& views = Views();
    if (auto it = views.find(viewID); it != views.end() && it->second == this) views.erase(it);
    registered = false;
}

void NetworkView::SetViewId(int id) {
    auto& views = Views();
    if (registered)
        if (auto it = views.find(viewID); it != views.end() && it->second == this) views.erase(it);
    viewID = id;
    // A view made again with the same id (a scene loaded twice) takes the place of the old one.
    views[id] = this;
    registered = true;
}

NetworkView* NetworkView::Find(int viewId) {
    auto& views = Views();
    auto it = views.find(viewId);
    return it == views.end() ? nullptr : it->second;
}

bool NetworkView::IsMine() const {
    auto* room = client ? client : defaultClient;
    if (!room || !room->InRoom()) return false;
    return IsSceneView() ? room->IsMaster() : ownerActor == room->LocalActor();
}

void NetworkView::On(const std::string& method, std::function<void(const NetCall&)> handler) {
    handlers[method] = std::move(handler);
}

void NetworkView::RPC(const std::string& method, RpcTarget target, rooms::Args args) {
    auto* room = client ? client : defaultClient;
    // A call made while not in a room is dropped; the room's connection test ends what depended on it.
    if (!room || !room->InRoom()) return;
    room->SendCall(uint32_t(viewID), method, target, args);
}

void NetworkView::Receive(const std::string& method, int sender, const rooms::Args& args) {
    auto it = handlers.find(method);
    if (it == handlers.end()) return;
    it->second(NetCall{sender, args});
}

} // namespace gf

#include "engine/platform/Ads.h"

#include "engine/scene/World.h"

namespace gf {

void Ads::Listen(Object& owner, Listener listener) {
    listeners.push_back({owner.weak_from_this(), std::move(listener)});
}

void Ads::Raise(const AdEvent& event) {
    std::erase_if(listeners, [](const Entry& e) {
        auto o = e.owner.lock();
        return !o || o->IsDestroyed();
    });
    // A listener may add another; it hears the next event.
    auto now = listeners;
    for (auto& e : now) {
        auto owner = e.owner.lock();
        if (!owner || owner->IsDestroyed()) continue;
        World::Guard(owner.get(), "an ad event", [&] { e.fn(event); });
    }
}

} // namespace gf

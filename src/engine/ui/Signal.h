#pragma once
// C++ listeners of a control's events. Each listener names an owner (a node or behaviour) and dies with it,
// so a panel that destroys itself never hears a click meant for its former self.
//
//   button.onClick.Listen(*this, [this] { Close(); });

#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace gf {

template <class... Args>
class Signal {
public:
    void Listen(Object& owner, std::function<void(Args...)> fn) {
        listeners.push_back({owner.weak_from_this(), &owner, std::move(fn)});
    }
    /// Removes every listener of this owner.
    void Forget(const Object& owner) {
        std::erase_if(listeners, [&](const Listener& l) { return l.raw == &owner; });
    }
    void Clear() { listeners.clear(); }
    int Count() const { return int(listeners.size()); }

    /// Calls the living listeners in the order they were added; a listener may add or remove others.
    void Emit(Args... args) {
        std::erase_if(listeners, [](const Listener& l) { return Gone(l); });
        auto now = listeners;
        for (auto& l : now)
            if (!Gone(l)) l.fn(args...);
    }

private:
    struct Listener {
        std::weak_ptr<Object> owner;
        const Object* raw;
        std::function<void(Args...)> fn;
    };
    static bool Gone(const Listener& l) {
        auto o = l.owner.lock();
        return !o || o->IsDestroying();
    }
    std::vector<Listener> listeners;
};

} // namespace gf

#pragma once
// Callbacks for true events. Each listener may name an owner; it is dropped once that owner is destroyed.

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <vector>

namespace gf {

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    void Add(Fn fn, const Object* owner = nullptr) {
        Entry e;
        e.fn = std::move(fn);
        if (owner) {
            e.owner = owner->weak_from_this();
            e.owned = true;
        }
        entries.push_back(std::move(e));
    }
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }

    /// Calls every live listener; one that throws is logged and the others still run.
    void Invoke(Args... args) {
        auto copy = entries; // a listener may add or clear listeners
        for (auto& e : copy) {
            if (e.owned) {
                auto o = e.owner.lock();
                if (!o || o->IsDestroyed()) continue;
                World::Guard(o.get(), "an event listener", [&] { e.fn(args...); });
            } else {
                World::Guard(nullptr, "an event listener", [&] { e.fn(args...); });
            }
        }
        std::erase_if(entries, [](const Entry& e) {
            if (!e.owned) return false;
            auto o = e.owner.lock();
            return !o || o->IsDestroyed();
        });
    }

private:
    struct Entry {
        Fn fn;
        std::weak_ptr<const Object> owner;
        bool owned = false;
    };
    std::vector<Entry> entries;
};

} // namespace gf

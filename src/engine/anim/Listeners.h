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
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        if (owner) {
            e->owner = owner->weak_from_this();
            e->owned = true;
        }
        entries.push_back(std::move(e));
        // The copy an event walks gets its room now, not on the first event.
        if (depth == 0) spare.reserve(entries.size());
    }
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }

    /// Calls every live listener; one that throws is logged and the others still run.
    void Invoke(Args... args) {
        // A listener may add or clear listeners, so the call walks a copy: of handles, into room kept from
        // the last call at the same depth, so that an event costs no allocation. Calls nest when a listener
        // raises the same event again, as a pooled effect does that stops its own particles on return.
        if (depth > deeper.size()) deeper.push_back(std::make_unique<Handles>());
        Handles& copy = depth == 0 ? spare : *deeper[depth - 1];
        struct Depth {
            std::size_t& d;
            explicit Depth(std::size_t& d) : d(d) { ++d; }
            ~Depth() { --d; }
        } nested(depth);
        copy.assign(entries.begin(), entries.end());
        for (auto& entry : copy) {
            Entry& e = *entry;
            if (e.owned) {
                auto o = e.owner.lock();
                if (!o || o->IsDestroyed()) continue;
                World::Guard(o.get(), "an event listener", [&] { e.fn(args...); });
            } else {
                World::Guard(nullptr, "an event listener", [&] { e.fn(args...); });
            }
        }
        copy.clear();
        std::erase_if(entries, [](const std::shared_ptr<Entry>& e) {
            if (!e->owned) return false;
            auto o = e->owner.lock();
            return !o || o->IsDestroyed();
        });
    }

private:
    struct Entry {
        Fn fn;
        std::weak_ptr<const Object> owner;
        bool owned = false;
    };
    using Handles = std::vector<std::shared_ptr<Entry>>;
    Handles entries;
    Handles spare;
    std::vector<std::unique_ptr<Handles>> deeper;
    std::size_t depth = 0;
};

} // namespace gf

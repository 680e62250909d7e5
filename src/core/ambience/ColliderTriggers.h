#pragma once
// Hands every trigger entry of its node's collider to one callback, set by the weapon, skill or item that
// owns the effect.

#include "engine/scene/Behaviour.h"

#include <functional>

namespace gf {

class Collider;

class ColliderTriggers final : public Behaviour {
public:
    using Method = std::function<void(Collider& other)>;
    /// Replaces the callback; an empty one stops the reports.
    void SetMethod(Method method) { callback = std::move(method); }

    void OnTriggerEnter(Collider& other) override;

private:
    Method callback;
};

} // namespace gf

#pragma once
// The small strength of a destructible element: each hit plays its hit animation and takes a little away;
// the frame after it has run out, the element's destroy callback runs, once.

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace gf {

/// Authored on the element.
struct RaceElementShieldProps {
    /// Starting strength.
    float value = 1;
    Ref<Animator> hitAnimator;
    FIELDS(value, hitAnimator)
};

class RaceElementShield final : public Behaviour {
public:
    static constexpr const char* HIT = "Hit";
    /// Strength left after a hit that still counts as none.
    static constexpr float RESIDUE = 1e-4f;

    /// Strength left; it may go below 0.
    float current = 0;
    Ref<Animator> animator;
    bool destroyed = false;
    std::function<void()> destroy;

    void Setup(const RaceElementShieldProps& props, std::function<void()> callback);
    void HitElement(float damage);

protected:
    void Update() override;
};

} // namespace gf

#include "race/elements/RaceElementShield.h"

#include "engine/content/Registry.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceElementShield);

void RaceElementShield::Setup(const RaceElementShieldProps& props, std::function<void()> callback) {
    current = props.value;
    animator = props.hitAnimator;
    destroy = std::move(callback);
    destroyed = false;
}

void RaceElementShield::HitElement(float damage) {
    if (auto* a = animator.Get()) a->SetTrigger(HIT);
    current -= damage;
    // Strength is spent in float steps such as 0.2 s of fire: what is left within a rounding error of 0 is
    // gone, or the hit that uses it up would leave a crumb for one hit more.
    if (std::abs(current) < RESIDUE) current = 0;
}

void RaceElementShield::Update() {
    if (!destroy || destroyed || current > 0) return;
    destroyed = true;
    destroy();
}

} // namespace gf

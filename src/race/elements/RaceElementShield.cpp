#include "race/elements/RaceElementShield.h"

#include "engine/content/Registry.h"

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
}

void RaceElementShield::Update() {
    if (!destroy || destroyed || current > 0) return;
    destroyed = true;
    destroy();
}

} // namespace gf

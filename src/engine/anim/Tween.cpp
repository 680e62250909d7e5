/*
 * Builds the node's tween when the component wakes, hands it to the frame service and kills it on
 * destruction.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"

namespace gf {

// A panel carries one tween per way it moves ("BuyConfirm" in, "BuyConfirmOut" out).
GF_BEHAVIOUR_SEVERAL(Tween);

void Tween::Awake() {
    const TweenProperty* p = TweenProperties::Find(property);
    if (!p) return Log::Error("{}: no tween property '{}'", DebugPath(), property);
    if (auto why = p->Missing(node()); !why.empty())
        return Log::Error("{}: the tween '{}' cannot animate {}: {}", DebugPath(), id, property, why);
    tween = std::make_shared<Tweener>(id, static_cast<const TweenSettings&>(*this), node(), *p);
    if (auto* system = TweenSystem::Current()) system->Add(tween);
    // Restart writes the start value at once, even when a delay has still to run.
    if (playOnStart) tween->Restart();
}

void Tween::OnDestroy() {
    // Kill only marks it dead; the system's next pass drops it.
    if (tween) tween->Kill();
}

} // namespace gf

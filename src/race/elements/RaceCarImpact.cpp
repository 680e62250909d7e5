/*
 * Plays a set of particle systems at a given place and hands the object back once, when the last
 * of them has died or immediately when there are none.
 */
#include "race/elements/RaceCarImpact.h"

#include "core/util/ItemsPool.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(RaceCarImpact);

void RaceCarImpact::Awake() {
    for (auto* system : node().GetAllInChildren<ParticleSystem>(true)) {
        systems.emplace_back(*system);
        system->onStopped.Add([this] { OnParticlesStopped(); }, this);
    }
}

void RaceCarImpact::Activate() {
    node().SetActive(true);
}

void RaceCarImpact::Deactivate() {
    for (auto& system : systems)
        if (system) system->Stop(true);
    node().SetActive(false);
}

void RaceCarImpact::SetTransform(Vec2 position, float rotation) {
    node().SetPosition(position);
    node().SetRotation(rotation);
    playing = true;
    for (auto& system : systems)
        if (system) system->Play();
    // An effect without particles has nothing to wait for.
    if (systems.empty()) DestroyObject();
}

void RaceCarImpact::OnParticlesStopped() {
    if (!playing) return;
    // Each system reports its own end, so the earlier reports stop here while another system is
    // still alive.
    for (auto& system : systems)
        if (system && system->IsAlive()) return;
    DestroyObject();
}

void RaceCarImpact::DestroyObject() {
    if (!playing) return;
    // Cleared before the object is handed back, so that a stop reported during the hand-back finds
    // nothing left to do.
    playing = false;
    Node* parent = node().Parent();
    if (auto* pool = parent ? parent->Get<ItemsPool>() : nullptr)
        pool->RemoveObject(this);
    else
        Destroy(node());
}

} // namespace gf

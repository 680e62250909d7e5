/*
 * Gives elements their hit effects and the steps of their life: Reset makes the body ready,
 * DestroyBody hides it and DestroyElement hands the whole object back. The last two are separate
 * so that an element can outlive its body, as a bomb does while its explosion plays. The status
 * set at each step is what bombs check to ignore late hits.
 */
#include "race/elements/RaceElement.h"

#include "core/util/ItemsPool.h"
#include "race/elements/RaceCarImpact.h"

namespace gf {

void RaceElement::ShowImpact(RaceElementnImpactTypes impactType, Vec2 position) {
    // Every impact type other than Terrain uses the car container.
    Node* container =
        (impactType == RaceElementnImpactTypes::Terrain ? terrainImpactContainer : carImpactContainer).Get();
    auto* pool = container ? container->Get<ItemsPool>() : nullptr;
    if (!pool || !pool->IsAvailable()) return;
    if (auto* impact = dynamic_cast<RaceCarImpact*>(pool->getObject())) impact->SetTransform(position, 0);
}

// --- RaceElementBody ---

void RaceElementBody::Reset() {
    status = RaceElementStatus::Active;
    if (Node* b = body.Get()) {
        b->SetActive(true);
        // The body moves on its own, away from its parent, so a reused element has to bring it
        // back; only its depth is kept.
        b->localPosition = {0, 0, b->localPosition.z};
        b->localRotation = 0;
    }
}

void RaceElementBody::Activate() {
    node().SetActive(true);
}

void RaceElementBody::Deactivate() {
    node().SetActive(false);
}

Vec2 RaceElementBody::BodyPosition() const {
    Node* b = body.Get();
    return Vec2(b ? b->Position() : node().Position());
}

void RaceElementBody::DestroyBody() {
    ShowBodyImpact(RaceElementnImpactTypes::Car);
    status = RaceElementStatus::Destroying;
    if (Node* b = body.Get()) b->SetActive(false);
}

void RaceElementBody::ShowBodyImpact(RaceElementnImpactTypes impactType) {
    ShowImpact(impactType, BodyPosition());
}

void RaceElementBody::ShowTargetImpact(const RaceElementTarget& target) {
    if (target.type == RaceElementTargetTypes::Terrain) ShowBodyImpact(RaceElementnImpactTypes::Terrain);
}

void RaceElementBody::DestroyElement() {
    status = RaceElementStatus::Destroyed;
    Node* parent = node().Parent();
    if (auto* pool = parent ? parent->Get<ItemsPool>() : nullptr)
        pool->RemoveObject(this);
    else
        Destroy(node());
}

float RaceElementBody::GetDistance(Vec2 position) const {
    return glm::length(BodyPosition() - position);
}

} // namespace gf

#pragma once
// Everything a weapon, a skill or the track puts into the race that can hurt. An element is a pooled object:
// handed out (Activate, then Reset: Active), set up by its weapon or owner, its body destroyed (Destroying,
// while an explosion may still play), and at last DestroyElement (Destroyed, back in its pool). Track
// objects start Active in their scene and are destroyed in place or kept.

#include "core/util/AbstractPoolObject.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "race/elements/RaceElementTypes.h"

namespace gf {

class RaceElement : public AbstractPoolObject {
public:
    RaceElementTypes type = RaceElementTypes::Object;
    /// Objects holding pools of hit effects; either may be missing, and then nothing shows.
    Ref<Node> carImpactContainer;
    Ref<Node> terrainImpactContainer;
    FIELDS(type, carImpactContainer, terrainImpactContainer)

    RaceElementTypes Type() const { return type; }
    /// Hands out a hit effect from the container of that kind and places it; nothing when the container is
    /// missing or its pool is empty.
    virtual void ShowImpact(RaceElementnImpactTypes impactType, Vec2 position);
};

/// An element with a body that is seen and collides.
class RaceElementBody : public RaceElement {
public:
    /// The child that is seen and collides.
    Ref<Node> body;
    RaceElementStatus status = RaceElementStatus::Active;
    FIELDS_EXTEND(RaceElement, body)

    /// Active, the body switched on and back at the element's origin.
    void Reset() override;
    void Activate() override;
    void Deactivate() override;
    bool IsDestroying() const { return status == RaceElementStatus::Destroying; }
    /// The body's hit effect where the body is, then the body goes away: Destroying.
    virtual void DestroyBody();
    void ShowBodyImpact(RaceElementnImpactTypes impactType);
    /// The terrain's hit effect where the body is, for a terrain target; nothing for others.
    void ShowTargetImpact(const RaceElementTarget& target);
    /// Destroyed: back into the pool that is its parent, or destroyed when it has none.
    void DestroyElement();
    /// Distance in x and y from the body to a point.
    float GetDistance(Vec2 position) const;

protected:
    Vec2 BodyPosition() const;
};

} // namespace gf

#pragma once
// The track's switches. A gate wrecks the car that drives into it, and goes with it, unless something opens
// it first; a shootable trigger runs its scene event when it is shot down. Both stay in the scene, spent.

#include "engine/content/Fields.h"
#include "race/elements/RaceElement.h"
#include "race/elements/RaceElementShield.h"
#include "race/elements/RaceSceneEvent.h"

#include <optional>

namespace gf {

class RaceElementColliders;
class RaceElementDamage;

class RaceElementGate final : public RaceElementBody {
public:
    RaceSceneEvent onExplode;
    FIELDS_EXTEND(RaceElementBody, onExplode)

    Ref<RaceElementDamage> damageScript;
    Ref<RaceElementColliders> collidersScript;
    /// The car that drove into it.
    Ref<Node> carTarget;

    /// Opens at once without hurting anyone.
    void OpenGate();
    /// Hits the car that drove in, if any, with share 1 of 1.1 times its shield: at least all of it.
    void DestroyBody() override;

protected:
    void Awake() override;

private:
    void ElementCollided(std::optional<RaceElementTarget> target);
};

/// Tagged "RaceObject", so shots and blasts find it.
class RaceElementTrigger final : public RaceElementBody {
public:
    RaceElementShieldProps shieldProps;
    RaceSceneEvent onExplode;
    FIELDS_EXTEND(RaceElementBody, shieldProps, onExplode)

    Ref<RaceElementDamage> damageScript;

    /// Shot down at once.
    void Disable();
    void DestroyBody() override;

protected:
    void Awake() override;
};

} // namespace gf

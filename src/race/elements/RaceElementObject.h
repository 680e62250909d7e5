#pragma once
// A destructible track object (drum, crate, barrier), placed in the scene rather than pooled. Shot down it
// blows up, hurting no car but wearing down the objects around it; set to, a car touching it sets it off,
// and then its blast costs every car near it a share of the touching car's shield. Once its blast has played
// it leaves the scene.

#include "engine/content/Fields.h"
#include "race/elements/RaceElement.h"
#include "race/elements/RaceElementExplosion.h"
#include "race/elements/RaceElementShield.h"
#include "race/elements/RaceSceneEvent.h"

#include <optional>

namespace gf {

class RaceElementColliders;
class RaceElementDamage;

class RaceElementObject final : public RaceElementBody {
public:
    RaceElementShieldProps shieldProps;
    RaceElementExplosionProps explosionProps;
    /// Share of the touching car's shield maximum that the blast deals at full share.
    float damagePercentage = 0;
    bool explodeByCarCollider = false;
    /// The touching car's motor starts again from rest.
    bool resetCarMotor = false;
    RaceSceneEvent onExplode;
    FIELDS_EXTEND(RaceElementBody, shieldProps, explosionProps, damagePercentage, explodeByCarCollider, resetCarMotor,
                  onExplode)

    Ref<RaceElementExplosion> explosionScript;
    Ref<RaceElementDamage> damageScript;
    Ref<RaceElementColliders> collidersScript;

    /// Blows up at once (scene events, animations, chain blasts).
    void Explode();
    /// A new strength, and the shield armed again.
    void UpdateShieldPropsValue(float newValue);
    /// Only while Active: the blast, its hits around, the body gone, then the scene event.
    void DestroyBody() override;

protected:
    void Awake() override;

private:
    void ElementCollided(std::optional<RaceElementTarget> target);
    void ArmShield();
};

} // namespace gf

#pragma once
// The jump: a dash straight up whose touch field hurts each car it meets on the way, harder when the jump
// started on the ground. A dust blast marks a jump off the road, a shock ring one in the air.

#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkillDash.h"

namespace gf {

class ParticleSystem;
class RaceCarSkillTouch;

class RaceCarSkillJump final : public RaceCarSkillDash {
public:
    RaceCarSettingsLevel damageFloorSettings, damageAirSettings;
    /// The touch field object.
    Ref<Node> boxCollider;
    Ref<ParticleSystem> floorEffect, airEffect;
    FIELDS_EXTEND(RaceCarSkillDash, damageFloorSettings, damageAirSettings, boxCollider, floorEffect, airEffect)

    int damageFloor = 0, damageAir = 0;
    Ref<ParticleSystem> currentEffect;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    void Disable() override;
    void HitCarByJump(Node& carHitted);

private:
    RaceCarSkillTouch* Touch() const;
};

} // namespace gf

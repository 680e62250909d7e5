#pragma once
// The homing missile: launched from the skill's launch point at the nearest car or race object on the side
// the car faces, it steers after its target.

#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkill.h"

namespace gf {

class ItemsPool;

struct RaceCarSkillShootBotSettings {
    /// Fired when another car is between these x-offsets; never in the air tilted past maxAngle.
    float minDistance = 0, maxDistance = 0, maxAngle = 0;
    FIELDS(minDistance, maxDistance, maxAngle)
};

class RaceCarSkillShoot final : public RaceCarSkill {
public:
    RaceCarSettingsLevel damageSettings;
    /// The pool of homing missiles.
    Ref<ItemsPool> poolContainer;
    /// The launch point and its rotation.
    Ref<Node> direction;
    RaceCarSkillShootBotSettings botSettings;
    FIELDS(damageSettings, poolContainer, direction, botSettings)

    int damage = 0;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    bool BotCheck() override;
    /// The body of the nearest car, then race object, on the side the shooter faces (up to `backDistance`
    /// the other way); null when there is none.
    static Node* GetTarget(RaceCar& carShooting, float backDistance);
};

} // namespace gf

#pragma once
// The mine: drops a mine under the car that lies on the road for whoever comes next. The mines count as race
// objects, so they can be shot and set off by explosions.

#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkill.h"

namespace gf {

class ItemsPool;

struct RaceCarSkillMineBotSettings {
    /// Dropped on the ground when another car on the ground is between these x-offsets (behind: negative).
    float minDistance = 0, maxDistance = 0;
    FIELDS(minDistance, maxDistance)
};

class RaceCarSkillMine final : public RaceCarSkill {
public:
    RaceCarSettingsLevel damageSettings;
    Ref<ItemsPool> poolContainer;
    RaceCarSkillMineBotSettings botSettings;
    FIELDS(damageSettings, poolContainer, botSettings)

    int damage = 0;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    bool BotCheck() override;
};

} // namespace gf

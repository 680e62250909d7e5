#pragma once
// The defence: for a few seconds the car's shield turns away a share of every hit, under a glowing bubble.

#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkill.h"

namespace gf {

struct RaceCarSkillsDefenseBotSettings {
    /// Fired when another car is between these x-offsets, behind or ahead.
    float minDistance = 0, maxDistance = 0;
    FIELDS(minDistance, maxDistance)
};

class RaceCarSkillsDefense final : public RaceCarSkill {
public:
    RaceCarSettingsSeconds defensePercentageSettings, timeSettings;
    RaceCarSkillsDefenseBotSettings botSettings;
    FIELDS(defensePercentageSettings, timeSettings, botSettings)

    float defensePercentage = 0, timeSeconds = 0;
    bool isActive = false;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    bool BotCheck() override;

protected:
    void Update() override;
};

} // namespace gf

#pragma once
// The rotation boost: for a while the car spins faster and picks up its spin sooner in the air, so more
// flips fit in one jump.

#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkill.h"

namespace gf {

struct RaceCarSkillFlipBotSettings {
    /// The boost is fired in the air while the body still climbs faster than this.
    float yVelocity = 0;
    FIELDS(yVelocity)
};

class RaceCarSkillFlip final : public RaceCarSkill {
public:
    RaceCarSettingsSeconds maxSpeedMultiplierSettings, accelerationMultiplierSettings, timeSettings;
    RaceCarSkillFlipBotSettings botSettings;
    FIELDS(maxSpeedMultiplierSettings, accelerationMultiplierSettings, timeSettings, botSettings)

    float maxSpeedMultiplier = 1, accelerationMultiplier = 1, timeSeconds = 0;
    bool isActive = false;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    bool BotCheck() override;

protected:
    void Update() override;
};

} // namespace gf

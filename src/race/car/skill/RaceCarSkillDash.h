#pragma once
// The dash: one hard push along the skill's direction, weaker in the air, lasting as long as the motor's
// dash.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkill.h"

namespace gf {

struct RaceCarSkillDashBotSettings {
    /// Half the window of other cars' x-offsets that makes the dash worth it.
    float distance = 0;
    /// How far the window reaches further along the dash, per unit of the direction's x.
    float xDistance = 0;
    /// Forward speed, in units a second, the car needs first: a hop straight up from a standstill only hangs
    /// the car in the air over the same spot.
    float minVelocity = 0;
    FIELDS(distance, xDistance, minVelocity)
};

class RaceCarSkillDash : public RaceCarSkill {
public:
    RaceCarSettingsSeconds forceSettings;
    /// Share of the force a dash started in the air gets.
    float airForcePercentage = 1;
    float timeSeconds = 0;
    /// In the body's own frame.
    Vec3 dashDirection{1, 0, 0};
    RaceCarSkillDashBotSettings botSettings;
    FIELDS(forceSettings, airForcePercentage, timeSeconds, dashDirection, botSettings)

    float force = 0;
    bool isActive = false;
    bool activeInFloor = false;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    bool BotCheck() override;
    virtual void Disable();

protected:
    void Update() override;
};

} // namespace gf

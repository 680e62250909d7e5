#pragma once
// The hack field: for a few seconds a field round the car hacks every other car it touches, freezing their
// controls and their skill charge for a while.

#include "engine/content/Fields.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/skill/RaceCarSkill.h"

namespace gf {

class RaceCarSkillTouch;

struct RaceCarSkillHackBotSettings {
    /// Fired on the ground when another car on the ground is closer than this along x.
    float distance = 0;
    FIELDS(distance)
};

class RaceCarSkillHack final : public RaceCarSkill {
public:
    /// How long a touched car stays hacked, and how long the field stays on.
    RaceCarSettingsSeconds controllerHackSettings, timeSeconds;
    Ref<Node> boxCollider;
    RaceCarSkillHackBotSettings botSettings;
    FIELDS(controllerHackSettings, timeSeconds, boxCollider, botSettings)

    float controllerHackTimeSeconds = 0, durantionSeconds = 0;
    bool isActive = false;
    /// Seconds the field has left.
    float activeDate = 0;

    void Initialize(RaceCar& _raceCarScript) override;
    void Active() override;
    bool BotCheck() override;
    void Disable();
    void HackCar(Node& carHitted);

protected:
    void Update() override;

private:
    RaceCarSkillTouch* Touch() const;
};

} // namespace gf

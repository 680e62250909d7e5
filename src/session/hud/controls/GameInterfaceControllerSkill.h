#pragma once
// The skill button: its ring fills with the car's skill charge, and it lights up, sparkles and sounds when
// the skill is ready. The charge reads 0 while the car is hacked.

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace gf {

class RaceCar;
struct RaceCarStatusSkill;

struct GameInterfaceControllerSkillColors {
    Color button{1, 1, 1, 1};
    Color icon{1, 1, 1, 1};
    FIELDS(button, icon)
};

class GameInterfaceControllerSkill final : public Behaviour {
public:
    static inline Ref<GameInterfaceControllerSkill> data;

    /// The charge ring.
    Ref<Image> imageFill;
    Ref<ParticleSystem> effectReady, effectActive;
    GameInterfaceControllerSkillColors cooldownColor, readyColors;
    Ref<Image> buttonImage, iconImage;
    FIELDS(imageFill, effectReady, effectActive, cooldownColor, readyColors, buttonImage, iconImage)

    /// The car whose charge is shown; bound to the race's player car once there is one.
    Ref<RaceCar> raceCarScript;
    /// The charge last shown; -1 before the first.
    float skillCurrent = -1;

    /// Shows this skill status, starting in the cooldown colours.
    void Setup(RaceCarStatusSkill& status);
    /// The colours of the status as it stands: ready or cooling down.
    void SetColor();
    void SetSkillLabel();

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateColor(const GameInterfaceControllerSkillColors& colors);

    // The car's own record; the HUD lives in the race scene with the cars, so it never outlives them.
    RaceCarStatusSkill* skillStatus = nullptr;
};

} // namespace gf

#pragma once
// The car's skill gauge. It charges with time, with completed flips and with damage dealt, but only once the
// car has passed the track's weapons trigger; it stops while the car is hacked and while the skill is
// ready. Firing empties it and runs the car's skill, when the car has one.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;
class RaceCarSkill;
struct RaceCarStatusSkill;

class RaceCarSkillController final : public Behaviour {
public:
    static constexpr float MAX_VALUE = 1.0f;

    Ref<RaceCar> raceCarScript;
    /// Charging allowed: set at the weapons trigger.
    bool started = false;
    /// Seconds from empty to full by time alone, and the charge per flip and per damage point.
    float timeToComplete = 0, percentageFlip = 0, percentageDamage = 0;
    /// Higher levels spin faster and hit harder; these keep them from charging faster for it.
    float damageLevelMultiplier = 1, rotateLevelMultiplier = 1;
    /// The car's skill, on its authored skill object; null for a car without one.
    Ref<RaceCarSkill> skillScript;

    RaceCarStatusSkill& Status() const;
    /// Adds charge; ignored unless started, while ready and while the car is hacked.
    void Updatevalues(float value);
    /// Empties the gauge and fires the skill. The caller checks that it is ready.
    void Active();
    bool BotCheck();
    void FlipBonus(int flips);
    void DamageBonus(int damage);
    void StartSkill() { started = true; }
    void DisableSkill() { started = false; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool initialized = false;
    void Initialize();
};

} // namespace gf

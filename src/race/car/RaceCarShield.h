#pragma once
// A car's health: its shield, `max` points held as a fraction. A hit costs RoundToInt((1 - resistance) x
// hit) points; resistance is 1 for a while after a respawn (immortal) and a share while the defense skill
// lasts (resistant). The car simulated here loses shield itself; the copy of another machine's car only
// shows the hit, since that machine owns the car and reports its shield.

#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarStatistics.h"

namespace gf {

class RaceCar;

class RaceCarShield : public Behaviour {
public:
    RaceCarStatusShield* shieldStatus = nullptr;
    Ref<RaceCar> raceCarScript;
    /// Seconds of immortality after a respawn.
    float immortality = 0;
    /// Share of each hit that is ignored, 0 to 1.
    float resistance = 0;
    /// Seconds left of the current resistance.
    float dateResistance = 0;

    /// `value` points caused by `carShootingScript` (none for terrain, burning without a known attacker
    /// and track objects).
    virtual void Damage(int value, RaceCar* carShootingScript) = 0;
    /// The fraction only goes down to `value`, never up; ignored while the car is destroyed.
    void SetCurrentShield(float value);
    /// Full again (at the finish).
    void ResetCurrent();
    /// Full, and immortal for `immortality` seconds.
    void Revival();
    /// Immortal for `immortality` seconds without refilling.
    void SetImortality();
    /// The defense skill: `resistanceValue` of each hit ignored for `resistanceSeconds`.
    void SetDefense(float resistanceValue, float resistanceSeconds);
    /// Burning and hacking refuse such a car.
    bool IsWithMaxResistance() const { return resistance > 0.99f; }
    /// FloorToInt(max x pct) points.
    int GetPercentage(float pct) const;

protected:
    void Awake() override;
    void Update() override;
};

/// The shield of a car simulated on this machine.
class RaceCarShieldLocal final : public RaceCarShield {
public:
    void Damage(int value, RaceCar* carShootingScript) override;
};

/// The shield of the copy of a car that another machine simulates.
class RaceCarShieldEnemy final : public RaceCarShield {
public:
    void Damage(int value, RaceCar* carShootingScript) override;
};

} // namespace gf

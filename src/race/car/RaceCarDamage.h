#pragma once
// Where a hit enters a car: the shield takes it, the causing car is credited with it, and the car simulated
// here is tested for death. Also the damage over time of a hazardous zone.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class RaceCarDamage final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    /// Points of the zone's damage; 0 outside a zone.
    int terrainDamageValue = 0;
    /// Seconds between the zone's ticks, and seconds left to the next.
    float terrainDamageInterval = 0;
    float terrainDamageDate = 0;

    /// `damage` points caused by `carShootingScript`, or none. The causing car's damage statistic counts the
    /// raw hit, before resistance.
    void HitCar(RaceCar* carShootingScript, int damage);
    /// Destroys a car simulated here once less than one whole point is left: a kill with a causing car, a
    /// suicide without.
    void DestroyIfNeed(RaceCar* carShootingScript);
    /// A zone costing `pctValue` of the shield's maximum every `timeSeconds`; 0 and 0 end it.
    void SetTerrainDamage(float pctValue, float timeSeconds);

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace gf

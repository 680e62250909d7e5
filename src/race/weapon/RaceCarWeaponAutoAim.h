#pragma once
// Auto-aim of the player's car: the nearest enemy within reach and inside the aim limits, else the nearest
// race object ahead that shots can bring down. Every other car aims at the rest angle.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class RaceCarWeaponAutoAim final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    /// Degrees from the body's x axis (the rest angle added in).
    float upAngle = 0;
    float downAngle = 0;
    float distance = 0;
    /// The chosen aim angle, relative to the rest angle.
    float weaponAngle = 0;

    void Setup(RaceCar& car, float baseAngle, float up, float down, float reach);
    float GetAngle() const { return weaponAngle; }
    /// The angle toward the chosen target; 0 without one.
    float ChooseAngle() const;

protected:
    void FixedUpdate() override;

private:
    float ObjectAngle() const;
};

} // namespace gf

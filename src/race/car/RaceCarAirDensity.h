#pragma once
// Low gravity and horizontal drag inside a track's air-density zone. Touching the ground inside the zone
// ends the low gravity for the rest of it; the drag goes on.

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;
class Rigidbody;

class RaceCarAirDensity final : public Behaviour {
public:
    Ref<Rigidbody> body;
    Ref<RaceCar> raceCarScript;
    /// Horizontal deceleration, units a second squared.
    float forceXAgainst = 0;
    /// The drag stops at this horizontal speed.
    float minVelocityX = 0;
    bool active = false;

    void SetValues(float gravity, float minVelocity, float forceX);
    void ResetValues();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace gf

/*
 * Swaps the body's gravity scale and brakes its horizontal speed between SetValues, which switches
 * the effect on, and ResetValues, which switches it off and puts the scale back to 1.
 */
#include "race/car/RaceCarAirDensity.h"

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"

namespace gf {

void RaceCarAirDensity::Awake() {
    body = node().Get<Rigidbody>();
    raceCarScript = node().Parent() ? node().Parent()->Get<RaceCar>() : nullptr;
}

void RaceCarAirDensity::SetValues(float gravity, float minVelocity, float forceX) {
    Vec2 v = body->Velocity();
    // Drops any rise or fall, so the new gravity starts from level flight; horizontal speed is
    // kept.
    body->SetVelocity({v.x, 0});
    body->SetGravityScale(gravity);
    active = true;
    forceXAgainst = forceX;
    minVelocityX = minVelocity;
}

void RaceCarAirDensity::ResetValues() {
    active = false;
    body->SetGravityScale(1);
}

void RaceCarAirDensity::Update() {
    if (!active || !body) return;
    if (raceCarScript->TerrainIsInGround()) {
        body->SetGravityScale(1);
        return;
    }
    Vec2 v = body->Velocity();
    // A drag of 10 over a 0.02 s frame takes 30 down to 29.8.
    if (v.x > minVelocityX) body->SetVelocity({v.x - forceXAgainst * Time::DeltaTime(), v.y});
}

// --- Facade ---

void RaceCar::AirDensityReset() {
    airDensityScript->ResetValues();
}
void RaceCar::AirDensitySet(float gravity, float minVelocity, float forceX) {
    airDensityScript->SetValues(gravity, minVelocity, forceX);
}

} // namespace gf

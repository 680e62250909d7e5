#pragma once
// The idle bob of a car's weapon: up and down by `distanceIdle` about where it sits, once each way every
// `transitionDurantion` seconds, shaped by the curve. Runs in physics steps so it moves with the car.

#include "core/ambience/Curve.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class WraithWeapon final : public Behaviour {
public:
    float transitionDurantion = 0.4f;
    float distanceIdle = 0.25f;
    Curve transitionCurve;
    float idleMultiplier = 1;
    FIELDS(transitionDurantion, distanceIdle, transitionCurve, idleMultiplier)

protected:
    void FixedUpdate() override;

private:
    Vec3 centerPosition{0, 0, 0};
    float transitionTime = 0;
    bool centred = false;
};

} // namespace gf

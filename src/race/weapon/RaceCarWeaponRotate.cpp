/*
 * Turns an aim request into the rotation of every barrel. SetRotate chooses the angle, eases it
 * home after release, folds it with Limit and adds the rest angle. lastAngle and timing carry the
 * return from step to step.
 */
#include "race/weapon/RaceCarWeaponRotate.h"

#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/weapon/RaceCarWeaponAutoAim.h"

#include <algorithm>
#include <cmath>

namespace gf {

// Expects a within -180 to 180. With up 60, 150 folds to 30 and 100 stops at 60; with up 120, 150
// folds to 120 * (1 - 30 / 60) = 60.
float RaceCarWeaponRotate::Limit(float a, float upAngle, float downAngle) {
    float up = std::clamp(upAngle, 0.0f, 180.0f);
    float down = std::clamp(downAngle, 0.0f, 180.0f);
    if (a > up) a = up <= 90 ? std::min(180 - a, up) : up * (1 - (a - up) / (180 - up));
    if (a < -down) a = down <= 90 ? -std::min(a + 180, down) : -(down * (1 - (-a - down) / (180 - down)));
    return a;
}

void RaceCarWeaponRotate::SetRotate(GameControllerShootCurrent shootAction, RaceCarWeaponAutoAim* autoAim) {
    auto* raceCar = raceCarScript.Get();
    if (autoAim) shootAction.shootAngle = autoAim->GetAngle();
    float a = raceCar && raceCar->StatisticsIsFinished() ? 0 : shootAction.shootAngle;
    if (shootAction.shootActive) {
        timing = 0;
    } else if (lastAngle != 0 && (!autoAim || a == 0)) {
        timing += Time::FixedDeltaTime();
        float step = timing * settings.rotateAcceleration;
        // At acceleration 100 and 0.02 s steps, 20 falls to 18, 14, 8, then 0.
        a = lastAngle > 0 ? std::max(lastAngle - step, 0.0f) : std::min(lastAngle + step, 0.0f);
    }
    lastAngle = a;
    a = Limit(a, settings.upAngle, settings.downAngle);
    float rotation = a + settings.baseAngle;
    bool world = shootAction.shootActive && shootAction.shootType == ControllerShootTypes::Analogic;
    if (!world)
        if (Node* body = car.Get()) rotation += body->Rotation();
    for (auto& fire : fires)
        if (Node* aim = fire.aim.Get()) aim->SetRotation(rotation);
}

} // namespace gf

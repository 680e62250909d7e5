/*
 * Swings the node between the two ends of its idle bob, around the position it had at its first
 * physics step.
 */
#include "core/ambience/WraithWeapon.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(WraithWeapon);

void WraithWeapon::FixedUpdate() {
    if (!centred) {
        centerPosition = node().localPosition;
        centred = true;
    }
    if (transitionTime >= transitionDurantion) {
        idleMultiplier = -idleMultiplier;
        transitionTime = 0;
    }
    transitionTime += Time::DeltaTime();
    float m = idleMultiplier;
    float progress = transitionDurantion > 0 ? transitionTime / transitionDurantion : 1;
    // With distanceIdle 0.25 and multiplier 1, a curve going 0 to 1 takes y from -0.25 to 0.25;
    // the flipped sign then starts the next leg at 0.25, so nothing jumps.
    float y = -distanceIdle * m + 2 * distanceIdle * m * Clamp01(transitionCurve.Evaluate(progress));
    node().localPosition = centerPosition + Vec3(0, y, 0);
}

} // namespace gf

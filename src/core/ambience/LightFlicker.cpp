/*
 * Drives a light's intensity and range through the same glide, each with its own last value,
 * target and clock, and separately switches lights on and off for thunder. Start takes the light's
 * present values as the first glide's starting point, and raises an error if the node has no
 * Light.
 */
#include "core/ambience/LightFlicker.h"

#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(LightFlicker);

void LightFlicker::Start() {
    light = node().Get<Light>();
    if (!light) throw NullReferenceError("a LightFlicker needs a Light on its node");
    lastIntensity = light->intensity;
    lastRange = light->range;
    // Thunder opens dark, until the clock first passes both waits together.
    if (thunder) light->SetEnabled(false);
}

// The references let one routine serve both values. Gliding from 2 to 3 over 0.15 s, a clock of
// 0.075 gives 2.5. A time of zero jumps straight to the target, so a new one is drawn each update.
float LightFlicker::Glide(float& last, float& target, float& clock, float min, float max) {
    float value = AccelerateTime > 0 ? Lerp(last, target, clock / AccelerateTime) : target;
    if (std::abs(value - target) < 0.0001f) {
        last = value;
        target = Random::Global().Range(min, max);
        clock = 0;
    }
    return value;
}

void LightFlicker::Update() {
    float dt = Time::DeltaTime();
    intensityClock += dt;
    rangeClock += dt;
    thunderClock += dt;
    if (intensity) light->intensity = Glide(lastIntensity, targetIntensity, intensityClock, minIntensity, maxIntensity);
    if (range) light->range = Glide(lastRange, targetRange, rangeClock, minRange, maxRange);
    if (thunder) {
        // Bounds drawn afresh every frame give the irregular rhythm.
        float onRandom = Random::Global().Range(onMin, onMax);
        float offRandom = Random::Global().Range(offMin, offMax);
        // The clock runs from the last switch-on. With draws of 1.5 and 1, the light goes off
        // after 1.5 s and returns after 2.5 s. The longer wait is tested first, because a clock
        // past it is also past the shorter one.
        if (thunderClock > onRandom + offRandom) {
            light->SetEnabled(true);
            if (otherLight) otherLight->SetEnabled(false);
            thunderClock = 0;
        } else if (thunderClock > onRandom) {
            light->SetEnabled(false);
            if (otherLight) otherLight->SetEnabled(true);
        }
    }
}

} // namespace gf

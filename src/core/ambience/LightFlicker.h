#pragma once
// A flickering light: intensity and range glide to new random targets, and a thunder mode that switches the
// light off and another on in an irregular rhythm.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class Light;

class LightFlicker final : public Behaviour {
public:
    bool intensity = false;
    float minIntensity = 2;
    float maxIntensity = 3;
    bool range = false;
    float minRange = 1;
    float maxRange = 2;
    /// Seconds to glide to each new target.
    float AccelerateTime = 0.15f;
    bool thunder = false;
    /// Lit while this light is off during thunder.
    Ref<Light> otherLight;
    float offMax = 2;
    float offMin = 1;
    float onMax = 2;
    float onMin = 1;
    FIELDS(intensity, minIntensity, maxIntensity, range, minRange, maxRange, AccelerateTime, thunder, otherLight,
           offMax, offMin, onMax, onMin)

protected:
    void Start() override;
    void Update() override;

private:
    /// Glides from last to target over AccelerateTime; on arrival picks the next target.
    float Glide(float& last, float& target, float& clock, float min, float max);

    Ref<Light> light;
    float lastIntensity = 1, targetIntensity = 1, intensityClock = 0;
    float lastRange = 1, targetRange = 1, rangeClock = 0;
    float thunderClock = 0;
};

} // namespace gf

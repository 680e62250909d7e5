#pragma once
// Small touches on animated skeletons: a tint, glowing slots driven by one value, and a random speed so
// that identical objects do not move in step.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

class SkeletonHolder;

/// At start tints its skeleton.
class SpineColor final : public Behaviour {
public:
    Color myColor{1, 1, 1, 1};
    FIELDS(myColor)

protected:
    void Start() override;
};

/// Glow slots: white, with `lightIntensity` as their alpha (set by the object's animation or by hand).
class SpineLights final : public Behaviour {
public:
    std::vector<std::string> slotName;
    float lightIntensity = 0;
    FIELDS(slotName, lightIntensity)

protected:
    void Start() override;
    void Update() override;

private:
    void Paint(float alpha);
    SkeletonHolder* holder = nullptr;
    float currentValue = -1; // recolours only when the driven value changes
};

/// At start speeds its world skeleton's track 0 up or down by up to `timeScaleRange`.
class SpineAnimationRandom final : public Behaviour {
public:
    float timeScaleRange = 0.2f;
    FIELDS(timeScaleRange)

protected:
    void Start() override;
};

/// The same for an interface skeleton.
class SpineAnimationUIRandom final : public Behaviour {
public:
    float timeScaleRange = 0.2f;
    FIELDS(timeScaleRange)

protected:
    void Start() override;
};

} // namespace gf

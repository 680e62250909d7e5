#pragma once
// The car's shadow on the road below it: it sits on the terrain point under the car, tilts with the road,
// narrows as the car turns on end and fades as the car rises, and is gone when the car is too high or the
// ground below lies above the car.

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class RaceCarShadow final : public Behaviour {
public:
    float minSize = 0.3f, maxDistance = 6, maxAlpha = 0.6f;

    /// Hides the shadow (alpha 0) until a step finds ground in range again.
    void Disable();
    bool Active() const { return active; }
    SpriteRenderer* ShadowImage() const { return shadowImage.Get(); }

    /// Alpha for a height over the ground.
    float AlphaFor(float distance) const { return (maxDistance - distance) / maxDistance * maxAlpha; }
    /// Horizontal scale for the body's angle in degrees.
    float WidthFor(float bodyAngle) const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void SetAlpha(float alpha);

    Ref<RaceCar> raceCarScript;
    Ref<SpriteRenderer> shadowImage;
    float diffX = 0;
    bool active = false;
};

} // namespace gf

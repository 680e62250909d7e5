#include "race/car/look/RaceCarShadow.h"

#include "engine/content/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "race/car/RaceCar.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceCarShadow);

float RaceCarShadow::WidthFor(float bodyAngle) const {
    return minSize + std::abs(std::cos(glm::radians(bodyAngle))) * (1 - minSize);
}

void RaceCarShadow::Awake() {
    // Measured as the template lays the car out, before the race moves its body onto the grid: the body
    // moves alone, so the offset between the shadow and the body's centre is only true now.
    raceCarScript = node().Get<RaceCar>();
    if (!raceCarScript) return;
    Node* shadow = raceCarScript->configurations.shadow.Get();
    Node* center = raceCarScript->configurations.center.Get();
    if (shadow && center) diffX = shadow->Position().x - center->Position().x;
}

void RaceCarShadow::Start() {
    if (!raceCarScript) return;
    const auto& settings = raceCarScript->settings.shadow;
    minSize = settings.minSize;
    maxDistance = settings.maxDistance;
    maxAlpha = settings.maxAlpha;
    Node* shadow = raceCarScript->configurations.shadow.Get();
    if (shadow && !shadow->Children().empty()) shadowImage = shadow->Children().front()->Get<SpriteRenderer>();
}

void RaceCarShadow::FixedUpdate() {
    if (!raceCarScript || !shadowImage) return;
    RaceCar& car = *raceCarScript;
    Node* shadow = car.configurations.shadow.Get();
    Node* center = car.configurations.center.Get();
    if (!shadow || !center) return;
    float distance = car.PositionGetTerrainDistance();
    Vec2 ground = car.PositionGetTerrainPosition();
    if (!(distance <= maxDistance) || ground.y > center->Position().y) {
        Disable();
        return;
    }
    SetAlpha(AlphaFor(distance));
    shadow->SetPosition(Vec2(center->Position().x + diffX, ground.y));
    shadow->SetRotation(car.PositionGetTerrainRotation());
    float bodyAngle = car.Car() ? car.Car()->Rotation() : 0;
    shadow->localScale.x = WidthFor(bodyAngle);
    active = true;
}

void RaceCarShadow::Disable() {
    // Hidden means invisible even when it was never shown: the authored alpha must not linger.
    active = false;
    SetAlpha(0);
}

void RaceCarShadow::SetAlpha(float alpha) {
    if (shadowImage) shadowImage->color.a = alpha;
}

} // namespace gf

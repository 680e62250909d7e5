#include "session/hud/controls/GameInterfaceControllerShoot.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(GameInterfaceControllerShootAnalogic);
GF_BEHAVIOUR(GameInterfaceControllerShootSlider);
GF_BEHAVIOUR(GameInterfaceControllerShootFixed);

namespace {

/// Drawable pixels per canvas unit of the interface the node lies in.
float CanvasScale(const Node& node) {
    Canvas* root = nullptr;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->Get<Canvas>()) root = canvas;
    return root && root->ScaleFactor() > 0 ? root->ScaleFactor() : 1;
}

} // namespace

void GameInterfaceControllerShoot::Awake() {
    data = this;
}

void GameInterfaceControllerShoot::ActiveController() {
    isActive = true;
    if (auto* input = InputSystem::Current(); input && !input->Touches().empty()) fingerId = input->Touches().back().id;
    center = TouchPosition();
}

void GameInterfaceControllerShoot::DisableController() {
    center = {0, 0};
    isActive = false;
}

Vec2 GameInterfaceControllerShoot::TouchPosition() const {
    auto* input = InputSystem::Current();
    if (!input) return {0, 0};
    float scale = CanvasScale(node());
    const Touch* mouse = nullptr;
    for (const auto& touch : input->Touches()) {
        if (touch.id == fingerId) return touch.position / scale;
        if (touch.id == InputSystem::mousePointer) mouse = &touch;
    }
    return mouse ? mouse->position / scale : Vec2(0, 0);
}

void GameInterfaceControllerShoot::PlaceKnob(Vec2 at) {
    if (auto* knob = buttonObj.Get()) knob->at = at;
}

void GameInterfaceControllerShootAnalogic::Start() {
    shootController.shootType = ControllerShootTypes::Analogic;
}

void GameInterfaceControllerShootAnalogic::Update() {
    shootController.shootAngle = 0;
    shootController.shootActive = false;
    if (!isActive) {
        PlaceKnob({0, 0});
        return;
    }
    Vec2 v = (TouchPosition() - center) * sensitivity;
    if (glm::length(v) <= activeDistance * sensitivity) {
        PlaceKnob({0, 0});
        return;
    }
    float angle = std::atan2(v.y, v.x) * 57.29578f;
    if (angle > 180) angle -= 360;
    if (angle <= -180) angle += 360;
    shootController.shootAngle = angle;
    shootController.shootActive = true;
    RecalculeCenter(v);
    PlaceKnob(GetButtonPosition(v));
}

void GameInterfaceControllerShootAnalogic::RecalculeCenter(Vec2 v) {
    // A finger beyond the stick's reach drags the centre along, so that moving back aims back at once. It is
    // pulled straight toward the finger: clamped axis by axis, a far drag right and a little down would leave
    // the centre level and the aim twice as steep as the finger's line.
    float length = glm::length(v);
    if (length > maxDistance) center += v * ((length - maxDistance) / length / sensitivity);
}

Vec2 GameInterfaceControllerShootAnalogic::GetButtonPosition(Vec2 v) const {
    float radians = shootController.shootAngle / 57.29578f;
    Vec2 knob{std::abs(v.x) * std::cos(radians), std::abs(v.y) * std::sin(radians)};
    // The centre follows the finger, so the knob stays on the stick's rim however fast the drag went.
    float length = glm::length(knob);
    return length > maxDistance ? knob * (maxDistance / length) : knob;
}

void GameInterfaceControllerShootSlider::Start() {
    shootController.shootType = ControllerShootTypes::Slider;
}

void GameInterfaceControllerShootSlider::Update() {
    if (!isActive) {
        shootController.shootAngle = 0;
        shootController.shootActive = false;
        PlaceKnob({0, 0});
        return;
    }
    float a = (TouchPosition().y - center.y) * sensitivity;
    // The centre moves in the finger's units: moved by the scaled overshoot it would jump past the finger
    // whenever the sensitivity is not 1, and the angle would drop while the finger stands still.
    if (a > maxDistance) {
        center.y += (a - maxDistance) / sensitivity;
        a = maxDistance;
    } else if (a < -maxDistance) {
        center.y += (a + maxDistance) / sensitivity;
        a = -maxDistance;
    }
    shootController.shootAngle = a / maxDistance * 90;
    shootController.shootActive = true;
    PlaceKnob({0, a});
}

void GameInterfaceControllerShootFixed::Start() {
    shootController.shootType = ControllerShootTypes::Fixed;
    shootController.shootAngle = 0;
    PlaceKnob({0, 0});
}

void GameInterfaceControllerShootFixed::Update() {
    shootController.shootActive = isActive;
}

} // namespace gf

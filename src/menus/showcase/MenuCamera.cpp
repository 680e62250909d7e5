/*
 * Frames the car on the menu stage for the current sub-menu and screen shape. SetCarPosition picks
 * a sideways slot and Update slides the rig's offset there along the curve. Update also widens and
 * lifts the view on narrow screens, starting from the reference values that Start read off the
 * camera.
 */
#include "menus/showcase/MenuCamera.h"

#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuCamera);

namespace {
// Far enough below the stage that nothing of it stays in view.
const Vec3 HIDDEN_STAGE{0, -1000, 0};
// The screen shape the menus' canvas is laid out on.
constexpr float REFERENCE_ASPECT = 1280.0f / 720.0f;
} // namespace

void MenuCamera::Awake() {
    data = this;
}

void MenuCamera::Start() {
    if (Node* camera = menuCamera.Get()) {
        proCamera = camera->Get<CameraRig>();
        if (auto* lens = camera->Get<Camera>()) referenceFieldOfView = lens->fieldOfView;
        // Update overwrites this offset, so the authored height is kept aside and each lift is
        // added to it afresh.
        if (CameraRig* rig = proCamera.Get()) referenceOffsetY = rig->followOffset.y;
    }
}

float MenuCamera::FieldOfViewFor(float referenceFieldOfView, float aspect) {
    if (!(aspect > 0) || aspect >= REFERENCE_ASPECT) return referenceFieldOfView;
    constexpr float DEGREES = 180.0f / 3.14159265f;
    // Scales the half-angle's tangent, since visible breadth is tangent times aspect. At 4:3, a
    // reference of 60 degrees gives 0.577 * 1.333 = 0.770, a view of about 75 degrees.
    float half = std::tan(referenceFieldOfView / DEGREES / 2) * REFERENCE_ASPECT / aspect;
    return 2 * std::atan(half) * DEGREES;
}

float MenuCamera::LiftFor(float referenceFieldOfView, float aspect, float distance) {
    constexpr float RADIANS = 3.14159265f / 180.0f;
    float wide = FieldOfViewFor(referenceFieldOfView, aspect);
    // For that same 4:3 view at distance 10 the lift is 10 * (0.770 - 0.577), about 1.9. On a
    // reference or wider screen both tangents match and it is zero.
    return std::abs(distance) * (std::tan(wide * RADIANS / 2) - std::tan(referenceFieldOfView * RADIANS / 2));
}

void MenuCamera::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuCamera::SetCarPosition(MenuMainCarCamera cameraPosition) {
    // A slide cut short keeps its clock: the next one starts from the old target at the progress reached.
    if (transitionTime >= transitionDurantion) transitionTime = 0;
    previewCarPosition = carPosition;
    carPosition = cameraPosition;
}

void MenuCamera::HideCar() {
    // Moves the parent, not the camera, whose own position GetZoom reads.
    if (Node* camera = menuCamera.Get(); camera && camera->Parent()) camera->Parent()->localPosition = HIDDEN_STAGE;
}

void MenuCamera::ShowCar() {
    if (Node* camera = menuCamera.Get(); camera && camera->Parent()) camera->Parent()->localPosition = Vec3(0, 0, 0);
}

float MenuCamera::GetPositionX(MenuMainCarCamera slot) const {
    switch (slot) {
    case MenuMainCarCamera::Right:
        return carRightX;
    case MenuMainCarCamera::CenterRight:
        return carCenterRightX;
    case MenuMainCarCamera::Center:
        break;
    }
    return carCenterX;
}

float MenuCamera::GetZoom() const {
    Node* camera = menuCamera.Get();
    return camera ? camera->localPosition.z : 0;
}

void MenuCamera::Update() {
    auto* render = RenderSystem::Current();
    Node* camera = menuCamera.Get();
    CameraRig* rig = proCamera.Get();
    if (auto* lens = camera ? camera->Get<Camera>() : nullptr; lens && render && referenceFieldOfView > 0) {
        Vec2 size = render->DrawableSize();
        // A drawable without height yields 0, which FieldOfViewFor answers with the reference
        // view.
        float aspect = size.y > 0 ? size.x / size.y : 0;
        lens->fieldOfView = FieldOfViewFor(referenceFieldOfView, aspect);
        if (rig) rig->followOffset.y = referenceOffsetY + LiftFor(referenceFieldOfView, aspect, GetZoom());
    }
    if (!rig) return;
    float target = GetPositionX(carPosition);
    if (rig->followOffset.x == target) return;
    transitionTime += Time::DeltaTime();
    // A duration of zero or less jumps straight to the target.
    float t = transitionDurantion > 0 ? std::clamp(transitionTime / transitionDurantion, 0.0f, 1.0f) : 1.0f;
    float k = std::clamp(transitionCurve.Evaluate(t), 0.0f, 1.0f);
    float from = GetPositionX(previewCarPosition);
    rig->followOffset.x = from + (target - from) * k;
}

} // namespace gf

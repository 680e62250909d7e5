#include "menus/showcase/MenuCamera.h"

#include "engine/content/Registry.h"
#include "engine/render/CameraRig.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuCamera);

namespace {
// Far enough below the stage that nothing of it stays in view.
const Vec3 HIDDEN_STAGE{0, -1000, 0};
} // namespace

void MenuCamera::Awake() {
    data = this;
}

void MenuCamera::Start() {
    if (Node* camera = menuCamera.Get()) proCamera = camera->Get<CameraRig>();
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
    CameraRig* rig = proCamera.Get();
    if (!rig) return;
    float target = GetPositionX(carPosition);
    if (rig->followOffset.x == target) return;
    transitionTime += Time::DeltaTime();
    float t = transitionDurantion > 0 ? std::clamp(transitionTime / transitionDurantion, 0.0f, 1.0f) : 1.0f;
    float k = std::clamp(transitionCurve.Evaluate(t), 0.0f, 1.0f);
    float from = GetPositionX(previewCarPosition);
    rig->followOffset.x = from + (target - from) * k;
}

} // namespace gf

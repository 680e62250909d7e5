#pragma once
// Keeps the garage shed where the camera looks, so a car the carousel brings in beside the last one rolls
// into the shed rather than out past its wall; the sky and the far hills still slide behind.
//
//   <MenuGarageBackdrop mainCamera="/Stage/Camera"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class CameraRig;

class MenuGarageBackdrop final : public Behaviour {
public:
    Ref<CameraRig> mainCamera;
    FIELDS(mainCamera)

protected:
    void LateUpdate() override;
};

} // namespace gf

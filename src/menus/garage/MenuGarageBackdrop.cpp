#include "menus/garage/MenuGarageBackdrop.h"

#include "engine/content/Registry.h"
#include "engine/render/CameraRig.h"

namespace gf {

GF_BEHAVIOUR(MenuGarageBackdrop);

void MenuGarageBackdrop::LateUpdate() {
    CameraRig* rig = mainCamera.Get();
    if (!rig) return;
    // The point the rig centres on: its position less the framing offset of the current screen.
    float x = rig->node().localPosition.x - rig->followOffset.x;
    Vec3 at = node().localPosition;
    node().localPosition = Vec3(x, at.y, at.z);
}

} // namespace gf

#include "core/ambience/FollowCamera.h"

#include "engine/content/Registry.h"
#include "engine/render/Camera.h"

namespace gf {

GF_BEHAVIOUR(FollowCamera);

void FollowCamera::Start() {
    // Placed before the first frame, so nothing is emitted where the template stood.
    LateUpdate();
}

void FollowCamera::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    Vec3 eye = camera->node().Position();
    node().SetPosition(Vec3(eye.x + offset.x, eye.y + offset.y, offset.z));
}

} // namespace gf

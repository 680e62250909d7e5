#pragma once
// Weather that travels with the view: rain, blown sand, embers. A track or ambience template cannot name the
// scene's camera, so this finds the main camera itself.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// Each late update, stands `offset` (x, y) from the main camera, at the world depth `offset.z`. A world-space
/// particle system on it leaves its particles behind, so only the emitter travels.
class FollowCamera final : public Behaviour {
public:
    Vec3 offset{0, 0, 0};
    FIELDS(offset)

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace gf

#pragma once
// Keeps its node on a bone of a skeleton, in the world or in the interface: a wheel's dust on the wheel, a
// badge on a turning turret. It moves after the animation phase, in LateUpdate.

#include "engine/anim/SkeletonRenderer.h"

namespace gf {

class BoneFollower final : public Behaviour {
public:
    /// The node with the skeleton component.
    Ref<Node> skeleton;
    std::string bone;
    bool followRotation = true;
    FIELDS(skeleton, bone, followRotation)

    /// Moves to the bone now.
    void Follow();

protected:
    void Start() override;
    void LateUpdate() override { Follow(); }

private:
    SkeletonHolder* Holder() const;
    bool reported = false;
};

} // namespace gf

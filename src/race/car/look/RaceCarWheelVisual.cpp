/*
 * Places wheel graphics from the physical wheel's world position: one behaviour copies a node's
 * pose, the other spans a sprite from hub to mount.
 */
#include "race/car/look/RaceCarWheelVisual.h"

#include "engine/content/Registry.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceCarWheelFollower);
GF_BEHAVIOUR(RaceCarWheelSpring);

void RaceCarWheelFollower::SetTarget(Ref<Node> node) {
    target = node;
    Follow();
}

void RaceCarWheelFollower::Follow() {
    if (!target) return;
    node().SetPosition(Vec2(target->Position()));
    if (followRotation) node().SetRotation(target->Rotation());
}

void RaceCarWheelSpring::Stretch() {
    if (!hub || !node().Parent() || length <= 0) return;
    Vec2 top = node().Parent()->TransformPoint(mount);
    Vec2 foot = Vec2(hub->Position());
    Vec2 along = top - foot;
    float span = glm::length(along);
    node().SetPosition(foot);
    // With hub and mount together there is no direction, so the last rotation and scale stay.
    if (span <= 1e-4f) return;
    // The sprite points up at rotation 0, while atan2 gives 90 for up.
    node().SetRotation(glm::degrees(std::atan2(along.y, along.x)) - 90);
    // The parent's scale stretches the sprite too.
    float inherited = std::abs(node().Parent()->LossyScale().y);
    node().localScale.y = span / (length * (inherited > 1e-4f ? inherited : 1));
}

} // namespace gf

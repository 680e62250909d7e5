/*
 * Moves a node along with its target by adding a stored offset to the target's local position.
 * FollowObject takes the offset as the gap between the two and places itself in LateUpdate; the
 * other two use their own starting local position and move in FixedUpdate. Without a target they
 * stay put.
 */
#include "core/ambience/Followers.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(FollowObject);
GF_BEHAVIOUR(FollowObjectLerp);
GF_BEHAVIOUR(FollowObjectWorld);

void FollowObject::Start() {
    if (followObject) offset = node().localPosition - followObject->localPosition;
}

void FollowObject::SetObject(Ref<Node> target, bool somePosition) {
    followObject = target;
    // No target: it stays where it is until it is given one.
    if (!followObject) return;
    offset = somePosition ? Vec3(0, 0, 0) : node().localPosition - followObject->localPosition;
    Place();
}

void FollowObject::LateUpdate() {
    if (followObject) Place();
}

void FollowObject::Place() {
    node().localPosition = followObject->localPosition + offset;
    if (rotateActive) node().SetRotation(followObject->Rotation());
}

void FollowObjectLerp::Start() {
    // Not the gap to the target: starting at x 2 with the target at x 10, it heads for 12.
    offset = node().localPosition;
}

void FollowObjectLerp::FixedUpdate() {
    if (!followObject) return;
    // Covers a share of the remaining way: speed 5 with a step of 0.02 s closes a tenth of it.
    // Rotation is copied at once, without easing.
    node().localPosition = Lerp(node().localPosition, followObject->localPosition + offset, speed * Time::DeltaTime());
    node().SetRotation(followObject->Rotation());
}

void FollowObjectWorld::Start() {
    offset = node().localPosition;
}

void FollowObjectWorld::FixedUpdate() {
    if (!followObject) return;
    node().localPosition = followObject->localPosition + offset;
    if (rotateActive) node().SetRotation(followObject->Rotation());
}

} // namespace gf

/*
 * Pins the node to a bone by copying the bone's world position, and optionally its rotation,
 * looking both skeleton and bone up again on each call so no pointer outlives the frame.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(BoneFollower);

SkeletonHolder* BoneFollower::Holder() const {
    Node* n = skeleton.Get();
    return n ? n->Get<SkeletonHolder>() : nullptr;
}

void BoneFollower::Start() {
    SkeletonHolder* h = Holder();
    if (!h) return Log::Error("{}: it follows no skeleton", DebugPath());
    Follow();
}

void BoneFollower::Follow() {
    SkeletonHolder* h = Holder();
    if (!h || !h->GetSkeleton()) return;
    Bone* b = h->GetSkeleton()->FindBone(bone);
    if (!b) {
        // LateUpdate repeats this lookup, so the flag keeps a missing bone to one logged line.
        if (!reported) Log::Error("{}: the skeleton has no bone '{}'", DebugPath(), bone);
        reported = true;
        return;
    }
    node().SetPosition(h->BoneWorldPosition(*b));
    if (followRotation) node().SetRotation(h->BoneWorldRotation(*b));
}

} // namespace gf

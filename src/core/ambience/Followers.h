#pragma once
// Objects that keep to another object: wheels and skill effects on a car, which content keeps beside it in
// the tree rather than under it. Positions are local: follower and target share a parent.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// Sits at a fixed offset from its target after every other update of the frame.
class FollowObject final : public Behaviour {
public:
    Ref<Node> followObject;
    bool rotateActive = true;
    FIELDS(followObject, rotateActive)

    /// Follows another target: exactly on it when `somePosition` is set, else at the offset it has now.
    void SetObject(Ref<Node> target, bool somePosition);
    void SetRotateStatus(bool active) { rotateActive = active; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Place();
    Vec3 offset{0, 0, 0};
};

/// Glides towards its target (plus its own starting place) each physics step.
class FollowObjectLerp final : public Behaviour {
public:
    Ref<Node> followObject;
    float speed = 1;
    FIELDS(followObject, speed)

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Vec3 offset{0, 0, 0};
};

/// Keeps its starting place as an offset from its target, each physics step.
class FollowObjectWorld final : public Behaviour {
public:
    Ref<Node> followObject;
    bool rotateActive = true;
    FIELDS(followObject, rotateActive)

    void SetRotateStatus(bool active) { rotateActive = active; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Vec3 offset{0, 0, 0};
};

} // namespace gf

#pragma once
// A wheel on a sprung axle: sits on the car body and holds `connectedBody` (the wheel), which slides along
// the suspension axis and turns freely or by its motor. Motor speeds are degrees a second; a negative
// speed turns the wheel clockwise, which drives a car on the ground towards +x.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

class b2WheelJoint;

namespace gf {

class Rigidbody;
class PhysicsSystem;

class WheelJoint final : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    /// Where the axle sits, in this node's space.
    Vec2 anchor{0, 0};
    /// Where the axle meets the wheel, in the wheel node's space.
    Vec2 connectedAnchor{0, 0};
    /// Direction the suspension travels, degrees in this body's frame (90: straight up).
    float suspensionAngle = 90;
    /// Spring frequency in hertz and damping ratio (0 none, 1 critical).
    float frequency = 4;
    float dampingRatio = 0.7f;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    /// Whether the wheel may collide with the body it hangs on.
    bool enableCollision = false;
    FIELDS(connectedBody, anchor, connectedAnchor, suspensionAngle, frequency, dampingRatio, useMotor, motorSpeed,
           maxMotorTorque, enableCollision)

    void SetMotorSpeed(float degreesPerSecond);
    void SetUseMotor(bool on);
    void SetMaxMotorTorque(float torque);
    void SetSuspension(float hertz, float damping);
    /// The wheel's turning speed relative to the body, degrees a second.
    float JointSpeed() const;
    /// The body this joint hangs on (on its node or above).
    Rigidbody* AttachedRigidbody() const;
    bool IsConnected() const { return joint != nullptr; }

    // --- Engine use ---
    /// Creates the joint once both bodies exist.
    void TryConnect();
    void Forget() { joint = nullptr; }
    b2WheelJoint* Joint() const { return joint; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySuspension();

    b2WheelJoint* joint = nullptr;
    Rigidbody* hostBody = nullptr;
};

} // namespace gf

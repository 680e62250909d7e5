#include "engine/physics/WheelJoint.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

namespace gf {

GF_BEHAVIOUR(WheelJoint);

void WheelJoint::OnEnable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) {
        Log::Error("{}: a WheelJoint needs a PhysicsSystem in the World", DebugPath());
        return;
    }
    ps->Add(*this);
    TryConnect();
}

void WheelJoint::OnDisable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return;
    if (joint) ps->B2().DestroyJoint(joint);
    joint = nullptr;
    ps->Remove(*this);
}

Rigidbody* WheelJoint::AttachedRigidbody() const {
    for (Node* n = &node(); n; n = n->Parent())
        for (Rigidbody* rb : n->GetAll<Rigidbody>())
            if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void WheelJoint::TryConnect() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (joint || !ps) return;
    Rigidbody* a = AttachedRigidbody();
    Rigidbody* b = connectedBody.Get();
    if (!a || !b || a == b || !a->Body() || !b->Body() || !b->IsActiveAndEnabled()) return;
    // The anchors are read from the nodes: a node moved since its body last followed it (a car placed on the
    // grid in the frame it was made) would otherwise tie the wheel to the wrong spot.
    a->PullFromNode();
    b->PullFromNode();
    b2WheelJointDef def;
    def.bodyA = a->Body();
    def.bodyB = b->Body();
    Vec2 at = node().TransformPoint(anchor);
    Vec2 wheelAt = b->node().TransformPoint(connectedAnchor);
    float axisAngle = (node().Rotation() + suspensionAngle) * Deg2Rad;
    def.localAnchorA = def.bodyA->GetLocalPoint(b2Vec2(at.x, at.y));
    def.localAnchorB = def.bodyB->GetLocalPoint(b2Vec2(wheelAt.x, wheelAt.y));
    def.localAxisA = def.bodyA->GetLocalVector(b2Vec2(std::cos(axisAngle), std::sin(axisAngle)));
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * Deg2Rad;
    def.maxMotorTorque = maxMotorTorque;
    def.collideConnected = enableCollision;
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, def.bodyA, def.bodyB);
    joint = static_cast<b2WheelJoint*>(ps->B2().CreateJoint(&def));
    hostBody = a;
}

void WheelJoint::ApplySuspension() {
    if (!joint) return;
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed = degreesPerSecond;
    if (joint) joint->SetMotorSpeed(degreesPerSecond * Deg2Rad);
}

void WheelJoint::SetUseMotor(bool on) {
    useMotor = on;
    if (joint) joint->EnableMotor(on);
}

void WheelJoint::SetMaxMotorTorque(float torque) {
    maxMotorTorque = torque;
    if (joint) joint->SetMaxMotorTorque(torque);
}

void WheelJoint::SetSuspension(float hertz, float damping) {
    frequency = hertz;
    dampingRatio = damping;
    ApplySuspension();
}

float WheelJoint::JointSpeed() const {
    return joint ? joint->GetJointAngularSpeed() * Rad2Deg : 0;
}

} // namespace gf

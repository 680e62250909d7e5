#include "engine/physics/Rigidbody.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/StepInterpolation.h"

#include <box2d/box2d.h>

namespace gf {
namespace {

b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

} // namespace

GF_BEHAVIOUR(Rigidbody);

void Rigidbody::OnEnable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) {
        Log::Error("{}: a Rigidbody needs a PhysicsSystem in the World", DebugPath());
        return;
    }
    b2BodyDef def;
    def.type = toB2(bodyType);
    Vec3 p = node().Position();
    def.position.Set(p.x, p.y);
    def.angle = node().Rotation() * Deg2Rad;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.fixedRotation = fixedRotation;
    def.bullet = bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // A new body each time it is enabled: a reactivated body starts at rest.
    ps->WorldChanged();
    body = ps->B2().CreateBody(&def);
    shownPosition = p;
    shownRotation = node().Rotation();
    ps->Add(*this);
    AdoptColliders();
    ApplyMass();
    if (interpolate && !node().Get<StepInterpolation>()) node().Add<StepInterpolation>();
}

void Rigidbody::OnDisable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps || !body) return;
    node().ForEachInChildren<Collider>(
        [&](Collider& c) {
            if (c.AttachedRigidbody() == this) c.Detach(true);
        },
        true);
    ps->Remove(*this);
    ps->WorldChanged();
    ps->B2().DestroyBody(body); // its joints go too, and say so
    body = nullptr;
}

void Rigidbody::AdoptColliders() {
    // A pooled shot's body is made anew each time it is enabled, so this walks without gathering lists.
    node().ForEachInChildren<Collider>([&](Collider& c) {
        if (!c.IsActiveAndEnabled() || c.AttachedRigidbody() == this) return;
        if (c.FindBody() != this) return;
        c.Detach(true);
        c.Attach();
    });
}

void Rigidbody::ApplyMass() {
    if (!body) return;
    body->ResetMassData();
    if (bodyType != BodyType::Dynamic || !(mass > 0)) return;
    b2MassData m;
    body->GetMassData(&m);
    if (m.mass > 0) {
        // Keep the shapes' centre and spread, scaled to the given mass.
        m.I *= mass / m.mass;
    } else {
        m.center.SetZero();
        m.I = 0.5f * mass;
    }
    m.mass = mass;
    body->SetMassData(&m);
}

void Rigidbody::SetBodyType(BodyType type) {
    bodyType = type;
    if (!body) return;
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->WorldChanged();
    body->SetType(toB2(type));
    ApplyMass();
    body->SetAwake(true);
}

void Rigidbody::SetMass(float newMass) {
    mass = newMass;
    ApplyMass();
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body) body->SetGravityScale(scale), body->SetAwake(true);
}

void Rigidbody::SetDamping(float linear, float angular) {
    linearDamping = linear;
    angularDamping = angular;
    if (!body) return;
    body->SetLinearDamping(linear);
    body->SetAngularDamping(angular);
}

Vec2 Rigidbody::Position() const {
    if (!body) return Vec2(node().Position());
    return {body->GetPosition().x, body->GetPosition().y};
}

float Rigidbody::Rotation() const {
    return body ? WrapDegrees(body->GetAngle() * Rad2Deg) : node().Rotation();
}

void Rigidbody::Teleport(Vec2 position, float rotation) {
    if (!body) {
        node().SetPosition(position);
        node().SetRotation(rotation);
        return;
    }
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->WorldChanged();
    b2Transform from = body->GetTransform();
    float fromAngle = body->GetAngle();
    float angle = fromAngle + DeltaAngle(fromAngle * Rad2Deg, rotation) * Deg2Rad;
    body->SetTransform(b2Vec2(position.x, position.y), angle);
    body->SetAwake(true);
    b2Transform to = body->GetTransform();
    PushToNode(true);

    // The wheels hang on this body: they make the same rigid move, keeping their place on it.
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
        if (e->joint->GetType() != e_wheelJoint || e->joint->GetBodyA() != body) continue;
        b2Body* wheel = e->other;
        b2Transform rel = b2MulT(from, wheel->GetTransform());
        b2Transform moved = b2Mul(to, rel);
        float wheelAngle = wheel->GetAngle() + (angle - fromAngle);
        wheel->SetTransform(moved.p, wheelAngle);
        wheel->SetAwake(true);
        if (auto* rb = reinterpret_cast<Rigidbody*>(wheel->GetUserData().pointer)) rb->PushToNode(true);
    }
}

bool Rigidbody::PullFromNode() {
    if (!body) return false;
    Vec3 p = node().Position();
    float r = node().Rotation();
    bool moved = std::abs(p.x - shownPosition.x) > 1e-5f || std::abs(p.y - shownPosition.y) > 1e-5f ||
                 std::abs(DeltaAngle(r, shownRotation)) > 1e-4f;
    if (moved) Teleport({p.x, p.y}, r);
    return moved;
}

void Rigidbody::PushToNode(bool jumped) {
    if (!body || body->GetType() == b2_staticBody) return;
    const b2Transform& xf = body->GetTransform();
    node().SetPosition(Vec3(xf.p.x, xf.p.y, node().Position().z));
    node().SetRotation(body->GetAngle() * Rad2Deg);
    shownPosition = node().Position();
    shownRotation = node().Rotation();
    // A jump is not motion: drawing starts again from here. Only a jump looks for the blend (every step
    // pushes every body).
    if (!jumped) return;
    if (auto* blend = node().Get<StepInterpolation>(); blend && blend->IsActiveAndEnabled()) blend->Snap();
}

Vec2 Rigidbody::Velocity() const {
    return body ? Vec2(body->GetLinearVelocity().x, body->GetLinearVelocity().y) : Vec2{0, 0};
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    if (body) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody::AngularVelocity() const {
    return body ? body->GetAngularVelocity() * Rad2Deg : 0;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (body) body->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

float Rigidbody::Mass() const {
    return body ? body->GetMass() : mass;
}

Vec2 Rigidbody::WorldCenter() const {
    if (!body) return Position();
    return {body->GetWorldCenter().x, body->GetWorldCenter().y};
}

Vec2 Rigidbody::PointVelocity(Vec2 worldPoint) const {
    if (!body) return {0, 0};
    b2Vec2 v = body->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
    return {v.x, v.y};
}

void Rigidbody::AddForce(Vec2 force) {
    if (body) body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}
void Rigidbody::AddTorque(float torque) {
    if (body) body->ApplyTorque(torque, true);
}
void Rigidbody::AddImpulse(Vec2 impulse) {
    if (body) body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}
bool Rigidbody::IsAwake() const {
    return body && body->IsAwake();
}
void Rigidbody::WakeUp() {
    if (body) body->SetAwake(true);
}

} // namespace gf

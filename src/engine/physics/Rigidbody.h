#pragma once
// A body that the physics moves. y is up; angles are degrees counter-clockwise, read in [0, 360); angular
// speeds are degrees a second. Forces and torques last one step; impulses act at once.
//
// The body follows its node: moving the node (or calling Teleport) places the body there before the next
// step, and after each step the node shows where the body is. Rules always see the stepped pose; with
// `interpolate` the node is drawn between the last two steps.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

class b2Body;

namespace gf {

enum class BodyType { Dynamic, Kinematic, Static };

class Collider;
class PhysicsSystem;
class WheelJoint;

class Rigidbody final : public Behaviour {
public:
    BodyType bodyType = BodyType::Dynamic;
    /// Total mass; 0 takes it from the colliders' density and area.
    float mass = 1;
    float gravityScale = 1;
    /// Slows linear and angular motion, per second.
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    /// Swept against other moving bodies too, not only against still ones.
    bool bullet = false;
    /// Draws between the last two steps instead of jumping from step to step; read when enabled.
    bool interpolate = true;
    FIELDS(bodyType, mass, gravityScale, linearDamping, angularDamping, fixedRotation, bullet, interpolate)

    BodyType Type() const { return bodyType; }
    /// Switches at run time; contacts are found again.
    void SetBodyType(BodyType type);
    void SetMass(float newMass);
    void SetGravityScale(float scale);
    void SetDamping(float linear, float angular);

    /// Where the physics has the body (not the blended drawing place).
    Vec2 Position() const;
    float Rotation() const;
    /// Moves the body and the wheels joined to it at once, keeping their speeds.
    void Teleport(Vec2 position, float rotation);
    void Teleport(Vec2 position) { Teleport(position, Rotation()); }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees a second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float Mass() const;
    /// The centre of mass in the world.
    Vec2 WorldCenter() const;
    /// The velocity of a world point fixed to the body.
    Vec2 PointVelocity(Vec2 worldPoint) const;

    void AddForce(Vec2 force);
    void AddTorque(float torque);
    void AddImpulse(Vec2 impulse);
    bool IsAwake() const;
    void WakeUp();

    // --- Engine use ---
    b2Body* Body() const { return body; }
    /// Pulls a moved node into the body; true when it had moved.
    bool PullFromNode();
    /// Shows the body on the node; after a jump the drawing does not blend from the old place.
    void PushToNode(bool jumped = false);
    void ApplyMass();
    void ForgetWorld() { body = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AdoptColliders();

    b2Body* body = nullptr;
    Vec3 shownPosition{0, 0, 0};
    float shownRotation = 0;
};

} // namespace gf

GF_ENUM_NAMES(gf::BodyType, Dynamic, Kinematic, Static);

/*
 * Gives each test a world with its own physics and an open scene, plus builders that place a
 * ready-made box, ball or ground in it. A separate behaviour logs trigger and collision events on
 * whichever node it is added to. Layers and materials are shared by the whole process, so the
 * fixture resets them before a test builds anything.
 */
#pragma once
// A world with physics, and small builders for the bodies the tests drop and throw.

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

#include <map>
#include <string>

namespace gf::test {

/// Counts the physics events its node receives, by the other node's name.
class EventLog : public Behaviour {
public:
    // Two colliders on one node add up under its one name. Looking up a name that is absent yields
    // 0 but also inserts it, so check size() before indexing.
    std::map<std::string, int> enters, exits, collisionEnters, collisionExits;
    // Overwritten by each collision enter and left alone by exits.
    Collision lastCollision;
    int Enters() const { return Sum(enters); }
    int Exits() const { return Sum(exits); }
    void OnTriggerEnter(Collider& other) override { ++enters[other.node().name]; }
    void OnTriggerExit(Collider& other) override { ++exits[other.node().name]; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnters[c.collider->node().name];
        lastCollision = c;
    }
    // An exit can arrive without a collider, and is then counted under "?".
    void OnCollisionExit(const Collision& c) override { ++collisionExits[c.collider ? c.collider->node().name : "?"]; }

private:
    static int Sum(const std::map<std::string, int>& m) {
        int n = 0;
        for (auto& [k, v] : m) n += v;
        return n;
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        Layers::Reset();
        PhysicsMaterial::Clear();
        physics = std::make_unique<PhysicsSystem>();
        // Registered before the scene opens, so nodes are created in a world that already has
        // physics.
        world->AddSubsystem(*physics);
        stage = &OpenScene();
    }
    ~PhysicsTest() override {
        world.reset(); // nodes first, while the physics still exists
        physics.reset();
        Layers::Reset();
    }

    // A static box gets no Rigidbody, unlike Ball, which adds one for every type. The collider
    // then stands on its own.
    Node& Box(const std::string& name, Vec2 at, Vec2 size, BodyType type = BodyType::Static, bool trigger = false) {
        Node& n = stage->CreateRoot(name);
        n.SetPosition(at);
        if (type != BodyType::Static) {
            auto& rb = n.Add<Rigidbody>();
            rb.SetBodyType(type);
        }
        auto& box = n.Add<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        box.Refresh();
        return n;
    }
    Node& Ball(const std::string& name, Vec2 at, float radius = 0.5f, BodyType type = BodyType::Dynamic,
               bool trigger = false) {
        Node& n = stage->CreateRoot(name);
        n.SetPosition(at);
        auto& rb = n.Add<Rigidbody>();
        rb.SetBodyType(type);
        auto& c = n.Add<CircleCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        c.Refresh();
        return n;
    }
    /// Flat one-sided ground along y = height from x = -extent to extent.
    Node& Ground(float height = 0, float extent = 500) {
        Node& n = stage->CreateRoot("Ground");
        auto& chain = n.Add<ChainCollider>();
        // The order of the points decides the solid side: running from right to left makes the
        // ground hold from above.
        chain.points = {{extent, height}, {-extent, height}};
        chain.Refresh();
        return n;
    }

    std::unique_ptr<PhysicsSystem> physics;
    Scene* stage = nullptr;
};

} // namespace gf::test

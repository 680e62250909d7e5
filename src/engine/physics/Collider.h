#pragma once
// Colliders give a node's body its shapes. A collider joins the nearest enabled Rigidbody on its node or
// above it; without one it stands still as a static body at its node. Shapes are given in the node's own
// space (so they follow its scale) and are read when the collider is enabled or Refresh() is called.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PointList.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace gf {

class Rigidbody;
class PhysicsSystem;

class Collider : public Behaviour {
public:
    /// A trigger (sensor) reports overlaps and pushes nothing.
    bool isTrigger = false;
    /// A material name (see PhysicsMaterial); empty for the default.
    std::string material;
    /// Mass per unit area, for bodies whose mass comes from their colliders.
    float density = 1;
    /// Shift of the shape in the node's space.
    Vec2 offset{0, 0};
    FIELDS(isTrigger, material, density, offset)

    /// The body this collider belongs to; null while it stands alone as a static body or is disabled.
    Rigidbody* AttachedRigidbody() const { return attached; }
    /// The nearest active, enabled body on this node or above it: the one this collider joins.
    Rigidbody* FindBody() const;
    /// Reads the shape again after its fields, the node's scale or its place on its body changed.
    void Refresh();
    /// Layers this collider passes through whatever the matrix says (a shot and the road its car is not on).
    void SetIgnoreLayers(LayerMask layers);
    LayerMask IgnoreLayers() const { return ignoreLayers; }
    /// Whether a world point lies inside one of its shapes.
    bool OverlapPoint(Vec2 point) const;
    /// The world bounds of its shapes; empty (min > max) when it has none.
    void Bounds(Vec2& min, Vec2& max) const;

    // --- Engine use ---
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures; }
    b2Body* Body() const { return body; }
    /// Assigned when first enabled: orders events and pairs the same way on every run.
    uint64_t Id() const { return id; }
    int FilterLayer() const { return filterLayer; }
    void SetFilterLayer(int layer) { filterLayer = layer; }
    bool NeedsAttach() const { return wantsAttach && fixtures.empty(); }
    /// Joins the nearest body (or makes its own); true when it has its shapes now.
    bool Attach();
    /// Drops its shapes; the contacts they had end.
    void Detach(bool attachLater);
    /// The physics went away with its bodies.
    void ForgetWorld();
    /// A fixture that Box2D freed with its body.
    void ForgetFixture(b2Fixture* fixture);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Maps a point of the node's space into the body's frame.
    struct Frame {
        glm::mat3 toBody{1};
        /// The node's largest scale, for radii.
        float scale = 1;
        Vec2 Point(Vec2 local) const {
            glm::vec3 p = toBody * glm::vec3(local, 1);
            return {p.x, p.y};
        }
    };
    /// Creates the fixtures of its shapes on the body, each from the given definition.
    virtual void CreateShapes(const Frame& frame, b2FixtureDef& def) = 0;
    void AddFixture(b2FixtureDef& def);

private:
    Rigidbody* attached = nullptr;
    b2Body* body = nullptr;
    b2Body* ownBody = nullptr; // when standing alone
    std::vector<b2Fixture*> fixtures;
    uint64_t id = 0;
    int filterLayer = 0;
    LayerMask ignoreLayers = 0;
    bool wantsAttach = false;
};

class BoxCollider final : public Collider {
public:
    Vec2 size{1, 1};
    FIELDS_EXTEND(Collider, size)

protected:
    void CreateShapes(const Frame& frame, b2FixtureDef& def) override;
};

class CircleCollider final : public Collider {
public:
    float radius = 0.5f;
    FIELDS_EXTEND(Collider, radius)

protected:
    void CreateShapes(const Frame& frame, b2FixtureDef& def) override;
};

/// A closed polygon, convex or not (a concave one is cut into triangles).
class PolygonCollider final : public Collider {
public:
    std::vector<Vec2> points;
    FIELDS_EXTEND(Collider, points)

protected:
    void CreateShapes(const Frame& frame, b2FixtureDef& def) override;
};

/// An open line of segments that blocks from both sides.
class EdgeCollider final : public Collider {
public:
    std::vector<Vec2> points;
    FIELDS_EXTEND(Collider, points)

protected:
    void CreateShapes(const Frame& frame, b2FixtureDef& def) override;
};

/// A one-sided line: it blocks only what comes from the left of its direction, so ground listed from right to
/// left holds cars from above and lets them rise through from below.
class ChainCollider final : public Collider {
public:
    std::vector<Vec2> points;
    /// Closes the chain back to its first point.
    bool loop = false;
    FIELDS_EXTEND(Collider, points, loop)

protected:
    void CreateShapes(const Frame& frame, b2FixtureDef& def) override;
};

} // namespace gf

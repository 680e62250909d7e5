#pragma once
// The physics world, stepped by the frame loop. Each step is cut into as many sub-steps as it takes for no
// body to move more than the solver allows in one (2 units or 90 degrees): fast cars and bosses keep their
// speed instead of being clamped, and do not tunnel.
//
// After the solve of each step, trigger and collision enter/exit events go to the behaviours of both
// colliders' nodes, once per collider pair. Triggers also see bodies that are not dynamic, and bodies fast
// enough to cross a trigger within one step are swept so the crossing is seen.

#include "engine/base/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class b2World;
class b2Body;

namespace gf {

class Collider;
class Rigidbody;
class WheelJoint;

struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's body; null for a collider without one.
    Rigidbody* rigidbody = nullptr;
    Vec2 point{0, 0};
    /// The surface normal at the point, facing the caster.
    Vec2 normal{0, 0};
    /// From the origin along the direction, in units.
    float distance = 0;
};

class PhysicsSystem final : public Subsystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;

    /// The physics that runs; null when the application made none.
    static PhysicsSystem* Current();
    /// Reads layer names, the collision matrix and materials from a <Physics> file; a missing file is no
    /// error. False (and logged) on broken content.
    static bool LoadSettings(const std::filesystem::path& file);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Whether queries report triggers.
    bool queriesHitTriggers = true;

    void Step(float seconds) override;
    void AfterSteps(float blend) override;
    /// The sub-steps the last step was cut into.
    int SubStepsLastStep() const { return lastSubSteps; }
    /// Moves on with every step and every change to the world's shapes between steps: colliders joining or
    /// leaving, bodies made, removed, retyped or teleported. While it stands, a query asked again with the same
    /// arguments finds the same (the layers of the colliders' nodes aside, which it does not follow).
    uint64_t WorldVersion() const { return worldVersion; }

    // --- Queries; direction need not be unit length ---
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = allLayers) const;
    /// Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask = allLayers) const;
    /// The first collider a moving circle meets; one that already overlaps the start is hit at distance 0.
    std::optional<RaycastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         LayerMask mask = allLayers) const;
    /// Every collider the moving circle meets, nearest first, into a buffer the caller keeps between casts.
    void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                       std::vector<RaycastHit>& hits) const;
    Collider* OverlapPoint(Vec2 point, LayerMask mask = allLayers) const;
    Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = allLayers) const;
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = allLayers) const;

    /// Two colliders that pass through each other whatever their layers say.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // --- Engine use ---
    b2World& B2();
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// Gives a collider its id on first use.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Ends a collider's pairs; their exits are reported with the next events.
    void EndPairs(Collider& collider);
    uint64_t NextColliderId() { return nextColliderId++; }
    /// Said by whatever changes the world's shapes or moves a body outside a step.
    void WorldChanged() { ++worldVersion; }
    void Add(WheelJoint& joint);
    void Remove(WheelJoint& joint);
    /// Whether two colliders may touch by layers and ignores.
    bool ShouldCollide(const Collider& a, const Collider& b) const;

private:
    void CircleCastEach(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                        const std::function<void(const RaycastHit&)>& report) const;

    struct Impl;
    std::unique_ptr<Impl> impl;
    int lastSubSteps = 0;
    uint64_t nextColliderId = 1;
    uint64_t worldVersion = 1;
};

} // namespace gf

#pragma once
// Which of the track's two roads a car belongs to and collides with, whether it is drawn behind the scenery,
// and whether its wheels touch the ground. A car starts on road 0, in front.

#include "engine/base/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace gf {

class Collider;
class PhysicsSystem;
class RaceCar;
class SortingGroup;

/// Ground tests over a car's wheel objects, each with a circle collider.
class RaceCarGround {
public:
    /// A wheel's last ground test: what it was asked and what it found. The car's parts ask about the same
    /// wheels several times a step; while the world stands and the question is the same, so is the answer.
    struct Memo {
        const PhysicsSystem* physics = nullptr;
        uint64_t version = 0;
        Vec2 center{0, 0};
        float radius = 0;
        LayerMask mask = 0;
        bool triggers = false;
        bool touching = false;
    };

    /// Whether the wheel's circle touches a road that its layer collides with.
    static bool IsWheelInGround(const Node& wheel, Memo* memo = nullptr);
    /// `memos`, when given, keeps one memo per wheel.
    static bool IsInGround(const std::vector<Ref<Node>>& wheels, std::vector<Memo>* memos = nullptr);
    static std::vector<bool> GetWheelsInGround(const std::vector<Ref<Node>>& wheels);
    /// The same into `out`, whose storage is reused: asked every step, it allocates nothing once warm.
    static void GetWheelsInGround(const std::vector<Ref<Node>>& wheels, std::vector<bool>& out,
                                  std::vector<Memo>* memos = nullptr);
};

class RaceCarTerrain final : public Behaviour {
public:
    Ref<Node> car;
    std::vector<Ref<Node>> wheels;
    Ref<SortingGroup> sortingGroup;
    /// One per road, by terrain index.
    std::vector<bool> isInTerrains;
    bool isTerrainBack = false;

    bool IsInTerrain(int terrainIndex) const;
    /// Takes the road values and back flag of the collider's track trigger.
    void SwitchLayer(Collider& collider);
    void SetValues(std::vector<bool> collisions, bool isBack);
    /// The mask of the lowest road the car belongs to; -1 when none.
    int GetMainLayerMask() const;
    /// The masks of every road the car belongs to together; 0 when none.
    LayerMask GetLayerMask() const;
    bool IsInGround() const;
    /// Valid until the next call.
    const std::vector<bool>& WheelsInGround() const;
    bool IsOnlyFrontWheelInGround() const;
    bool IsOnlyBackWheelInGround() const;
    bool IsAllWheelsInGround() const;

    /// The first road whose collisions with the car's layer are ignored; -1 when it meets both.
    static int GetDisableTerrainLayer(const RaceCar& car);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    /// Sets the layer matrix between the body's layer and each road from `isInTerrains`.
    void ApplyCollisions();
    /// The body's layer when the collisions were last applied.
    int appliedLayer = -1;
    mutable std::vector<bool> wheelsInGround;
    mutable std::vector<RaceCarGround::Memo> wheelMemos;
};

} // namespace gf

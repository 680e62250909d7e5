#pragma once
// Where the terrain lies under the car and at what angle, measured every physics step by two rays straight
// down from just above the wheels; and the teleport to the car's respawn point.

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Behaviour.h"

#include <limits>
#include <optional>

namespace gf {

class RaceCar;

class RaceCarPosition final : public Behaviour {
public:
    Ref<Node> frontWheels;
    Ref<Node> backWheels;
    /// This step's ray origins.
    Vec2 frontPoint{0, 0};
    Vec2 backPoint{0, 0};
    /// Midpoint of the two hits, and the direction from the back hit to the front one, degrees about z.
    Vec2 terrainPosition{0, 0};
    float terrainRotation = 0;
    /// Height of the origins over that midpoint; infinite while a ray finds nothing.
    float terrainDistance = std::numeric_limits<float>::infinity();
    std::optional<RaycastHit> frontHit;
    std::optional<RaycastHit> backHit;
    Ref<RaceCar> raceCarScript;

    /// Puts the car at its respawn point with that point's roads.
    void TeleportCar();
    /// The hit under a point on the roads the car belongs to: with both, the surface nearest the origin.
    std::optional<RaycastHit> HitUnder(Vec2 origin) const;

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace gf

#pragma once
// Race points: trigger colliders on the layer "RacePoint" that tell a car entering them what to do. The car
// reads them (its trigger body); these classes only carry the kind and its values, so track authors and
// the car agree on one record.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

class Collider;

enum class RaceTriggers {
    Respaw,
    Terrain,
    Finished,
    Weapon,
    AlmostThere,
    Action,
    Suicide,
    Damage,
    Motor,
    AirDensity,
    TerrainEffect
};

class TerrainTrigger : public Behaviour {
public:
    /// The main terrain layers ("MainTerrain0", "MainTerrain1") a car collides with after this point.
    bool terrain0 = true;
    bool terrain1 = false;
    /// The car is drawn behind the scenery after this point.
    bool back = false;
    /// Another respawn point that entering this trigger saves first.
    Ref<Collider> respaw;
    /// The kind; each subclass fixes its own at creation.
    RaceTriggers type = RaceTriggers::Respaw;
    FIELDS(terrain0, terrain1, back, respaw, type)

    std::vector<bool> GetValues() const { return {terrain0, terrain1}; }
    bool IsBack() const { return back; }
    RaceTriggers Type() const { return type; }

    TerrainTrigger() = default;

protected:
    explicit TerrainTrigger(RaceTriggers fixed) : fixedType(fixed) {}
    void Awake() override;

private:
    std::optional<RaceTriggers> fixedType;
};

/// Saves itself as the car's respawn point.
class TerrainTriggerRespaw final : public TerrainTrigger {
public:
    TerrainTriggerRespaw() : TerrainTrigger(RaceTriggers::Respaw) {}
};

/// Switches the roads the car collides with, and its side (in front of or behind the scenery).
class TerrainTriggerTerrain final : public TerrainTrigger {
public:
    TerrainTriggerTerrain() : TerrainTrigger(RaceTriggers::Terrain) {}
};

/// The finish line: saved as respawn point, then the car finishes.
class TerrainTriggerFinished final : public TerrainTrigger {
public:
    TerrainTriggerFinished() : TerrainTrigger(RaceTriggers::Finished) {}
};

/// Weapons ready: ammunition starts filling and the skill may charge.
class TerrainTriggerWeapon final : public TerrainTrigger {
public:
    TerrainTriggerWeapon() : TerrainTrigger(RaceTriggers::Weapon) {}
};

/// Near the end: the player hears how far up the field they are.
class TerrainTriggerAlmostThere final : public TerrainTrigger {
public:
    TerrainTriggerAlmostThere() : TerrainTrigger(RaceTriggers::AlmostThere) {}
};

/// Destroys the car without a killer (a pit, the bottom of the world).
class TerrainTriggerSuicide final : public TerrainTrigger {
public:
    TerrainTriggerSuicide() : TerrainTrigger(RaceTriggers::Suicide) {}
};

/// Hurts the car while it stays inside.
class TerrainTriggerDamage final : public TerrainTrigger {
public:
    float damage = 0;
    float intervalInSeconds = 0;
    FIELDS_EXTEND(TerrainTrigger, damage, intervalInSeconds)
    TerrainTriggerDamage() : TerrainTrigger(RaceTriggers::Damage) {}
};

/// Scales the car's top speed while it stays inside; leaving always restores 1.
class TerrainTriggerMotor final : public TerrainTrigger {
public:
    float multiplier = 1;
    bool resetMotor = false;
    FIELDS_EXTEND(TerrainTrigger, multiplier, resetMotor)
    TerrainTriggerMotor() : TerrainTrigger(RaceTriggers::Motor) {}
};

/// Low gravity and horizontal drag while inside.
class TerrainTriggerAirDensity final : public TerrainTrigger {
public:
    float gravity = 0.3f;
    float minVelocity = 3;
    float forceX = 10;
    FIELDS_EXTEND(TerrainTrigger, gravity, minVelocity, forceX)
    TerrainTriggerAirDensity() : TerrainTrigger(RaceTriggers::AirDensity) {}
};

/// Holds a named surface effect (splash, sparks) on the car while inside.
class TerrainTriggerTerrainEffect final : public TerrainTrigger {
public:
    std::string effectTag;
    FIELDS_EXTEND(TerrainTrigger, effectTag)
    TerrainTriggerTerrainEffect() : TerrainTrigger(RaceTriggers::TerrainEffect) {}
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceTriggers, Respaw, Terrain, Finished, Weapon, AlmostThere, Action, Suicide, Damage, Motor,
              AirDensity, TerrainEffect);

#pragma once
// The traces a car leaves on the ground under it: tyre trails, a small or big burst of material on landing,
// and a surface effect (spray, dust) in special zones. Which set applies is chosen by a surface tag: the
// physics material of the terrain the car touches, or the tag of a zone that forces its own set while the
// car is inside. Nothing here changes the simulation. Every effect object is made once, when the race adds
// the car, and only started and stopped afterwards.

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/RaceCarTerrainEffect.h"

#include <string>
#include <vector>

namespace gf {

class RaceCar;

/// One surface's effects as this car made them.
struct RaceCarTerrainEffectSet {
    std::string tag;
    std::vector<Ref<Node>> wheelTires;
    Ref<Node> smallExplosion, bigExplosion, surface;
};

struct RaceCarEffectsTerrainTireParticle {
    Ref<ParticleSystem> rightTireTrail, leftTireTrail;
    /// Seconds it runs on after its wheel last fed it.
    float duration = 0;
    bool active = false;
};

/// Trails behind the grounded wheels, longer-lived the slower the car.
class RaceCarEffectsTerrainTires {
public:
    float maxVelocity = 0;
    RaceCarSettingsEffectsTerrainTire settings;
    std::vector<RaceCarEffectsTerrainTireParticle> tireEffects;

    void Clear();
    void Add(const Ref<Node>& trail);
    /// The least and most start lifetime for a speed.
    Vec2 Lifetimes(float velocity) const;
    void Update(const std::vector<bool>& wheelsInGround, float velocity, float terrainAngle, float seconds);
};

struct RaceCarEffectsTerrainExplosionParticle {
    RaceCarSettingsEffectsTerrainExplosion settings;
    Ref<Node> particle;
    bool canShowed = false;
};

/// Landing bursts: armed while every wheel is in the air, each fired once by a landing inside its window of
/// impact speed.
class RaceCarEffectsTerrainExplosion {
public:
    std::vector<RaceCarEffectsTerrainExplosionParticle> explosionEffects;

    void Clear() { explosionEffects.clear(); }
    void Add(const Ref<Node>& burst, const RaceCarSettingsEffectsTerrainExplosion& window);
    /// The speed into the ground: `velocity` along `direction` degrees, against ground at `terrainAngle`.
    static float ImpactSpeed(float velocity, float direction, float terrainAngle);
    /// `spot`: where a burst plays; `terrainAngle` in degrees.
    void Update(bool anyWheelInGround, float velocity, float impactSpeed, Vec2 spot, float terrainAngle);
};

/// A zone's surface effect, held at the zone's height under the car.
class RaceCarEffectsTerrainSurface {
public:
    Ref<ParticleSystem> surfaceEffect;
    float yPosition = 0;

    void Stop();
    void Start(const Ref<Node>& surface, float height);
};

class RaceCarEffectsTerrain final : public Behaviour {
public:
    static constexpr float MIN_VELOCITY = 1.0f;

    void AddPrefabs(const std::vector<RaceGameConfigurationsCarTerrainEffect>& effects);
    void ActiveEffect(const std::string& tag, Vec2 position);
    void SetFixedEffect(const std::string& tag, Vec2 position);
    void UnsetFixedEffect(const std::string& tag);
    void RemoveEffects();

    const std::string& CurrentEffectTag() const { return currentEffectTag; }
    const std::string& FixedTag() const { return fixedTag; }
    const std::vector<RaceCarTerrainEffectSet>& Effects() const { return effects; }
    const RaceCarEffectsTerrainTires& Tires() const { return tiresScript; }
    const RaceCarEffectsTerrainExplosion& Explosions() const { return explosionScript; }
    const RaceCarEffectsTerrainSurface& Surface() const { return surfaceScript; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<RaceCar> raceCarScript;
    Ref<Rigidbody> body;
    std::vector<RaceCarTerrainEffectSet> effects;
    RaceCarEffectsTerrainExplosion explosionScript;
    RaceCarEffectsTerrainTires tiresScript;
    RaceCarEffectsTerrainSurface surfaceScript;
    RaceCarSettingsEffectsTerrain settings;
    std::string fixedTag, lastTag, currentEffectTag;
};

/// Smoke from a motor whose shield has run low: on at or below `valueToActive` of the shield, off above it
/// (after a respawn). It follows the car's shield every frame.
class RaceCarEffectsMotorDamaged final : public Behaviour {
public:
    /// Starts or stops the smoke for a shield fraction (0 to 1).
    void UpdateShield(float shieldFraction);
    bool IsActive() const { return active; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<RaceCar> raceCarScript;
    bool active = false;
    RaceCarSettingsEffectsMotorDamaged settings;
    Ref<ParticleSystem> effect;
};

} // namespace gf

#pragma once
// Projectiles that end in an explosion: grenade (bounces on the road), missile, homing missile, shotgun
// pellet and mine (lies on the road until a car drives onto it). The blast never hurts the car that
// launched it; the element goes back to its pool when its explosion has played out.

#include "race/elements/RaceElementExplosion.h"
#include "race/elements/RaceElementProjectile.h"
#include "race/elements/RaceElementShield.h"

namespace gf {

class RaceElementProjectileBomb : public RaceElementProjectile {
public:
    RaceElementExplosionProps explosionProps;
    FIELDS_EXTEND(RaceElementProjectile, explosionProps)

    Ref<RaceElementExplosion> explosionScript;

protected:
    /// Shared set-up of every bomb: its explosion ready, added on first use.
    void SetupBomb();
    /// A terrain or shot contact.
    virtual void TerrainCollider() = 0;
    /// The blast at the body; `ignoreTargets` plays it without hurting anyone.
    virtual void ExplodeBomb(bool ignoreTargets);
    void ElementCollided(const RaceElementTarget* target) override;
    /// Sets the flight: facing x `speed` plus the launching car's velocity.
    void Launch(float gravityScale);
};

class RaceElementGrenade final : public RaceElementProjectileBomb {
public:
    /// Torque of its tumble.
    float rotation = 0;
    FIELDS_EXTEND(RaceElementProjectileBomb, rotation)

protected:
    void SetupBody() override;
    /// It bounces.
    void TerrainCollider() override {}
};

class RaceElementMissile : public RaceElementProjectileBomb {
public:
    float gravity = 1;
    FIELDS_EXTEND(RaceElementProjectileBomb, gravity)

protected:
    void SetupBody() override;
    void TerrainCollider() override { ExplodeBomb(false); }
};

struct RaceElementMissileHomingProps {
    /// Turning factor a second at full turning.
    float rotateSpeed = 100;
    /// Seconds from the first turn to full turning.
    float timeFullRotateSpeed = 2;
    float speedStart = 10;
    /// Seconds of straight flight before it turns.
    float timeToStart = 0.2f;
    /// Seconds from launch to full speed.
    float timeFullSpeed = 1;
    FIELDS(rotateSpeed, timeFullRotateSpeed, speedStart, timeToStart, timeFullSpeed)
};

class RaceElementMissileHoming final : public RaceElementMissile {
public:
    RaceElementMissileHomingProps missileHoming;
    FIELDS_EXTEND(RaceElementMissile, missileHoming)

    Vec2 startRotation{1, 0};
    Ref<Node> target;
    /// A target has been chosen (maybe none).
    bool active = false;

    /// The shoot skill names the target itself after set-up.
    void SetHoming(Ref<Node> homingTarget);
    /// The nearest car body or race object ahead of the launcher (behind it when it faces backwards, within
    /// `backDistance` on the wrong side); null when none.
    static Node* FindTarget(const RaceCar& shooter, float backDistance);

protected:
    void SetupBody() override;
    void FixedUpdate() override;
};

class RaceElementShotGun final : public RaceElementProjectileBomb {
protected:
    void SetupBody() override { Launch(0); }
    void TerrainCollider() override { ExplodeBomb(false); }
};

struct RaceElementMineProps {
    Ref<Node> airImage;
    Ref<Node> terrainImage;
    Ref<Node> terrainBlink;
    Ref<ParticleSystem> terrainEffect;
    FIELDS(airImage, terrainImage, terrainBlink, terrainEffect)
};

class RaceElementMine final : public RaceElementProjectileBomb {
public:
    RaceElementShieldProps shieldProps;
    RaceElementMineProps mineProps;
    FIELDS_EXTEND(RaceElementProjectileBomb, shieldProps, mineProps)

    bool terrainCollided = false;

    /// Shot down: the blast plays and hurts no one.
    void ExplodeBombDisable();

protected:
    void Awake() override;
    void SetupBody() override;
    void TerrainCollider() override;
    void ExplodeBomb(bool ignoreTargets) override;

private:
    Ref<RaceElementShield> shield;
};

} // namespace gf

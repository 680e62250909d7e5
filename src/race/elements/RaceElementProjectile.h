#pragma once
// What a weapon or a skill launches from a fire point: plain bullets here, bombs in RaceElementBombs.h. Each
// is a pooled element with a life of `duration` seconds; the body collides, the element decides what a
// contact means.

#include "engine/audio/AudioClip.h"
#include "race/elements/RaceElement.h"

namespace gf {

class RaceCar;
class Rigidbody;
class RaceElementColliders;
class RaceElementDamage;

class RaceElementProjectile : public RaceElementBody {
public:
    /// Units a second along the barrel, added to the launching car's own velocity.
    float speed = 50;
    /// Seconds of life.
    float duration = 2;
    /// The launch sound, played on the body.
    AudioClip audioClip;
    FIELDS_EXTEND(RaceElementBody, speed, duration, audioClip)

    Ref<RaceElementColliders> collidersScript;
    Ref<RaceElementDamage> damageScript;
    /// Seconds since launch.
    float activeTime = 0;
    Ref<RaceCar> raceCarScript;
    /// The launching car's body.
    Ref<Node> car;

    RaceElementProjectile() { type = RaceElementTypes::Projectile; }

    /// Launches the element at a fire point with the weapon's shot damage; its own car's colliders are ignored,
    /// and so is the road the car is not on.
    void Setup(RaceCar& raceCar, Vec2 position, float rotation, int damage, int disableTerrainLayer);

protected:
    virtual void SetupBody() = 0;
    /// A contact (null target: unclassified, or the end of life).
    virtual void ElementCollided(const RaceElementTarget* target) = 0;
    void Update() override;

    Rigidbody* BodyRigidbody() const;
    /// The body's local x after the launch rotation.
    Vec2 Facing() const;
    /// The launching car's velocity now; zero without one.
    Vec2 CarVelocity() const;
};

class RaceElementBullet final : public RaceElementProjectile {
public:
    float gravity = 1;
    /// Turns to face its flight.
    bool spin = false;
    FIELDS_EXTEND(RaceElementProjectile, gravity, spin)

    Vec2 carVelocity{0, 0};

protected:
    void SetupBody() override;
    void ElementCollided(const RaceElementTarget* target) override;
    void Update() override;
};

} // namespace gf

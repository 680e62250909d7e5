#pragma once
// Beams held on a weapon's fire point: the flame and the laser. While the weapon is in Shoot they collect what
// they touch; each shot of the weapon hits what was collected since the last one, once, so damage comes at
// the weapon's shot rate whatever the frame rate.

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/LineRenderer.h"
#include "race/elements/RaceElement.h"

#include <vector>

namespace gf {

class RaceCar;
class RaceElementDamage;

class RaceElementEmission : public RaceElementBody {
public:
    bool active = false;
    /// -1 until computed.
    int combinedMask = -1;
    /// The shooter's body.
    Ref<Node> car;
    Ref<RaceElementDamage> damageScript;
    /// Collected since the last shot.
    std::vector<RaceElementTarget> targets;
    Ref<RaceCar> agressorRaceCar;
    int disableTerrainLayer = -1;

    RaceElementEmission() { type = RaceElementTypes::Emission; }

    /// At the weapon's start.
    void Setup(RaceCar& raceCar, int damage);
    /// Every frame: on exactly while the weapon is in Shoot.
    virtual void Active(bool _active, int _disableTerrainLayer);
    /// At each shot: hits what was collected, then forgets it.
    void Shoot();
    /// The cars, the roads but the disabled one and the race objects, less the shooter's own layer.
    int GetCombinedMask() const;

protected:
    /// Whether a hit collider lies on the shooter's own layer.
    bool OnShooterLayer(const Collider& collider) const;
    bool Collected(const Node* object) const;
};

class RaceElementFlame final : public RaceElementEmission {
public:
    Ref<ParticleSystem> muzzleFlame;
    float flameLenght = 20;
    /// Times the line's authored width.
    float flameWidth = 10;
    Ref<LineRenderer> lineRender;
    FIELDS_EXTEND(RaceElementEmission, muzzleFlame, flameLenght, flameWidth, lineRender)

    std::vector<RaycastHit> hits;
    RaceElementTarget raceElementTarget;
    Ref<RaceCar> targetRaceCar;

protected:
    void Start() override;
    void Update() override;

private:
    float baseWidth = 0;
};

class RaceElementLaser final : public RaceElementEmission {
public:
    float distance = 30;
    float secondsToMaxDistance = 0.3f;
    float laserWiggleMin = 0.8f, laserWiggleMax = 1.2f;
    /// Seconds between impact effects.
    float intervalEffect = 0.08f;
    Ref<LineRenderer> lineRender;
    FIELDS_EXTEND(RaceElementEmission, distance, secondsToMaxDistance, laserWiggleMin, laserWiggleMax, intervalEffect,
                  lineRender)

    float currentDistance = 0;
    float laserWidth = 1;
    float dateIntervalEffect = 0;

    void Active(bool _active, int _disableTerrainLayer) override;

protected:
    void Start() override;
    void Update() override;

private:
    float baseWidth = 0;
};

} // namespace gf

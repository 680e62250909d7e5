#pragma once
// The authored record of a weapon template: how it fires, how far its barrels turn, how fast its gauge
// refills, what it sounds like, and where its fire points and shot pools are.

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/look/RaceCarSounds.h"
#include "race/control/ControllerActions.h"

#include <vector>

namespace gf {

/// Hold to fire (after a wind-up), one shot per press, or aim while held and fire on release.
enum class RaceCarWeaponEngineTypes : int { Continuous = 0, Flash = 1, Precision = 2 };

enum class RaceCarWeaponStatus : int { None = 0, Prefire = 1, Shoot = 2 };

struct RaceCarConfigurationsWeaponFire {
    /// Its rotation is the barrel's aim.
    Ref<Node> aim;
    /// The muzzle; an emission weapon's first child of it holds the beam. May carry a FireAnimation.
    Ref<Node> fireOut;
    FIELDS(aim, fireOut)
};

struct RaceCarSettingsWeaponContainers {
    /// Holds the shot objects; inactive in the template, moved under the car root in a race.
    Ref<Node> rootContainer;
    /// The projectile pool, or the emission element as its first child.
    Ref<Node> shootContainer;
    /// Hit-effect pools handed to every element the weapon fires.
    Ref<Node> carImpactContainer;
    Ref<Node> terrainImpactContainer;
    FIELDS(rootContainer, shootContainer, carImpactContainer, terrainImpactContainer)
};

struct RaceCarSettingsWeapon {
    RaceCarWeaponEngineTypes engineType = RaceCarWeaponEngineTypes::Continuous;
    /// The aim widget the HUD offers for it.
    ControllerShootTypes controller = ControllerShootTypes::Analogic;
    /// Seconds after a shot before the gauge refills again.
    float timeToStartReload = 0;
    /// Seconds for an empty gauge to refill.
    float fullReloadTime = 0;
    /// All fire points at once, else in turn.
    bool fireSameTime = false;
    float intervalBetweenShots = 0;
    /// Degrees: the barrels' rest angle and the aim limits above and below it.
    float baseAngle = 0;
    float upAngle = 0;
    float downAngle = 0;
    /// Degrees a second a second of the return to rest.
    float rotateAcceleration = 0;
    /// Wind-up seconds of a Continuous weapon.
    float delayToStart = 0;
    bool autoAim = false;
    /// World units.
    float autoAimDistance = 0;
    RaceCarSettingsWeaponSounds sounds;
    RaceCarSettingsLevel ammunition;
    RaceCarSettingsLevel damage;
    Ref<Animator> animator;
    std::vector<RaceCarConfigurationsWeaponFire> fires;
    RaceCarSettingsWeaponContainers containers;
    /// Shown for the player's car during the race.
    Ref<Node> shootRange;
    FIELDS(engineType, controller, timeToStartReload, fullReloadTime, fireSameTime, intervalBetweenShots, baseAngle,
           upAngle, downAngle, rotateAcceleration, delayToStart, autoAim, autoAimDistance, sounds, ammunition, damage,
           animator, fires, containers, shootRange)
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceCarWeaponEngineTypes, Continuous, Flash, Precision);
GF_ENUM_NAMES(gf::RaceCarWeaponStatus, None, Prefire, Shoot);

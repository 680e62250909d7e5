#pragma once
// The authored tuning of one car model, carried by the hub on the car template's root. Speeds,
// accelerations and brakes of the motor are multiplied by 10 where they are used.

#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace gf {

/// A levelled number: its value at a level comes from RaceCarUtilities.
struct RaceCarSettingsLevel {
    int initial = 0;
    int increaseLevel = 0;
    FIELDS(initial, increaseLevel)
};

/// A levelled duration in seconds.
struct RaceCarSettingsSeconds {
    float initial = 0;
    float increaseLevel = 0;
    FIELDS(initial, increaseLevel)
};

struct RaceCarSettingsRespaw {
    /// Seconds from destruction to respawn.
    float timeInitial = 3;
    /// Seconds a racing car may stand still off its wheels (on its nose, tail or side) before it is wrecked
    /// and comes back at its respawn point: it can neither drive on nor turn itself over there.
    float stuckSeconds = 2.5f;
    FIELDS(timeInitial, stuckSeconds)
};

struct RaceCarSettingsShield {
    /// Seconds of immortality after a respawn.
    float immortality = 2;
    RaceCarSettingsLevel shield;
    FIELDS(immortality, shield)
};

struct RaceCarSettingsSkill {
    float timeToComplete = 0;
    float percentageFlip = 0;
    float percentageDamage = 0;
    FIELDS(timeToComplete, percentageFlip, percentageDamage)
};

struct RaceCarSettingsMotor {
    RaceCarSettingsLevel speed;
    RaceCarSettingsLevel acceleration;
    int brake = 0;
    FIELDS(speed, acceleration, brake)
};

struct RaceCarSettingsTurbo {
    /// Added to the run speed while the turbo lasts.
    RaceCarSettingsLevel speed;
    /// Seconds of the first flip's turbo.
    RaceCarSettingsSeconds duration;
    /// How much each further flip of a combo raises the speed, and shortens its share of time.
    float speedCoefficient = 0;
    float durationCoefficient = 0;
    FIELDS(speed, duration, speedCoefficient, durationCoefficient)
};

struct RaceCarSettingsRotate {
    /// Top spin in degrees a second (not multiplied).
    RaceCarSettingsLevel speed;
    RaceCarSettingsLevel acceleration;
    /// Share of the spin lost per second without input (not multiplied).
    int brake = 0;
    int stabilizeForce = 0;
    FIELDS(speed, acceleration, brake, stabilizeForce)
};

struct RaceCarSettingsBurned {
    float seconds = 2;
    float damagePercentage = 0.025f;
    int times = 10;
    FIELDS(seconds, damagePercentage, times)
};

struct RaceCarSettingsEffectsTerrainTire {
    float expiresSeconds = 0;
    std::vector<float> minStartLifetime;
    std::vector<float> maxStartLifetime;
    FIELDS(expiresSeconds, minStartLifetime, maxStartLifetime)
};

struct RaceCarSettingsEffectsTerrainExplosion {
    float minVelocity = 0;
    float maxVelocity = 0;
    FIELDS(minVelocity, maxVelocity)
};

struct RaceCarSettingsEffectsTerrain {
    float maxVelocity = 0;
    RaceCarSettingsEffectsTerrainTire tire;
    RaceCarSettingsEffectsTerrainExplosion smallImpact;
    RaceCarSettingsEffectsTerrainExplosion bigImpact;
    FIELDS(maxVelocity, tire, smallImpact, bigImpact)
};

struct RaceCarSettingsEffectsMotorDamaged {
    float valueToActive = 0;
    FIELDS(valueToActive)
};

struct RaceCarSettingsEffects {
    RaceCarSettingsEffectsTerrain terrain;
    RaceCarSettingsEffectsMotorDamaged motorDamaged;
    FIELDS(terrain, motorDamaged)
};

struct RaceCarSettingsShadow {
    float maxDistance = 0;
    float minSize = 0;
    float maxAlpha = 0;
    FIELDS(maxDistance, minSize, maxAlpha)
};

/// Carried by every model, read by nothing.
struct RaceCarSettingsStatic {
    float speed = 0;
    FIELDS(speed)
};

struct RaceCarSettings {
    /// The model's id, a Car name.
    std::string tag;
    Sprite avatar;
    Sprite avatarLine;
    Sprite logo;
    Sprite character;
    RaceCarSettingsRespaw respaw;
    RaceCarSettingsShield shield;
    RaceCarSettingsSkill skill;
    RaceCarSettingsMotor motor;
    RaceCarSettingsTurbo turbo;
    RaceCarSettingsRotate rotate;
    RaceCarSettingsBurned burned;
    RaceCarSettingsEffects effects;
    RaceCarSettingsShadow shadow;
    RaceCarSettingsStatic menuStatic;
    FIELDS(tag, avatar, avatarLine, logo, character, respaw, shield, skill, motor, turbo, rotate, burned, effects,
           shadow, menuStatic)
};

} // namespace gf

/*
 * Applies the damage share of a target to whatever it names. Setup fixes the full damage and the
 * car to blame, then Hit routes by target type. Cars lose whole points scaled from `maxDamage`,
 * while objects lose shield strength scaled from the shooter's firing interval.
 */
#include "race/elements/RaceElementDamage.h"

#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementShield.h"
#include "race/weapon/RaceCarWeapon.h"

namespace gf {

GF_BEHAVIOUR(RaceElementDamage);

void RaceElementDamage::Setup(int value, RaceCar* car) {
    maxDamage = value;
    raceCarScript = car;
}

void RaceElementDamage::Hit(const RaceElementTarget& target) {
    switch (target.type) {
    case RaceElementTargetTypes::Car:
        HitCar(target.gameObject.Get(), target);
        break;
    case RaceElementTargetTypes::Object:
        HitObject(target.gameObject.Get(), target);
        break;
    case RaceElementTargetTypes::Terrain:
    case RaceElementTargetTypes::Shoot:
        break;
    }
}

void RaceElementDamage::HitCar(Node* carHitted, const RaceElementTarget& target) {
    // Rounding up: a share of 0.3 with `maxDamage` 5 gives 1.5, so 2 points.
    int damage = CeilToInt(target.damagePercentage * float(maxDamage));
    if (damage == 0 || !carHitted) return;
    if (auto* car = carHitted->Get<RaceCar>()) car->DamageHitCar(raceCarScript.Get(), damage);
}

void RaceElementDamage::HitObject(Node* objectHitted, const RaceElementTarget& target) {
    if (!objectHitted || !objectHitted->ActiveInHierarchy()) return;
    // An object's strength is seconds of fire: a shot takes its weapon's interval, whatever its damage.
    float damage = target.damagePercentage;
    // A share of 1 with an interval of 0.2 takes 0.2 from the shield. Without a car or weapon the
    // share itself is taken, so 1 stays 1.
    if (auto* car = raceCarScript.Get(); car && car->weaponScript) damage *= car->WeaponSettings().intervalBetweenShots;
    if (damage == 0) return;
    if (auto* shield = objectHitted->Get<RaceElementShield>()) shield->HitElement(damage);
}

} // namespace gf

#include "race/car/RaceCarDamage.h"

#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "session/hud/GameInterface.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

namespace gf {

GF_BEHAVIOUR(RaceCarDamage);

void RaceCarDamage::Awake() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
}

void RaceCarDamage::HitCar(RaceCar* carShootingScript, int damage) {
    auto& car = *raceCarScript;
    if (car.DestroyIsDestroyed()) return;
    // A hit on another machine's car is that machine's to apply: it is told, and decides the death.
    if (auto* sync = car.Sync(); sync && !car.IsLocal() && carShootingScript && carShootingScript->IsLocal())
        sync->Game().HitCar(carShootingScript->Index(), damage);
    car.ShieldHitCar(damage, carShootingScript);
    if (carShootingScript) {
        carShootingScript->StatisticsAddDamage(damage);
        carShootingScript->SkillDamageBonus(damage);
        if (carShootingScript->IsMain())
            GameInterface::UpdateObjective(StoryObjective::Task::Damage,
                                           float(carShootingScript->ProgressStatistics().damage));
    }
    if (car.IsLocal()) DestroyIfNeed(carShootingScript);
}

void RaceCarDamage::DestroyIfNeed(RaceCar* carShootingScript) {
    auto& car = *raceCarScript;
    if (!car.IsLocal() || car.DestroyIsDestroyed()) return;
    const auto& shield = car.ProgressStatusShield();
    // Less than one whole point left. The fraction drifts in float (1 - 99/100 is 0.0099999905), so a
    // car left with exactly one point would die of rounding: a thousandth of a point is forgiven.
    if (FloorToInt(shield.current * float(shield.max) + 1e-3f) != 0) {
        if (car.IsMain() && GameInterfaceActionText::data) GameInterfaceActionText::data->TakeDamage();
        return;
    }
    if (carShootingScript) {
        if (carShootingScript->IsMain() && GameInterfaceActionText::data) GameInterfaceActionText::data->Kill(car);
        car.DestroyKillCar(carShootingScript);
    } else {
        car.DestroySuicide();
    }
}

void RaceCarDamage::SetTerrainDamage(float pctValue, float timeSeconds) {
    terrainDamageValue = FloorToInt(float(raceCarScript->ProgressStatusShield().max) * pctValue);
    terrainDamageInterval = timeSeconds;
    terrainDamageDate = timeSeconds;
}

void RaceCarDamage::FixedUpdate() {
    if (terrainDamageValue <= 0) return;
    float step = Time::FixedDeltaTime();
    terrainDamageDate -= step;
    if (terrainDamageDate > 0) return;
    // The tick is scaled by the physics step, so a zone costs far less than its value suggests.
    HitCar(nullptr, CeilToInt(step * float(terrainDamageValue)));
    terrainDamageDate = terrainDamageInterval;
}

// --- Facade ---

void RaceCar::DamageHitCar(RaceCar* carShootingScript, int damage) {
    damageScript->HitCar(carShootingScript, damage);
}
void RaceCar::DamageDestroyCarIfNeed(RaceCar* carShootingScript) {
    damageScript->DestroyIfNeed(carShootingScript);
}
void RaceCar::DamageSetTerrainDamage(float value, float timeSeconds) {
    damageScript->SetTerrainDamage(value, timeSeconds);
}

} // namespace gf

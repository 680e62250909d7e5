/*
 * Keeps a list of the other cars with their distance and direction from this car's firing point.
 * Setup() rebuilds the list from the race, and FixedUpdate() then refreshes the entries in place.
 * Until Setup() has run there is no firing point and nothing is computed.
 */
#include "race/weapon/RaceCarEnemies.h"

#include "race/car/RaceCar.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"

#include <cmath>

namespace gf {

void RaceCarEnemies::Awake() {
    raceCarScript = node().Get<RaceCar>();
}

void RaceCarEnemies::Setup() {
    auto* car = raceCarScript.Get();
    if (!car) return;
    carsData.clear();
    carTransform = car->Car();
    fireTransform = carTransform;
    if (auto* weapon = car->weaponScript.Get()) {
        shootType = weapon->Settings().controller;
        auto& fires = weapon->Fires();
        // Only the first fire's aim can become the origin; without one the car's body serves.
        if (!fires.empty() && fires.front().aim) fireTransform = fires.front().aim;
    }
    auto* race = RaceGame::race.Get();
    if (!race) return;
    for (auto& other : race->GetCars()) {
        Node* n = other.Get();
        auto* otherCar = n ? n->Get<RaceCar>() : nullptr;
        if (!otherCar || otherCar->Index() == car->Index()) continue;
        RaceCarEnemiesData entry;
        entry.raceCarScript = otherCar;
        entry.transform = otherCar->Car();
        carsData.push_back(entry);
    }
}

void RaceCarEnemies::FixedUpdate() {
    Node* from = fireTransform.Get();
    if (!from) return;
    Vec2 at = Vec2(from->Position());
    bool relative = shootType != ControllerShootTypes::Analogic;
    float ownRotation = carTransform ? carTransform->Rotation() : 0;
    for (auto& entry : carsData) {
        Node* other = entry.transform.Get();
        if (!other) {
            // The entry stays in the list with its last angle; only the distance shows that the
            // car is gone.
            entry.distance = GONE_DISTANCE;
            continue;
        }
        Vec2 d = Vec2(other->Position()) - at;
        entry.distance = glm::length(d);
        float angle = std::atan2(d.y, d.x) * 57.29578f;
        if (relative) angle -= ownRotation;
        // fmod keeps the sign of its dividend, hence the 360 added below: -170 less an own
        // rotation of 30 is -200, which becomes -20, then 340, and ends as 160.
        angle = std::fmod(angle + 180, 360.0f);
        if (angle < 0) angle += 360;
        entry.angle = angle - 180;
    }
}

// --- RaceCar facade: enemies ---

void RaceCar::EnemiesSetup() {
    if (auto* enemies = enemiesScript.Get()) enemies->Setup();
}

const std::vector<RaceCarEnemiesData>& RaceCar::EnemiesData() {
    // Static, so the returned reference stays valid when the car has no enemies component.
    static const std::vector<RaceCarEnemiesData> none;
    auto* enemies = enemiesScript.Get();
    return enemies ? enemies->GetData() : none;
}

} // namespace gf

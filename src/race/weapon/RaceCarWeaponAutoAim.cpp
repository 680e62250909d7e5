#include "race/weapon/RaceCarWeaponAutoAim.h"

#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElement.h"
#include "race/weapon/RaceCarEnemies.h"
#include "session/flow/RaceGame.h"

#include <algorithm>
#include <cmath>

namespace gf {

void RaceCarWeaponAutoAim::Setup(RaceCar& car, float baseAngle, float up, float down, float reach) {
    raceCarScript = car;
    upAngle = std::min(up + baseAngle, 180.0f);
    downAngle = std::min(down - baseAngle, 180.0f);
    distance = reach;
}

void RaceCarWeaponAutoAim::FixedUpdate() {
    auto* car = raceCarScript.Get();
    auto* race = RaceGame::race.Get();
    if (!car || !car->IsMain() || !race || !race->IsRaceStarted() || race->IsRaceFinished()) {
        weaponAngle = 0;
        return;
    }
    weaponAngle = ChooseAngle();
}

float RaceCarWeaponAutoAim::ChooseAngle() const {
    auto* car = raceCarScript.Get();
    if (!car || !car->enemiesScript) return 0;
    const RaceCarEnemiesData* best = nullptr;
    for (auto& enemy : car->EnemiesData()) {
        if (enemy.distance > distance) continue;
        bool inside = enemy.angle >= 0 ? enemy.angle < upAngle : -enemy.angle < downAngle;
        if (!inside) continue;
        if (!best || enemy.distance < best->distance) best = &enemy;
    }
    return best ? best->angle : ObjectAngle();
}

float RaceCarWeaponAutoAim::ObjectAngle() const {
    auto* race = RaceGame::race.Get();
    auto* car = raceCarScript.Get();
    if (!race || !car || !car->Car()) return 0;
    Vec2 from = Vec2(node().Position());
    for (auto& object : race->GetObjects()) {
        Node* n = object.Get();
        if (!n) continue;
        auto* element = n->Get<RaceElementBody>();
        if (!element || !element->body || !element->body->ActiveInHierarchy()) continue;
        Vec2 to = Vec2(n->Position());
        float ahead = to.x - from.x;
        if (ahead <= 1 || ahead > distance + 10) continue;
        Vec2 d = to - from;
        float angle = std::atan2(d.y, d.x) * 57.29578f - car->Car()->Rotation();
        if (angle < -180) angle += 360;
        return std::clamp(angle * 1.1f, -downAngle, upAngle);
    }
    return 0;
}

} // namespace gf

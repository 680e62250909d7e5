/*
 * Picks one aim angle per physics step and keeps it in weaponAngle, which RaceCarWeaponRotate
 * reads through GetAngle. Setup has to run first, because the limits and reach start at zero and
 * would shut out every enemy off the axis. Race objects are looked at only when no enemy
 * qualifies.
 */
#include "race/weapon/RaceCarWeaponAutoAim.h"

#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElement.h"
#include "race/elements/RaceElementShield.h"
#include "race/weapon/RaceCarEnemies.h"
#include "session/flow/RaceGame.h"

#include <algorithm>
#include <cmath>

namespace gf {

// Moves the limits from the rest angle to the body's axis: a base of 10 with up 60 and down 20
// gives 70 and 10.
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
        // The lower limit is stored positive, so -15 passes a downAngle of 20 as 15. An angle
        // exactly on a limit is out.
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
    // The nearest thing ahead that shots can bring down, at the middle of what they hit: a switch's board
    // stands on its post, and a gate takes no shots at all.
    bool found = false;
    Vec2 best{0, 0};
    for (auto& object : race->GetObjects()) {
        Node* n = object.Get();
        auto* element = n && n->ActiveInHierarchy() ? n->Get<RaceElementBody>() : nullptr;
        auto* shield = n ? n->Get<RaceElementShield>() : nullptr;
        Node* body = element ? element->body.Get() : nullptr;
        if (!element || !shield || shield->destroyed || element->IsDestroying() || !body || !body->ActiveInHierarchy())
            continue;
        Vec2 to = Vec2(body->Position());
        if (auto* collider = body->Get<Collider>()) to += collider->offset;
        Vec2 d = to - from;
        // Only objects more than 1 unit ahead in world x count, and they may lie 10 units beyond
        // the enemies' reach.
        if (d.x <= 1 || d.x > distance + 10) continue;
        if (found && glm::length(d) >= glm::length(best)) continue;
        found = true;
        best = d;
    }
    if (!found) return 0;
    // With d.x positive, atan2 stays within 90 degrees, so one full turn is enough to bring the
    // result into range for car rotations from -270 to 270.
    float angle = std::atan2(best.y, best.x) * 57.29578f - car->Car()->Rotation();
    if (angle < -180) angle += 360;
    if (angle > 180) angle -= 360;
    // Aims a tenth further out than the target's direction, then holds to the limits: 40 becomes
    // 44.
    return std::clamp(angle * 1.1f, -downAngle, upAngle);
}

} // namespace gf

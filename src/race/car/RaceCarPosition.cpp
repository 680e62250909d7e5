#include "race/car/RaceCarPosition.h"

#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarTerrain.h"
#include "race/util/LayerUtilities.h"
#include "race/util/VectorUtilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace gf {

void RaceCarPosition::Awake() {
    raceCarScript = node().Parent() ? node().Parent()->Get<RaceCar>() : nullptr;
    auto& wheels = raceCarScript->configurations.wheels.objects;
    if (wheels.size() >= 2) {
        frontWheels = wheels[0];
        backWheels = wheels[1];
    }
}

std::optional<RaycastHit> RaceCarPosition::HitUnder(Vec2 origin) const {
    auto* physics = PhysicsSystem::Current();
    if (!physics) return std::nullopt;
    auto& masks = LayerUtilities::Get().terrainMasks;
    // One entry per road: fixed arrays, as this runs twice a step for every car.
    std::array<std::optional<RaycastHit>, LayerUtilities::TOTAL_TERRAINS> hits;
    std::array<int, LayerUtilities::TOTAL_TERRAINS> belongs;
    size_t roads = std::min(masks.size(), hits.size()), belonging = 0;
    for (size_t i = 0; i < roads; ++i)
        if (raceCarScript->TerrainIsInByIndex(int(i))) belongs[belonging++] = int(i);
    // Only the roads the car is on are probed: the hits on the others would be set aside unread.
    for (int i : std::span(belongs.data(), belonging))
        hits[size_t(i)] = physics->Raycast(origin, {0, -1}, 10000, masks[size_t(i)]);
    if (belonging == 1) return hits[size_t(belongs[0])];
    std::optional<RaycastHit> best;
    for (int i : std::span(belongs.data(), belonging)) {
        if (!hits[i]) continue;
        if (!best || std::abs(hits[i]->point.y - origin.y) < std::abs(best->point.y - origin.y)) best = hits[i];
    }
    return best;
}

void RaceCarPosition::FixedUpdate() {
    if (!frontWheels || !backWheels) return;
    // Front is the wheel further right this step, whichever way up the car is.
    Vec3 a = frontWheels->Position();
    Vec3 b = backWheels->Position();
    Vec3 front = a.x >= b.x ? a : b;
    Vec3 back = a.x >= b.x ? b : a;
    float h = (a.y + b.y) / 2 + 2;
    frontPoint = {front.x, h};
    backPoint = {back.x, h};
    backHit = HitUnder(backPoint);
    frontHit = HitUnder(frontPoint);
    if (backHit && frontHit) {
        terrainRotation = VectorUtilities::ConvertVetor2ToAngle(frontHit->point - backHit->point);
        terrainPosition = (frontHit->point + backHit->point) * 0.5f;
        terrainDistance = h - terrainPosition.y;
    } else {
        terrainDistance = std::numeric_limits<float>::infinity();
    }
}

void RaceCarPosition::TeleportCar() {
    auto& record = raceCarScript->ProgressRespaw();
    raceCarScript->TerrainSetValues(record.terrainCollisions, record.terrainBack);
    // The body keeps its own depth; the teleport carries the wheels.
    if (auto* body = node().Get<Rigidbody>()) {
        body->Teleport(record.position, record.rotation);
    } else {
        node().SetPosition(record.position);
        node().SetRotation(record.rotation);
    }
}

// --- Facade ---

void RaceCar::PositionTeleportCar() {
    positionScript->TeleportCar();
}
Vec2 RaceCar::PositionGetTerrainPosition() {
    return positionScript->terrainPosition;
}
float RaceCar::PositionGetTerrainRotation() {
    return positionScript->terrainRotation;
}
float RaceCar::PositionGetTerrainDistance() {
    return positionScript->terrainDistance;
}

} // namespace gf

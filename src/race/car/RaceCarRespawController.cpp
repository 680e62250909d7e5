#include "race/car/RaceCarRespawController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCar.h"
#include "race/track/TerrainTrigger.h"
#include "race/util/LayerUtilities.h"

namespace gf {

void RaceCarRespawController::Start() {
    auto& hub = *node().Get<RaceCar>();
    respaw = &hub.ProgressRespaw();
    if (Rigidbody* body = hub.CarBody()) {
        respaw->position = body->Position();
        respaw->rotation = body->Rotation();
    } else if (Node* car = hub.Car()) {
        respaw->position = Vec2(car->Position());
        respaw->rotation = car->Rotation();
    }
    respaw->terrainCollisions.assign(LayerUtilities::TOTAL_TERRAINS, false);
    respaw->terrainCollisions[0] = true;
    respaw->terrainBack = false;
}

void RaceCarRespawController::OnTrigger(Collider& collider) {
    auto* trigger = collider.node().Get<TerrainTrigger>();
    if (!trigger) return;
    // The zone's roads go into the record's own list, whose room serves every zone: a fresh list each time
    // came from the heap.
    if (!respaw) respaw = &node().Get<RaceCar>()->ProgressRespaw();
    const Node& transform = collider.node();
    respaw->position = Vec2(transform.Position());
    respaw->rotation = transform.Rotation();
    respaw->terrainCollisions.assign({trigger->terrain0, trigger->terrain1});
    respaw->terrainBack = trigger->back;
}

void RaceCarRespawController::SaveRespawPosition(const Node& transform, std::vector<bool> collisions, bool back) {
    // The record belongs to the progress, which the car gets after this component.
    if (!respaw) respaw = &node().Get<RaceCar>()->ProgressRespaw();
    respaw->position = Vec2(transform.Position());
    respaw->rotation = transform.Rotation();
    respaw->terrainCollisions = std::move(collisions);
    respaw->terrainBack = back;
}

// --- Facade ---

void RaceCar::RespawOnTrigger(Collider& collider) {
    respawScript->OnTrigger(collider);
}
void RaceCar::RespawSavePosition(const Node& transform, std::vector<bool> collisions, bool back) {
    respawScript->SaveRespawPosition(transform, std::move(collisions), back);
}

} // namespace gf

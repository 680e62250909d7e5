#include "race/car/RaceCarTriggers.h"

#include "core/services/VibrationManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCar.h"
#include "race/track/TerrainTrigger.h"
#include "race/track/TerrainTriggerAction.h"
#include "race/util/LayerUtilities.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/overlays/GameInterfaceMiniMap.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {

RaceCar* HubTwoLevelsUp(Node& node) {
    Node* parent = node.Parent();
    Node* root = parent ? parent->Parent() : nullptr;
    return root ? root->Get<RaceCar>() : nullptr;
}

bool OnRacePointLayer(const Collider& collider) {
    return collider.node().layer == LayerUtilities::Get().racePointLayer;
}

} // namespace

// --- Body sensor ---

void RaceCarTriggerBody::Awake() {
    raceCarScript = HubTwoLevelsUp(node());
}

void RaceCarTriggerBody::OnTriggerEnter(Collider& other) {
    auto& car = *raceCarScript;
    if (other.node().tag == "Terrain") car.EffectsActiveEffect(other.material);
    if (RaceCar::RaceWaitingToStart()) return;
    if (!OnRacePointLayer(other) || int64_t(other.Id()) == last) return;
    other.node().ForEach<TerrainTrigger>([&](TerrainTrigger& t) {
        auto* trigger = &t;
        if (auto* linked = trigger->respaw.Get()) car.RespawOnTrigger(*linked);
        switch (trigger->type) {
        case RaceTriggers::Respaw:
            if (!trigger->respaw) car.RespawOnTrigger(other);
            break;
        case RaceTriggers::Terrain:
            car.TerrainSwitchLayer(other);
            break;
        case RaceTriggers::Finished:
            car.RespawSavePosition(other.node(), trigger->GetValues(), trigger->back);
            car.StatisticsFinishOnTrigger();
            break;
        case RaceTriggers::AlmostThere:
            if (car.IsMain()) {
                VibrationManager::Vibrate(HapticTypes::Success);
                if (auto* shout = GameInterfaceActionText::data.Get(); shout && GameInterfaceMiniMap::data)
                    shout->AlmostThere(GameInterfaceMiniMap::data->Position());
            }
            break;
        case RaceTriggers::Action:
            if (auto* action = dynamic_cast<TerrainTriggerAction*>(trigger)) action->Active(car);
            break;
        case RaceTriggers::Weapon:
            car.AmmunitionStartWeapon();
            car.SkillStartSkill();
            if (car.IsMain() && GameInterfaceActionText::data) GameInterfaceActionText::data->WeaponsReady();
            break;
        case RaceTriggers::Suicide:
            car.DestroySuicide();
            break;
        case RaceTriggers::Damage:
            if (auto* zone = dynamic_cast<TerrainTriggerDamage*>(trigger))
                car.DamageSetTerrainDamage(zone->damage, zone->intervalInSeconds);
            break;
        case RaceTriggers::Motor:
            if (auto* motor = dynamic_cast<TerrainTriggerMotor*>(trigger)) {
                if (motor->resetMotor) car.MotorRestartMotor();
                car.MotorSetMaxSpeedMultiplier(motor->multiplier);
            }
            break;
        case RaceTriggers::AirDensity:
            if (auto* air = dynamic_cast<TerrainTriggerAirDensity*>(trigger))
                car.AirDensitySet(air->gravity, air->minVelocity, air->forceX);
            break;
        case RaceTriggers::TerrainEffect:
            if (auto* effect = dynamic_cast<TerrainTriggerTerrainEffect*>(trigger))
                car.EffectsSetFixedEffect(effect->effectTag, Vec2(trigger->node().Position()));
            break;
        }
    });
    last = int64_t(other.Id());
}

void RaceCarTriggerBody::OnTriggerExit(Collider& other) {
    // Exits count at any time, also before the start, so a zone never stays on.
    if (!OnRacePointLayer(other)) return;
    auto& car = *raceCarScript;
    other.node().ForEach<TerrainTrigger>([&](TerrainTrigger& t) {
        auto* trigger = &t;
        switch (trigger->type) {
        case RaceTriggers::Motor:
            car.MotorSetMaxSpeedMultiplier(1);
            break;
        case RaceTriggers::Damage:
            car.DamageSetTerrainDamage(0, 0);
            break;
        case RaceTriggers::AirDensity:
            car.AirDensityReset();
            break;
        case RaceTriggers::TerrainEffect:
            if (auto* effect = other.node().Get<TerrainTriggerTerrainEffect>())
                car.EffectsUnsetFixedEffect(effect->effectTag);
            break;
        default:
            break;
        }
    });
}

// --- Roof sensor ---

void RaceCarTriggerSuicide::Awake() {
    raceCarScript = HubTwoLevelsUp(node());
}

bool RaceCarTriggerSuicide::RoofOnRoad(int layer) const {
    auto& car = *raceCarScript;
    Node* body = car.Car();
    auto* physics = PhysicsSystem::Current();
    if (!body || !physics) return true;
    // Where the physics has the body, not where it is drawn between two steps.
    auto* rigidbody = car.CarBody();
    Vec2 from = rigidbody ? rigidbody->Position() : Vec2(body->Position());
    float angle = (rigidbody ? rigidbody->Rotation() : body->Rotation()) * Deg2Rad;
    Vec2 along(std::cos(angle), std::sin(angle)), up(-std::sin(angle), std::cos(angle));
    // The roof's middle and both its ends, in the body's space: a car balanced on a road's end touches it
    // with one end of the roof while the road lies beside its middle.
    Vec2 middle = body->InverseTransformPoint(Vec2(node().Position()));
    float half = 0;
    if (auto* box = node().Get<BoxCollider>()) {
        middle += box->offset;
        half = box->size.x * 0.5f;
    }
    for (float side : {0.0f, -half, half}) {
        Vec2 roof = middle + Vec2(side, 0);
        float length = glm::length(roof);
        if (length < 1e-3f) continue;
        Vec2 towards = (along * roof.x + up * roof.y) / length;
        // Through the middle, far enough for a roof that meets the road with a corner, as a tumbling car
        // does; through an end, only a little past it.
        float reach = length + (side == 0 ? 1.5f : 0.5f);
        auto hit = physics->Raycast(from, towards, reach, LayerMask(1u) << layer);
        // Roads are one-sided: a car that falls short of a high road rises through it from below, and its
        // roof meets the road from behind. Only a road that lies under the body, through the roof, is a crash.
        if (hit && hit->normal.y > 0) return true;
    }
    return false;
}

void RaceCarTriggerSuicide::OnTriggerEnter(Collider& other) {
    int layer = other.node().layer;
    const auto& terrains = LayerUtilities::Get().terrainLayers;
    if (std::find(terrains.begin(), terrains.end(), layer) == terrains.end()) return;
    touching.emplace_back(&other);
    if (RoofOnRoad(layer)) raceCarScript->DestroySuicide();
}

void RaceCarTriggerSuicide::OnTriggerExit(Collider& other) {
    std::erase_if(touching, [&](const Ref<Collider>& c) { return !c || c.Get() == &other; });
}

void RaceCarTriggerSuicide::FixedUpdate() {
    if (touching.empty() || !raceCarScript || raceCarScript->DestroyIsDestroyed()) return;
    for (auto& road : touching) {
        if (!road) continue;
        if (RoofOnRoad(road->node().layer)) {
            raceCarScript->DestroySuicide();
            return;
        }
    }
}

void RaceCarTriggerSuicide::OnDisable() {
    touching.clear();
}

// --- Facade ---

void RaceCar::TriggerBodyResetLast() {
    if (auto* trigger = triggerBodyScript.Get()) trigger->ResetLast();
}

} // namespace gf

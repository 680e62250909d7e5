/*
 * Keeps a car's road membership as one flag per road and turns it into collisions between the
 * car's layer and the road layers. A track trigger replaces the flags through `SwitchLayer` and
 * `SetValues`, and `ApplyCollisions` then writes the matrix; `FixedUpdate` writes it again when
 * the body has changed layer. The wheel tests read that same matrix to choose which roads to
 * query, so they follow the flags only once these have been applied. The `RaceCar` functions at
 * the end forward to the car's `terrainScript`.
 */
#include "race/car/RaceCarTerrain.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "race/car/RaceCar.h"
#include "race/track/TerrainTrigger.h"
#include "race/util/LayerUtilities.h"

#include <algorithm>
#include <bit>

namespace gf {

namespace {

// Box2D keeps resting shapes a hair apart; a wheel that close counts as touching.
constexpr float groundSkin = 0.08f;

void PutOnLayer(Node& node, int layer) {
    node.layer = layer;
    for (auto& child : node.Children()) PutOnLayer(*child, layer);
}

} // namespace

// A missing physics system, a missing circle or an inactive wheel counts as not touching, and the
// memo is left as it was.
bool RaceCarGround::IsWheelInGround(const Node& wheel, Memo* memo) {
    auto* physics = PhysicsSystem::Current();
    auto* circle = wheel.Get<CircleCollider>();
    if (!physics || !circle || !wheel.ActiveInHierarchy()) return false;
    // Only roads the wheel can touch: a road the car passes through is no ground.
    auto& layers = LayerUtilities::Get();
    // Built afresh at each call, so a road switch changes the mask and thereby misses the memo.
    LayerMask mask = 0;
    for (size_t i = 0; i < layers.terrainLayers.size(); ++i)
        if (layers.terrainLayers[i] >= 0 && Layers::Collides(wheel.layer, layers.terrainLayers[i]))
            mask |= layers.terrainMasks[i];
    if (!mask) return false;
    Vec3 scale = wheel.LossyScale();
    // The larger axis wins on an uneven scale: radius 0.5 at scale (1, 0.8) stays 0.5, and the
    // query below uses 0.58 with the skin.
    float radius = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    Vec2 center = wheel.TransformPoint(circle->offset);
    // Compares bits, so only an identical circle reuses the answer; the smallest movement asks the
    // physics again.
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (memo && memo->physics == physics && memo->version == physics->WorldVersion() && memo->mask == mask &&
        memo->triggers == physics->queriesHitTriggers && same(memo->radius, radius) && same(memo->center.x, center.x) &&
        same(memo->center.y, center.y))
        return memo->touching;
    bool touching = physics->OverlapCircle(center, radius + groundSkin, mask) != nullptr;
    if (memo) *memo = {physics, physics->WorldVersion(), center, radius, mask, physics->queriesHitTriggers, touching};
    return touching;
}

// Stops at the first touching wheel. Later wheels keep older memos, which does no harm because
// each memo is checked against its question before use.
bool RaceCarGround::IsInGround(const std::vector<Ref<Node>>& wheels, std::vector<Memo>* memos) {
    if (memos) memos->resize(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i] && IsWheelInGround(*wheels[i], memos ? &(*memos)[i] : nullptr)) return true;
    return false;
}

std::vector<bool> RaceCarGround::GetWheelsInGround(const std::vector<Ref<Node>>& wheels) {
    std::vector<bool> out;
    GetWheelsInGround(wheels, out);
    return out;
}

// A null wheel still adds a false, so entry i always belongs to wheel i; the front and back tests
// rely on that.
void RaceCarGround::GetWheelsInGround(const std::vector<Ref<Node>>& wheels, std::vector<bool>& out,
                                      std::vector<Memo>* memos) {
    out.clear();
    if (memos) memos->resize(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i)
        out.push_back(wheels[i] && IsWheelInGround(*wheels[i], memos ? &(*memos)[i] : nullptr));
}

void RaceCarTerrain::Awake() {
    auto& hub = *node().Get<RaceCar>();
    car = hub.configurations.car;
    wheels = hub.configurations.wheels.objects;
    sortingGroup = node().Get<SortingGroup>();
    // The flags must be filled before `ApplyCollisions`, which treats a road without a flag as one
    // the car is not on.
    isInTerrains.assign(LayerUtilities::TOTAL_TERRAINS, false);
    isInTerrains[0] = true;
    ApplyCollisions();
}

void RaceCarTerrain::FixedUpdate() {
    // The race moves the car onto its own layer after set-up, and the matrix outlives a race: a layer still
    // set as the last car on it left it would drop this car through the road.
    if (car && car->layer != appliedLayer) ApplyCollisions();
}

void RaceCarTerrain::ApplyCollisions() {
    if (!car) return;
    auto& layers = LayerUtilities::Get();
    appliedLayer = car->layer;
    // The race puts the body on the car's own layer; the wheels hang beside it, not below it, and go along.
    for (auto& wheel : wheels)
        if (wheel) PutOnLayer(*wheel, appliedLayer);
    // Writes both true and false, so nothing left by an earlier user of the layer survives. With
    // flags {true, false} the layer meets road 0 and ignores road 1. The matrix holds layers, not
    // cars: cars on one layer share the result.
    for (size_t i = 0; i < layers.terrainLayers.size(); ++i) {
        if (layers.terrainLayers[i] < 0) continue;
        bool in = i < isInTerrains.size() && isInTerrains[i];
        Layers::SetCollision(appliedLayer, layers.terrainLayers[i], in);
    }
}

bool RaceCarTerrain::IsInTerrain(int terrainIndex) const {
    return terrainIndex >= 0 && terrainIndex < int(isInTerrains.size()) && isInTerrains[terrainIndex];
}

void RaceCarTerrain::SwitchLayer(Collider& collider) {
    auto* trigger = collider.node().Get<TerrainTrigger>();
    if (!trigger) return;
    SetValues(trigger->GetValues(), trigger->back);
}

void RaceCarTerrain::SetValues(std::vector<bool> collisions, bool isBack) {
    isInTerrains = std::move(collisions);
    // Shifts the order only on a change, so repeated triggers don't add up: 5 goes to -95 behind
    // and returns to 5 in front.
    if (isBack != isTerrainBack) {
        if (sortingGroup) sortingGroup->sortingOrder += isBack ? -100 : 100;
        isTerrainBack = isBack;
    }
    ApplyCollisions();
}

int RaceCarTerrain::GetMainLayerMask() const {
    auto& masks = LayerUtilities::Get().terrainMasks;
    for (size_t i = 0; i < isInTerrains.size() && i < masks.size(); ++i)
        if (isInTerrains[i]) return int(masks[i]);
    // Test for -1 before using the result as a mask, since as bits it selects every layer.
    return -1;
}

LayerMask RaceCarTerrain::GetLayerMask() const {
    auto& masks = LayerUtilities::Get().terrainMasks;
    LayerMask mask = 0;
    for (size_t i = 0; i < isInTerrains.size() && i < masks.size(); ++i)
        if (isInTerrains[i]) mask |= masks[i];
    return mask;
}

bool RaceCarTerrain::IsInGround() const {
    return RaceCarGround::IsInGround(wheels, &wheelMemos);
}

// The one-wheel and all-wheels tests below refill this same vector.
const std::vector<bool>& RaceCarTerrain::WheelsInGround() const {
    RaceCarGround::GetWheelsInGround(wheels, wheelsInGround, &wheelMemos);
    return wheelsInGround;
}

// Wheel 0 is the front and wheel 1 the back; with fewer than two wheels the answer is false.
bool RaceCarTerrain::IsOnlyFrontWheelInGround() const {
    const auto& on = WheelsInGround();
    return on.size() >= 2 && on[0] && !on[1];
}

bool RaceCarTerrain::IsOnlyBackWheelInGround() const {
    const auto& on = WheelsInGround();
    return on.size() >= 2 && !on[0] && on[1];
}

bool RaceCarTerrain::IsAllWheelsInGround() const {
    const auto& on = WheelsInGround();
    return on.size() >= 2 && on[0] && on[1];
}

// Reads the matrix rather than the flags. A car without a body also gives -1.
int RaceCarTerrain::GetDisableTerrainLayer(const RaceCar& car) {
    Node* body = car.Car();
    if (!body) return -1;
    for (int layer : LayerUtilities::Get().terrainLayers)
        if (layer >= 0 && !Layers::Collides(body->layer, layer)) return layer;
    return -1;
}

// --- Facade ---

bool RaceCar::TerrainIsInByIndex(int terrainIndex) {
    return terrainScript->IsInTerrain(terrainIndex);
}
void RaceCar::TerrainSwitchLayer(Collider& collider) {
    terrainScript->SwitchLayer(collider);
}
void RaceCar::TerrainSetValues(std::vector<bool> collisions, bool isBack) {
    terrainScript->SetValues(std::move(collisions), isBack);
}
int RaceCar::TerrainGetMainLayerMask() {
    return terrainScript->GetMainLayerMask();
}
LayerMask RaceCar::TerrainGetLayerMask() {
    return terrainScript->GetLayerMask();
}
bool RaceCar::TerrainIsInGround() {
    return terrainScript->IsInGround();
}
// Hands on the reference, not a copy: copy the values to keep them past the next wheel query on
// this car.
const std::vector<bool>& RaceCar::TerrainIsWheelsInGround() {
    return terrainScript->WheelsInGround();
}
bool RaceCar::TerrainIsOnlyBackWheelInGround() {
    return terrainScript->IsOnlyBackWheelInGround();
}
bool RaceCar::TerrainIsOnlyFrontWheelInGround() {
    return terrainScript->IsOnlyFrontWheelInGround();
}
bool RaceCar::TerrainIsAllWheelsInGround() {
    return terrainScript->IsAllWheelsInGround();
}

} // namespace gf

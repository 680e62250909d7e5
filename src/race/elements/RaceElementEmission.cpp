/*
 * Runs the continuous beams of a weapon, gathering targets frame by frame and spending them when a
 * shot falls due. Setup binds the damage script and the shooter, Active then switches the beam and
 * rebuilds the layer mask, and Update casts along the node's facing with that mask. Touched
 * targets collect in `targets`, which Shoot hits and empties. The flame adds up everything in its
 * width between shots, while the laser keeps just its latest target.
 */
#include "race/elements/RaceElementEmission.h"

#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementColliders.h"
#include "race/elements/RaceElementDamage.h"
#include "race/util/LayerUtilities.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceElementFlame);
GF_BEHAVIOUR(RaceElementLaser);

namespace {

Vec2 FacingOf(const Node& node) {
    float radians = node.Rotation() * float(M_PI) / 180;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

// Reuses a damage script already on the node, so calling it again adds no second one. It must come
// before Active, because the mask leaves out the layer of `car`, which is set here.
void RaceElementEmission::Setup(RaceCar& raceCar, int damage) {
    if (!damageScript)
        damageScript =
            node().Get<RaceElementDamage>() ? node().Get<RaceElementDamage>() : &node().Add<RaceElementDamage>();
    damageScript->Setup(damage, &raceCar);
    car = raceCar.Car();
    targets.clear();
    agressorRaceCar = raceCar;
}

void RaceElementEmission::Active(bool _active, int _disableTerrainLayer) {
    active = _active;
    disableTerrainLayer = _disableTerrainLayer;
    // Rebuilt on each call, since the disabled terrain layer can differ from the last one.
    combinedMask = GetCombinedMask();
}

// Negative layers are skipped because they cannot be used as a shift count. The shooter's layer is
// cleared last, so it stays out even when it is one of the car layers.
int RaceElementEmission::GetCombinedMask() const {
    auto& layers = LayerUtilities::Get();
    LayerMask mask = 0;
    for (int layer : layers.carLayers)
        if (layer >= 0) mask |= LayerMask(1) << layer;
    for (int layer : layers.terrainLayers)
        if (layer >= 0 && layer != disableTerrainLayer) mask |= LayerMask(1) << layer;
    if (layers.raceObjectLayer >= 0) mask |= LayerMask(1) << layers.raceObjectLayer;
    if (Node* body = car.Get()) mask &= ~(LayerMask(1) << body->layer);
    return int(mask);
}

bool RaceElementEmission::OnShooterLayer(const Collider& collider) const {
    Node* body = car.Get();
    return body && collider.node().layer == body->layer;
}

// A car has several colliders but one root, so comparing target nodes keeps it to one entry per
// shot.
bool RaceElementEmission::Collected(const Node* object) const {
    for (auto& target : targets)
        if (target.gameObject.Get() == object) return true;
    return false;
}

// Entries without a live node are skipped: terrain carries none, and a target may have been
// destroyed since it was collected.
void RaceElementEmission::Shoot() {
    if (auto* damage = damageScript.Get())
        for (auto& target : targets)
            if (target.gameObject) damage->Hit(target);
    targets.clear();
}

// --- Flame ---

void RaceElementFlame::Start() {
    if (auto* line = lineRender.Get()) {
        // The authored width is saved here because Update overwrites `line->width`; scaling the
        // line's current width instead would compound frame after frame.
        baseWidth = line->width;
        line->SetEnabled(false);
    }
}

void RaceElementFlame::Update() {
    auto* line = lineRender.Get();
    auto* particles = muzzleFlame.Get();
    if (!active) {
        if (line) line->SetEnabled(false);
        if (particles && particles->IsEmitting()) particles->Stop();
        return;
    }
    if (particles && !particles->IsEmitting()) particles->Play();
    float width = baseWidth * flameWidth;
    if (line) {
        line->SetEnabled(true);
        line->width = width;
        if (!line->points.empty()) line->points.front() = Vec3(0, 0, 0);
    }
    auto* physics = PhysicsSystem::Current();
    if (!physics) return;
    Vec2 origin = Vec2(node().Position());
    physics->CircleCastAll(origin, width * 0.5f, FacingOf(node()), flameLenght, LayerMask(combinedMask), hits);
    for (auto& hit : hits) {
        if (!hit.collider || OnShooterLayer(*hit.collider)) continue;
        auto target = RaceElementColliders::GetTarget(&hit.collider->node(), hit.collider->isTrigger);
        if (target) raceElementTarget = *target;
        bool counts =
            target && (target->type == RaceElementTargetTypes::Car || target->type == RaceElementTargetTypes::Object);
        if (counts && target->gameObject && !Collected(target->gameObject.Get())) {
            RaceElementTarget added = *target;
            // An object's share of 1 becomes 5, which HitObject multiplies by the firing interval:
            // at 0.1 seconds a shot takes 0.5 from the shield. The copy is scaled, so
            // `raceElementTarget` keeps the plain share.
            if (added.type == RaceElementTargetTypes::Object) added.damagePercentage *= 5;
            targets.push_back(added);
            ShowImpact(RaceElementnImpactTypes::Car, hit.point);
        }
        // Only the car the flame touches burns: a mine or a crate it licks sets no distant owner alight.
        if (target && target->type == RaceElementTargetTypes::Car)
            if (Node* root = target->gameObject.Get())
                if (auto* burning = root->Get<RaceCar>()) {
                    targetRaceCar = burning;
                    burning->BurnActivate(agressorRaceCar.Get());
                }
        if (target && raceElementTarget.type == RaceElementTargetTypes::Terrain)
            ShowImpact(RaceElementnImpactTypes::Terrain, hit.point);
    }
}

// --- Laser ---

void RaceElementLaser::Start() {
    if (auto* line = lineRender.Get()) {
        baseWidth = line->width;
        line->SetEnabled(false);
    }
}

void RaceElementLaser::Active(bool _active, int _disableTerrainLayer) {
    RaceElementEmission::Active(_active, _disableTerrainLayer);
    // Switching off resets the length, so the next burst grows from zero again.
    if (!_active) currentDistance = 0;
}

void RaceElementLaser::Update() {
    auto* line = lineRender.Get();
    if (!active) {
        if (line) line->SetEnabled(false);
        return;
    }
    if (line) line->SetEnabled(true);
    // The timer is read before this frame's time is added at the end of Update, and it advances
    // only while the beam is on.
    bool effectDue = dateIntervalEffect > intervalEffect;
    if (effectDue) dateIntervalEffect = 0;
    float dt = Time::DeltaTime();
    // With 30 units over 0.3 seconds, a frame of 0.02 seconds adds 2 units, reaching full length
    // in about 15 frames. A growth time of zero or less jumps straight to full length and avoids
    // the division.
    if (currentDistance < distance)
        currentDistance = secondsToMaxDistance > 0
                              ? std::min(currentDistance + dt / secondsToMaxDistance * distance, distance)
                              : distance;
    laserWidth = Random::Global().Range(laserWiggleMin, laserWiggleMax);
    if (line) line->width = baseWidth * laserWidth;

    Vec2 origin = Vec2(node().Position());
    Vec2 facing = FacingOf(node());
    std::optional<RaycastHit> hit;
    if (auto* physics = PhysicsSystem::Current())
        hit = physics->Raycast(origin, facing, currentDistance, LayerMask(combinedMask));
    Vec2 end = origin + facing * currentDistance;
    bool classified = false;
    if (hit) {
        end = hit->point;
        if (hit->collider && !OnShooterLayer(*hit->collider))
            if (auto target = RaceElementColliders::GetTarget(&hit->collider->node(), hit->collider->isTrigger)) {
                classified = true;
                // Replaces rather than adds, so the next shot hits one target at most. A road
                // touched after a car takes the car's place and the shot then hurts no one; a
                // frame that touches nothing keeps the earlier target.
                targets.clear();
                targets.push_back(*target);
                if (effectDue) {
                    if (target->type == RaceElementTargetTypes::Terrain)
                        ShowImpact(RaceElementnImpactTypes::Terrain, end);
                    ShowImpact(RaceElementnImpactTypes::Car, end);
                }
            }
    }
    if (!classified && effectDue) ShowImpact(RaceElementnImpactTypes::Car, end);
    if (line && line->points.size() >= 2) {
        line->points.front() = Vec3(0, 0, 0);
        // The cast works in world space, so the end is converted to the node's local space to
        // match the zero start point.
        line->points.back() = Vec3(node().InverseTransformPoint(end), 0);
    }
    dateIntervalEffect += dt;
}

} // namespace gf

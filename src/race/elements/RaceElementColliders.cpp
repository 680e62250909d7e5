/*
 * Turns raw physics contacts on an element's body into targets for the element that owns it. Setup
 * stores the owner's callback, the terrain layer to ignore and the collision exemptions for the
 * firing car; from then on both contact handlers funnel into Contact. There GetTarget sorts the
 * touched node by tag and layer, and the result goes to the callback. The `hitted` flag closes the
 * filter after a car or object until Setup is called again.
 */
#include "race/elements/RaceElementColliders.h"

#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR(RaceElementColliders);

namespace {

template <class Fn>
void EachCollider(const Node& node, Fn&& fn) {
    // Colliders with Id 0 or already destroyed are passed over.
    for (auto& behaviour : node.Behaviours())
        if (auto* collider = dynamic_cast<Collider*>(behaviour.get());
            collider && !collider->IsDestroyed() && collider->Id() != 0)
            fn(*collider);
    for (auto& child : node.Children()) EachCollider(*child, fn);
}

} // namespace

// The callback and flags are set before the early return, so a null car still gives a working
// filter, merely without exemptions; the gate uses it that way.
void RaceElementColliders::Setup(RaceCar* car, int _disableTerrainLayer, Callback cb) {
    callback = std::move(cb);
    disableTerrainLayer = _disableTerrainLayer;
    hitted = false;
    auto* physics = PhysicsSystem::Current();
    if (!car || !physics) return;
    // Walked in place: a shot is set up many times a race and should not allocate. A collider that was never
    // switched on has no contacts to ignore yet.
    EachCollider(node(), [&](Collider& mine) {
        EachCollider(car->node(), [&](Collider& theirs) { physics->IgnoreCollision(mine, theirs); });
    });
}

Node* RaceElementColliders::FindParentWithTag(Node* object, std::string_view tag) {
    for (Node* n = object ? object->Parent() : nullptr; n; n = n->Parent())
        if (n->tag == tag) return n;
    return nullptr;
}

Node* RaceElementColliders::FindWithTag(Node* object, std::string_view tag) {
    if (object && object->tag == tag) return object;
    return FindParentWithTag(object, tag);
}

// The order of the tests decides: a node on the shoot layer that sits under a "RaceObject"
// ancestor counts as Object, not Shoot. The car and object tests climb the ancestors, while the
// shoot and terrain tests look at the touched node alone.
std::optional<RaceElementTarget> RaceElementColliders::GetTarget(Node* gameObjectHitted, bool isTrigger) {
    if (!gameObjectHitted) return std::nullopt;
    RaceElementTarget target;
    target.isTrigger = isTrigger;
    if (Node* carBody = FindWithTag(gameObjectHitted, RaceGame::CAR_BODY_TAG)) {
        target.type = RaceElementTargetTypes::Car;
        target.gameObject = carBody->Parent();
        target.damagePercentage = 1;
    } else if (Node* object = FindWithTag(gameObjectHitted, RaceGame::RACE_OBJECT_TAG)) {
        target.type = RaceElementTargetTypes::Object;
        target.gameObject = object;
        target.damagePercentage = 1;
    } else if (gameObjectHitted->layer == Layers::NameToLayer(RaceGame::SHOOT_LAYER)) {
        target.type = RaceElementTargetTypes::Shoot;
    } else if (gameObjectHitted->tag == RaceGame::TERRAIN_TAG) {
        target.type = RaceElementTargetTypes::Terrain;
    } else {
        return std::nullopt;
    }
    return target;
}

void RaceElementColliders::OnTriggerEnter(Collider& other) {
    Contact(other, true);
}

void RaceElementColliders::OnCollisionEnter(const Collision& collision) {
    if (auto* other = collision.collider.Get()) Contact(*other, false);
}

// `hitted` is set before the callback runs, so a further contact raised from inside the callback
// is already dropped. Terrain, shots and unsorted contacts leave it clear, so a body can report
// many of those and still hit a car later.
void RaceElementColliders::Contact(Collider& other, bool isTrigger) {
    if (hitted || other.node().layer == disableTerrainLayer) return;
    auto target = GetTarget(&other.node(), isTrigger);
    if (target && (target->type == RaceElementTargetTypes::Car || target->type == RaceElementTargetTypes::Object))
        hitted = true;
    if (callback) callback(target);
}

} // namespace gf

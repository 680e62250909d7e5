/*
 * Plays a blast effect and, separately, works out whom the blast reaches. Explode starts the
 * effect and Update waits for its particles to die before running the callback once. GetTargets
 * measures cars and race objects against the radius and gives each a share from Share. It hurts no
 * one itself: applying the shares is up to the caller.
 */
#include "race/elements/RaceElementExplosion.h"

#include "core/audio/AudioUtilities.h"
#include "engine/physics/Rigidbody.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElement.h"
#include "session/flow/RaceGame.h"

namespace gf {

// With radius 6 and fraction 0.5 the share is whole up to 3; at 4.5 it is 1 - 1.5 / 3 = 0.5. With
// a fraction of 1 the two early returns cover every distance, so the division by zero is never
// reached.
float RaceElementExplosion::Share(float d, float r, float l) {
    if (d >= r) return 0;
    float whole = l * r;
    if (d <= whole) return 1;
    return 1 - (d - whole) / (r - whole);
}

void RaceElementExplosion::PlayParticle(Node& gameObject, Vec2 position) {
    gameObject.SetPosition(position);
    gameObject.SetActive(true);
    if (auto* particles = gameObject.Get<ParticleSystem>()) particles->Play();
}

void RaceElementExplosion::Explode(Vec2 position, std::function<void()> cb) {
    explosionObject = props.gameObject;
    Node* effect = explosionObject.Get();
    if (!effect) return;
    callback = std::move(cb);
    // Without a callback there is nothing to wait for, so the effect plays and Update stays idle.
    exploding = bool(callback);
    PlayParticle(*effect, position);
    AudioUtilities::PlayAudio(effect, props.audioClip);
}

void RaceElementExplosion::Update() {
    if (!exploding) return;
    Node* effect = explosionObject.Get();
    // An effect that has been destroyed or has no particle system counts as finished, so the
    // callback still runs at the next Update.
    auto* particles = effect ? effect->Get<ParticleSystem>() : nullptr;
    if (particles && particles->IsAlive()) return;
    exploding = false;
    // State is cleared before the call, so a callback that starts another explosion does not have
    // its new state wiped afterwards.
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

const std::vector<RaceElementTarget>& RaceElementExplosion::GetTargets(Vec2 position) {
    targets.clear();
    float r = props.radius, l = props.lossDamagePercentageDistance;
    auto consider = [&](Node& object, float d, RaceElementTargetTypes kind) {
        float share = Share(d, r, l);
        if (d >= r) return;
        RaceElementTarget target;
        target.type = kind;
        target.gameObject = object;
        target.damagePercentage = share;
        targets.push_back(target);
    };
    auto* race = RaceGame::race.Get();
    if (race) {
        for (auto& slot : race->GetCars()) {
            Node* root = slot.Get();
            auto* car = root ? root->Get<RaceCar>() : nullptr;
            if (!car || !car->Car()) continue;
            // Distance is taken from the car's body, but the target names the root, which is where
            // HitCar looks for the RaceCar.
            consider(*root, glm::length(Vec2(car->Car()->Position()) - position), RaceElementTargetTypes::Car);
        }
        for (auto& object : race->GetObjects()) {
            Node* n = object.Get();
            // Inactive objects are left out, and so is the node carrying this script, so a blast
            // does not list its own source.
            if (!n || !n->ActiveInHierarchy() || n == &node()) continue;
            auto* element = n->Get<RaceElementBody>();
            if (!element) continue;
            consider(*n, element->GetDistance(position), RaceElementTargetTypes::Object);
        }
    } else if (auto* tutorial = TutorialRaceCars::data.Get()) {
        // The tutorial race has no director: its own cars are what a blast can reach.
        for (auto& slot : tutorial->ActiveCars()) {
            Node* root = slot.Get();
            auto* car = root ? root->Get<RaceCar>() : nullptr;
            if (!car || !car->Car()) continue;
            consider(*root, glm::length(Vec2(car->Car()->Position()) - position), RaceElementTargetTypes::Car);
        }
    }
    return targets;
}

// Force 100 and radius 10 push with 60 at distance 4. The length includes depth, so a z offset
// weakens the push in the plane; at zero distance there is no direction and no force.
void Rigidbody2DExtension::AddExplosionForce(Rigidbody& body, float explosionForce, Vec3 explosionPosition,
                                             float explosionRadius) {
    Vec2 at = body.Position();
    Vec3 direction = Vec3(at, body.node().Position().z) - explosionPosition;
    float length = glm::length(direction);
    float wearoff = 1 - length / explosionRadius;
    Vec2 push = length > 0 ? Vec2(direction) / length : Vec2(0, 0);
    body.AddForce(push * explosionForce * wearoff);
}

} // namespace gf

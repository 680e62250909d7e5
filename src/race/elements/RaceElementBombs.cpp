/*
 * Launches the bombs, steers the homing missile and turns contacts into explosions. SetupBody
 * prepares a bomb for each use, which includes clearing what the previous use left behind. A
 * contact arrives in ElementCollided and leads either to TerrainCollider or to ExplodeBomb, which
 * plays the blast, deals the damage and hides the body; the end of the blast then hands the
 * element back. The Active status guards this path, so a bomb explodes once per use.
 */
#include "race/elements/RaceElementBombs.h"

#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementDamage.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceElementGrenade);
GF_BEHAVIOUR(RaceElementMissile);
GF_BEHAVIOUR(RaceElementMissileHoming);
GF_BEHAVIOUR(RaceElementShotGun);
GF_BEHAVIOUR(RaceElementMine);

// --- Every bomb ---

void RaceElementProjectileBomb::SetupBomb() {
    // The explosion component is found or added on the first use and kept for later ones; only its
    // settings are applied again each time.
    if (!explosionScript)
        explosionScript = node().Get<RaceElementExplosion>() ? node().Get<RaceElementExplosion>()
                                                             : &node().Add<RaceElementExplosion>();
    explosionScript->Setup(explosionProps);
}

void RaceElementProjectileBomb::Launch(float gravityScale) {
    SetupBomb();
    if (auto* rigidbody = BodyRigidbody()) {
        rigidbody->SetGravityScale(gravityScale);
        rigidbody->SetAngularVelocity(0);
        // The bomb inherits the car's motion: facing (1, 0) at speed 20 from a car moving at (8,
        // 0), it leaves at (28, 0).
        rigidbody->SetVelocity(Facing() * speed + CarVelocity());
    }
}

void RaceElementProjectileBomb::ElementCollided(const RaceElementTarget* target) {
    if (status != RaceElementStatus::Active) return;
    // Contact with terrain or a shot is left to the bomb's own TerrainCollider; other targets, and
    // a contact without a target, set it off.
    if (target && (target->type == RaceElementTargetTypes::Terrain || target->type == RaceElementTargetTypes::Shoot))
        TerrainCollider();
    else
        ExplodeBomb(false);
}

void RaceElementProjectileBomb::ExplodeBomb(bool ignoreTargets) {
    if (status != RaceElementStatus::Active) return;
    Node* shape = body.Get();
    Vec2 at = shape ? Vec2(shape->Position()) : Vec2(node().Position());
    auto* explosion = explosionScript.Get();
    if (explosion) explosion->Explode(at, [this] { DestroyElement(); });
    if (!ignoreTargets && explosion)
        if (auto* damage = damageScript.Get()) {
            Node* own = raceCarScript ? &raceCarScript->node() : nullptr;
            bool felt = false;
            for (const RaceElementTarget& target : explosion->GetTargets(at)) {
                // The shooter's car takes no damage from its own bomb, and as it is skipped before
                // the check below, it causes no shake either.
                if (target.gameObject.Get() == own) continue;
                damage->Hit(target);
                // Only noted here, so that one blast shakes the camera once.
                felt = felt || target.gameObject.Get() == RaceGame::mainRaceCar.Get();
            }
            // The player feels a blast that reaches their car.
            if (felt) RaceGameCameraShake::Shake(RaceGameCameraShake::BLAST_SHAKE);
        }
    // Comes last because it ends the Active status and switches off the body.
    DestroyBody();
}

// --- Grenade ---

void RaceElementGrenade::SetupBody() {
    Launch(BodyRigidbody() ? BodyRigidbody()->gravityScale : 1);
    // Has to follow Launch, which sets the spin to zero.
    if (auto* rigidbody = BodyRigidbody()) rigidbody->AddTorque(-rotation);
}

// --- Missile ---

void RaceElementMissile::SetupBody() {
    Launch(gravity);
}

// --- Homing missile ---

void RaceElementMissileHoming::SetupBody() {
    RaceElementMissile::SetupBody();
    // Kept as the fixed heading for the first phase of the flight, before homing starts.
    startRotation = Facing();
    // Makes FixedUpdate look for a target again, so SetHoming has an effect only when called after
    // this setup.
    active = false;
    target = nullptr;
}

void RaceElementMissileHoming::SetHoming(Ref<Node> homingTarget) {
    target = homingTarget;
    active = true;
}

Node* RaceElementMissileHoming::FindTarget(const RaceCar& shooter, float backDistance) {
    auto* race = RaceGame::race.Get();
    Node* from = shooter.Car();
    if (!from) return nullptr;
    if (!race) {
        // Without a director (the tutorial race) the player's car is the only target.
        auto* tutorial = TutorialRaceCars::data.Get();
        Node* root = tutorial ? tutorial->GetMainCarGameObject() : nullptr;
        auto* car = root ? root->Get<RaceCar>() : nullptr;
        if (!car || car == &shooter || !root->ActiveInHierarchy()) return nullptr;
        return car->Car();
    }
    float a = from->Rotation();
    // An angle of 100 degrees counts as backwards, 80 or 300 as forwards.
    bool backwards = a > 90 && a < 270;
    Vec2 at = Vec2(from->Position());
    Node* best = nullptr;
    float bestDistance = 0;
    auto consider = [&](Node* candidate) {
        float dx = candidate->Position().x - at.x;
        // With the shooter at x = 100 and a backDistance of 5, a forward shot considers targets
        // from x = 95 upwards and a backward shot those up to x = 105.
        if (backwards ? dx > backDistance : dx < -backDistance) return;
        float d = glm::length(Vec2(candidate->Position()) - at);
        // On equal distances the first candidate stays, so a car wins over a race object.
        if (!best || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    };
    for (auto& slot : race->GetCars()) {
        Node* root = slot.Get();
        if (!root || !root->ActiveInHierarchy() || root->tag != RaceGame::CAR_ROOT_TAG) continue;
        auto* car = root->Get<RaceCar>();
        if (!car || car == &shooter || !car->Car()) continue;
        consider(car->Car());
    }
    for (auto& object : race->GetObjects()) {
        Node* n = object.Get();
        if (!n || !n->ActiveInHierarchy() || n->tag != RaceGame::RACE_OBJECT_TAG) continue;
        auto* element = n->Get<RaceElementBody>();
        if (element && element->body && element->body->ActiveInHierarchy()) consider(element->body.Get());
    }
    return best;
}

void RaceElementMissileHoming::FixedUpdate() {
    if (status != RaceElementStatus::Active) return;
    auto* rigidbody = BodyRigidbody();
    if (!rigidbody) return;
    if (!active) {
        Node* launcher = car.Get();
        if (launcher && launcher->ActiveInHierarchy() && raceCarScript) {
            target = FindTarget(*raceCarScript, 0);
            // Set even when no target was found: the search is not repeated and the missile flies
            // straight on. Without an active launcher it is tried again on the next step.
            active = true;
        }
    }
    auto& homing = missileHoming;
    if (activeTime < homing.timeToStart) {
        // Written on every step, which replaces both the launch velocity and whatever gravity
        // added.
        rigidbody->SetVelocity(startRotation * homing.speedStart);
        return;
    }
    float step = Time::FixedDeltaTime();
    Vec2 facing = Facing();
    if (Node* goal = target.Get()) {
        Vec2 wanted = Vec2(goal->Position()) - rigidbody->Position();
        // A target at the missile's own position gives no direction to turn to, so the heading
        // stays.
        if (glm::length(wanted) > 1e-4f) {
            float ramp = homing.timeFullRotateSpeed > 0
                             ? std::min(1.0f, (activeTime - homing.timeToStart) / homing.timeFullRotateSpeed)
                             : 1.0f;
            // The turn grows from nothing to full strength after the start phase. With a step of
            // 0.02, rotateSpeed 5 and a ramp of 0.5 the factor is 0.05, so a gap of 40 degrees
            // closes by 2.
            float t = Clamp01(step * homing.rotateSpeed * ramp);
            // Turning between unit directions: the angle between them shrinks by the factor.
            float from = std::atan2(facing.y, facing.x) * 57.29578f;
            float to = std::atan2(wanted.y, wanted.x) * 57.29578f;
            float angle = LerpAngle(from, to, t);
            rigidbody->Teleport(rigidbody->Position(), angle);
            float radians = angle / 57.29578f;
            facing = {std::cos(radians), std::sin(radians)};
        }
    }
    // Unlike the turn, this ramp counts from zero active time. With timeFullSpeed 2, speedStart 10
    // and speed 30, a missile that starts homing at 0.5 already flies at 15.
    float ramp = homing.timeFullSpeed > 0 ? std::min(1.0f, activeTime / homing.timeFullSpeed) : 1.0f;
    float velocity = homing.speedStart + (speed - homing.speedStart) * ramp;
    rigidbody->SetVelocity(facing * velocity);
}

// --- Mine ---

void RaceElementMine::Awake() {
    RaceElementProjectileBomb::Awake();
    shield = node().Get<RaceElementShield>() ? node().Get<RaceElementShield>() : &node().Add<RaceElementShield>();
}

void RaceElementMine::SetupBody() {
    SetupBomb();
    terrainCollided = false;
    if (Node* n = mineProps.terrainImage.Get()) n->SetActive(false);
    if (Node* n = mineProps.terrainBlink.Get()) n->SetActive(false);
    if (Node* n = mineProps.airImage.Get()) n->SetActive(true);
    if (auto* rigidbody = BodyRigidbody()) {
        Node* launcher = car.Get();
        // A quarter turn below the car's own direction: a level car drops the mine along (0, -1),
        // one tilted by 30 degrees along (0.5, -0.87). Unlike Launch, this adds no car velocity.
        float radians = ((launcher ? launcher->Rotation() : 0) - 90) / 57.29578f;
        rigidbody->SetAngularVelocity(0);
        rigidbody->SetVelocity(Vec2(std::cos(radians), std::sin(radians)) * 10.0f);
    }
    // The shield's callback ends the mine through the harmless kind of explosion.
    if (auto* s = shield.Get()) s->Setup(shieldProps, [this] { ExplodeBombDisable(); });
}

void RaceElementMine::TerrainCollider() {
    // Later contacts in the same use would restart the landing effect. The mine stays Active after
    // landing, so a car can still set it off.
    if (terrainCollided) return;
    terrainCollided = true;
    if (Node* n = mineProps.airImage.Get()) n->SetActive(false);
    if (Node* n = mineProps.terrainImage.Get()) n->SetActive(true);
    if (Node* n = mineProps.terrainBlink.Get()) n->SetActive(true);
    if (auto* effect = mineProps.terrainEffect.Get())
        if (Node* shape = body.Get()) RaceElementExplosion::PlayParticle(effect->node(), Vec2(shape->Position()));
}

void RaceElementMine::ExplodeBomb(bool ignoreTargets) {
    // Checked here as well as in the base, so that a second call does not turn an effect that is
    // already playing.
    if (status != RaceElementStatus::Active) return;
    if (Node* effect = explosionProps.gameObject.Get())
        if (Node* shape = body.Get()) effect->SetRotation(shape->Rotation());
    RaceElementProjectileBomb::ExplodeBomb(ignoreTargets);
}

void RaceElementMine::ExplodeBombDisable() {
    // The blast is shown, but no target is hit and the camera does not shake.
    ExplodeBomb(true);
}

} // namespace gf

/*
 * Launches a pooled element and sees it through to its end. Setup resets what the last flight left
 * behind, places the element and lets SetupBody start the motion; from then on either a contact or
 * the clock in Update calls ElementCollided, which settles the hit and ends the element. Status
 * guards both paths, so nothing happens once it is no longer Active.
 */
#include "race/elements/RaceElementProjectile.h"

#include "core/audio/AudioUtilities.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementColliders.h"
#include "race/elements/RaceElementDamage.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceElementBullet);

void RaceElementProjectile::Setup(RaceCar& raceCar, Vec2 position, float rotation, int damage,
                                  int disableTerrainLayer) {
    Node* shape = body.Get();
    // Components from an earlier launch are reused, so a pooled element does not gather a new set
    // with each shot.
    if (!damageScript)
        damageScript =
            node().Get<RaceElementDamage>() ? node().Get<RaceElementDamage>() : &node().Add<RaceElementDamage>();
    if (shape && !collidersScript)
        collidersScript = shape->Get<RaceElementColliders>() ? shape->Get<RaceElementColliders>()
                                                             : &shape->Add<RaceElementColliders>();
    raceCarScript = raceCar;
    car = raceCar.Car();
    activeTime = 0;
    damageScript->Setup(damage, &raceCar);
    if (auto* colliders = collidersScript.Get())
        colliders->Setup(&raceCar, disableTerrainLayer, [this](std::optional<RaceElementTarget> target) {
            // The pointer refers to the callback's own argument and is valid only during this
            // call.
            ElementCollided(target ? &*target : nullptr);
        });
    // The road the car is not on lets its shots through, bouncing ones too.
    if (shape) {
        // Layer 9 gives the mask 512; a negative layer gives 0, which also clears the mask of an
        // earlier launch.
        LayerMask passes = disableTerrainLayer >= 0 ? LayerMask(1) << disableTerrainLayer : 0;
        for (auto& behaviour : shape->Behaviours())
            if (auto* collider = dynamic_cast<Collider*>(behaviour.get())) collider->SetIgnoreLayers(passes);
        AudioUtilities::PlayAudio(shape, audioClip);
    }
    node().SetPosition(position);
    node().SetRotation(rotation);
    if (auto* rigidbody = BodyRigidbody()) rigidbody->Teleport(position, rotation);
    // Comes last because the bullet takes its direction from the rotation set above; any earlier,
    // it would leave along its previous facing.
    SetupBody();
}

Rigidbody* RaceElementProjectile::BodyRigidbody() const {
    Node* shape = body.Get();
    return shape ? shape->Get<Rigidbody>() : nullptr;
}

// Takes degrees: 0 gives (1, 0) and 90 gives (0, 1), within rounding.
Vec2 RaceElementProjectile::Facing() const {
    Node* shape = body.Get();
    float degrees = shape ? shape->Rotation() : node().Rotation();
    float radians = degrees * float(M_PI) / 180;
    return {std::cos(radians), std::sin(radians)};
}

Vec2 RaceElementProjectile::CarVelocity() const {
    Node* body = car.Get();
    auto* rigidbody = body ? body->Get<Rigidbody>() : nullptr;
    return rigidbody ? rigidbody->Velocity() : Vec2(0, 0);
}

void RaceElementProjectile::Update() {
    if (status != RaceElementStatus::Active) return;
    // Tested before the frame's time is added. With a duration of 2 and frames of 0.5 s, the
    // fourth update reaches 2.0, which is not over the limit, the fifth reaches 2.5, and the sixth
    // ends the element.
    if (activeTime > duration) {
        ElementCollided(nullptr);
        return;
    }
    activeTime += Time::DeltaTime();
}

// --- Bullet ---

void RaceElementBullet::SetupBody() {
    // Kept from the moment of launch, since Update subtracts it again. A bullet with speed 50
    // fired forwards from a car doing 20 starts at 70.
    carVelocity = CarVelocity();
    if (auto* rigidbody = BodyRigidbody()) {
        rigidbody->SetGravityScale(gravity);
        rigidbody->SetAngularVelocity(0);
        rigidbody->SetVelocity(Facing() * speed + carVelocity);
    }
}

void RaceElementBullet::Update() {
    if (spin && status == RaceElementStatus::Active)
        if (auto* rigidbody = BodyRigidbody()) {
            // Faces its flight as the launcher saw it, so a shot from a fast car does not lean forward.
            Vec2 flight = rigidbody->Velocity() - carVelocity;
            // Next to no relative speed has no usable direction, so the rotation is left as it is.
            if (glm::length(flight) > 1e-4f) {
                float wanted = std::atan2(flight.y, flight.x) * 57.29578f;
                float now = rigidbody->Rotation();
                // The frame time is itself the fraction turned: a 0.02 s frame closes 2% of the
                // remaining angle. The clamp stops a frame longer than a second from turning past
                // the target.
                rigidbody->Teleport(rigidbody->Position(), LerpAngle(now, wanted, Clamp01(Time::DeltaTime())));
            }
        }
    RaceElementProjectile::Update();
}

void RaceElementBullet::ElementCollided(const RaceElementTarget* target) {
    // Further contacts after the bullet has ended are dropped, so it does not hit twice.
    if (status != RaceElementStatus::Active) return;
    if (target) {
        if (auto* damage = damageScript.Get()) damage->Hit(*target);
        ShowTargetImpact(*target);
    }
    DestroyBody();
    DestroyElement();
}

} // namespace gf

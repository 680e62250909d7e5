#pragma once
// Shots made the way the weapons make them: an element with a body that flies and collides, its contact
// filter set up for the car that fired it, and its damage carried to whatever it hits.

#include "../car/CarFixture.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "race/elements/RaceElement.h"
#include "race/elements/RaceElementColliders.h"
#include "race/elements/RaceElementDamage.h"
#include "session/flow/RaceGame.h"

#include <optional>
#include <vector>

namespace gf::test {

/// With particles and sound running, since hit effects and explosions end when their particles do.
class ElementTest : public CarTest {
protected:
    ElementTest() : audio(AudioOutput::Frames) {
        world->AddSubsystem(tweens);
        world->AddSubsystem(audio);
    }
    ~ElementTest() override {
        world->RemoveSubsystem(audio);
        world->RemoveSubsystem(tweens);
        world.reset();
    }

    struct Shot {
        RaceElementBody* element = nullptr;
        RaceElementColliders* colliders = nullptr;
        RaceElementDamage* damage = nullptr;
        Rigidbody* rigidbody = nullptr;
        /// Every contact the filter reported, in order; none for an unclassified one.
        std::vector<std::optional<RaceElementTarget>> contacts;
    };

    /// A swept sensor of `maxDamage` at `from` flying at `velocity`, fired by `shooter` (or none). A bullet
    /// ends on its first contact; a flame flies on through what it hits.
    Shot& Fire(RaceCar* shooter, int maxDamage, Vec2 from, Vec2 velocity, bool flame = false,
               int disableTerrainLayer = -1) {
        auto& shot = shots.emplace_back(std::make_unique<Shot>());
        Node& root = stage->CreateRoot("Shot");
        Node& body = root.CreateChild("Body");
        body.layer = Layers::NameToLayer(RaceGame::SHOOT_LAYER);
        body.SetActive(false);
        auto& rb = body.Add<Rigidbody>();
        rb.gravityScale = 0;
        rb.bullet = true;
        auto& circle = body.Add<CircleCollider>();
        circle.radius = 0.15f;
        circle.isTrigger = true;
        shot->colliders = &body.Add<RaceElementColliders>();
        root.SetPosition(from);
        body.SetActive(true);
        shot->rigidbody = &rb;
        shot->element = &root.Add<RaceElementBody>();
        shot->element->body = &body;
        shot->damage = &root.Add<RaceElementDamage>();
        shot->damage->Setup(maxDamage, shooter);
        Shot* s = shot.get();
        s->colliders->Setup(shooter, disableTerrainLayer, [s, flame](std::optional<RaceElementTarget> target) {
            s->contacts.push_back(target);
            if (target) s->damage->Hit(*target);
            if (!flame && !s->element->IsDestroying()) s->element->DestroyBody();
        });
        rb.SetVelocity(velocity);
        return *s;
    }

    /// A shooting car's rival standing still with its wheels on the road at x.
    RaceCar& Rival(float x, int index = 1) { return Car(RaceCar::Types::LocalBot, x, false, index); }

    static float Points(RaceCar& car) {
        auto& shield = car.ProgressStatusShield();
        return shield.current * float(shield.max);
    }

    std::vector<std::unique_ptr<Shot>> shots;
    TweenSystem tweens;
    AudioSystem audio;
};

} // namespace gf::test

#pragma once
// The blast of a bomb or a destructible object: plays its effect where it went off, calls back once the effect
// has played out, and lists the cars and race objects within its radius with a share of the damage that stays
// whole up to `lossDamagePercentageDistance` of the radius and falls linearly to nothing at its edge.

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "race/elements/RaceElementTypes.h"

#include <functional>
#include <vector>

namespace gf {

class Rigidbody;

struct RaceElementExplosionProps {
    /// The effect object; its particle system's end is the end of the blast.
    Ref<Node> gameObject;
    /// The centre for destructible objects; optional.
    Ref<Node> centerExplosion;
    /// L: the share of the radius within which a target takes the whole damage.
    float lossDamagePercentageDistance = 0.5f;
    /// R, in units.
    float radius = 6;
    AudioClip audioClip;
    FIELDS(gameObject, centerExplosion, lossDamagePercentageDistance, radius, audioClip)
};

class RaceElementExplosion final : public Behaviour {
public:
    bool exploding = false;
    Ref<Node> explosionObject;
    std::function<void()> callback;
    RaceElementExplosionProps props;

    void Setup(const RaceElementExplosionProps& explosionProps) { props = explosionProps; }
    /// Plays the blast at the position; `cb` runs once when its effect has stopped. Without an effect object
    /// nothing plays and `cb` never runs.
    void Explode(Vec2 position, std::function<void()> cb);
    /// The cars, then the race objects, strictly within the radius, each with its share. Valid until the next
    /// call.
    const std::vector<RaceElementTarget>& GetTargets(Vec2 position);
    /// The share at distance `d` for radius `r` and whole-damage fraction `l`; 0 at and beyond the edge.
    static float Share(float d, float r, float l);
    static void PlayParticle(Node& gameObject, Vec2 position);

protected:
    void Update() override;

private:
    std::vector<RaceElementTarget> targets;
};

/// Pushes debris away from a blast.
class Rigidbody2DExtension {
public:
    /// A force of `explosionForce` x (1 - distance / `explosionRadius`) from the blast toward the body; past the
    /// radius the sign turns and the body is pulled back.
    static void AddExplosionForce(Rigidbody& body, float explosionForce, Vec3 explosionPosition, float explosionRadius);
};

} // namespace gf

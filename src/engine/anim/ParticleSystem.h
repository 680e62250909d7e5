#pragma once
// An emitter of short-lived sprites: sparks, smoke, dust. Particle lifetimes are gameplay (a stopped system
// hands a shot back to its pool), so they are simulated in the animation phase whether or not anything draws.
//
//   <ParticleSystem sprite="fx/spark" blend="Additive" rate="0" lifetime="0.3 0.6" speed="6 12" spread="40"
//                   gravity="0 -20" startSize="0.4" endSize="0" startColor="#ffd080" endColor="#ff400000">
//     <bursts><item time="0" count="20"/></bursts>
//   </ParticleSystem>

#include "engine/anim/Listeners.h"
#include "engine/anim/TweenSystem.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiPainter.h"

namespace gf {

struct ParticleBurst {
    /// Seconds into each cycle.
    float time = 0;
    int count = 10;
    FIELDS(time, count)
};

struct Particle {
    Vec2 position{0, 0}; // world units, in the node's space unless the system simulates in the world
    Vec2 velocity{0, 0};
    float age = 0;
    float lifetime = 1;
    float rotation = 0;
};

class ParticleSystem final : public Renderer, public Animated {
public:
    /// Empty: plain squares.
    Sprite sprite;
    /// Seconds of one emission cycle.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    /// Particles a second while emitting.
    float rate = 10;
    std::vector<ParticleBurst> bursts;
    /// Seconds, least and most.
    Vec2 lifetime{1, 1};
    /// Units a second, least and most.
    Vec2 speed{2, 2};
    /// Degrees counter-clockwise of the mean direction, in the node's space.
    float direction = 90;
    /// Degrees of the cone the directions spread over.
    float spread = 30;
    /// Radius of the disc particles start in.
    float radius = 0;
    /// Degrees counter-clockwise each particle starts turned by, least and most.
    Vec2 startRotation{0, 360};
    /// Units a second squared, in the world.
    Vec2 gravity{0, 0};
    /// Size in units at birth and at death.
    float startSize = 0.5f, endSize = 0.5f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    int maxParticles = 500;
    /// True: particles stay where they were born when the node moves.
    bool worldSpace = true;
    FIELDS_EXTEND(Renderer, sprite, duration, looping, playOnAwake, rate, bursts, lifetime, speed, direction, spread,
                  radius, startRotation, gravity, startSize, endSize, startColor, endColor, maxParticles, worldSpace)

    /// Starts emitting from the start of a cycle.
    void Play();
    /// Stops emitting; the particles alive play out unless cleared.
    void Stop(bool clear = false);
    /// Removes every particle.
    void Clear();
    /// Emits particles now.
    void Emit(int count);

    bool IsEmitting() const { return emitting; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return int(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    /// Once stopped (by Stop or at the end of a cycle that does not loop) and the last particle has died.
    Listeners<> onStopped;

    void Animate(float scaledSeconds, float unscaledSeconds) override;
    /// Under a canvas the canvas paints the particles in tree order, in its pixels. Sizes are canvas units,
    /// scaled with the node; with worldSpace off, so are speeds, gravity and the radius.
    void Paint(UiPainter& painter) const;
    bool WorldBounds(Vec2& min, Vec2& max) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;

private:
    void Simulate(float seconds);
    Vec2 ToWorld(Vec2 p) const;
    /// Each live particle's corners (bottom-left first, counter-clockwise) and colour; sizes times `sizeScale`.
    template <class Fn>
    void ForEachQuad(float sizeScale, Fn&& fn) const;

    std::vector<Particle> particles;
    bool emitting = false;
    bool stoppedPending = false;
    float cycleTime = 0;
    float emitDebt = 0;
};

} // namespace gf

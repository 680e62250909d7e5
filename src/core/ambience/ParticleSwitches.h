#pragma once
// Switches for particle effects, called by weapons, skills, store items and animation or interface events.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class ParticleSystem;

/// Starts or stops every particle system below it (not its own).
class FireAnimation final : public Behaviour {
public:
    void SetAnimation(bool active);
};

class PlayParticle final : public Behaviour {
public:
    Ref<ParticleSystem> particle;
    FIELDS(particle)

    void Play();
};

} // namespace gf

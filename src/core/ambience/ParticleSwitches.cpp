/*
 * Starts and stops particle systems on request: FireAnimation switches those under its children,
 * PlayParticle plays one assigned system.
 */
#include "core/ambience/ParticleSwitches.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(FireAnimation);
GF_BEHAVIOUR(PlayParticle);
GF_OPERATION(PlayParticle, Play);

void FireAnimation::SetAnimation(bool active) {
    for (auto& child : node().Children())
        child->ForEachInChildren<ParticleSystem>([&](ParticleSystem& p) {
            // Systems already in the wanted state are left alone, so repeated calls do not restart
            // a running effect.
            if (active && !p.IsEmitting())
                p.Play();
            else if (!active && p.IsEmitting())
                p.Stop();
        });
}

void PlayParticle::Play() {
    particle->Play();
}

} // namespace gf

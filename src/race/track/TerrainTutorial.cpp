/*
 * Publishes the tutorial track through a static reference in Awake and plays effect clips on its
 * own node's AudioSource.
 */
#include "race/track/TerrainTutorial.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Errors.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(TerrainTutorial);

void TerrainTutorial::Awake() {
    data = this;
}

void TerrainTutorial::PlayEffectSound(AudioClip clip) {
    auto* source = node().Get<AudioSource>();
    if (!source) throw NullReferenceError("the tutorial track needs an AudioSource on its node");
    // There is one source, so a new clip replaces the last.
    source->clip = clip;
    source->Play();
}

} // namespace gf

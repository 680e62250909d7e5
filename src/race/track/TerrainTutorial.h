#pragma once
// The tutorial track's data: where its camera looks during the presentation, the lesson points, its
// sounds, where the player's car starts and the effects the lesson sets off.

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarTerrainEffect.h"

namespace gf {

class AudioSource;
class ParticleSystem;

struct TerrainTutorialPresentationTargets {
    float cinematicZoom = 20;
    Ref<Node> startTarget, endTarget;
    float positionTransactionSeconds = 2, holdTransactionSeconds = 1, zoomTransactionSeconds = 1;
    FIELDS(cinematicZoom, startTarget, endTarget, positionTransactionSeconds, holdTransactionSeconds,
           zoomTransactionSeconds)
};

struct TerrainTutorialPoints {
    Ref<Node> explosion, firstMessage, rotate;
    FIELDS(explosion, firstMessage, rotate)
};

struct TerrainTutorialSounds {
    AudioClip motor, explosion;
    FIELDS(motor, explosion)
};

struct TerrainTutorialCarSettings {
    Ref<Node> carPosition;
    FIELDS(carPosition)
};

class TerrainTutorial final : public Behaviour {
public:
    static inline Ref<TerrainTutorial> data;

    TerrainTutorialPresentationTargets presentationTargets;
    TerrainTutorialPoints points;
    TerrainTutorialSounds sounds;
    TerrainTutorialCarSettings carSettings;
    RaceGameConfigurationsCarTerrainEffect carTerrainEffect;
    Ref<ParticleSystem> explosionParticle;
    Ref<Node> wallObject;
    FIELDS(presentationTargets, points, sounds, carSettings, carTerrainEffect, explosionParticle, wallObject)

    /// Plays a clip on the holder's own audio source (called from authored events).
    void PlayEffectSound(AudioClip clip);

protected:
    void Awake() override;
};

} // namespace gf

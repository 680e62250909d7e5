#pragma once
// The full-screen effects over the race: fire while the player's shield runs low or the car burns, the
// hacked state (which also locks the controls), the hit flash and the speed streaks. Each binds the
// player's car by itself and lets go of it for good when the race ends.

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class RaceCar;

class GameInterfaceEffects : public Behaviour {
public:
    /// The effect's particles; its node's audio source is the effect's sound.
    Ref<ParticleSystem> effect;
    /// The screen glow shown with the particles (interface particles are square and cannot tint a
    /// screen's edges); its tweens play each time it comes on.
    Ref<Node> overlay;
    float audioFade = 0.4f;
    FIELDS(effect, overlay, audioFade)

    bool IsActive() const { return active; }

protected:
    void Update() override;
    /// Runs once when the race has ended with the effect bound.
    virtual void Finished() {}
    /// Switching on an active effect or off an inactive one does nothing.
    void Active(bool isActive, bool playAudio);

    bool active = false;
    Ref<RaceCar> raceCarScript;

private:
    bool released = false;
};

class GameInterfaceEffectsFire final : public GameInterfaceEffects {
public:
    static inline Ref<GameInterfaceEffectsFire> data;

    /// Below this shield fraction the screen burns.
    float shieldPercentage = 0.3f;
    FIELDS_EXTEND(GameInterfaceEffects, shieldPercentage)

    void ActiveFire() { manualActive = true; }
    void DisableFire() { manualActive = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool manualActive = false;
};

class GameInterfaceEffectsHack final : public GameInterfaceEffects {
public:
    static inline Ref<GameInterfaceEffectsHack> data;
    static constexpr const char* HACK_EFFECT_TAG = "HackEffect";

    void ActiveHack();
    void DisableHack();

protected:
    void Awake() override;
    void Finished() override { DisableHack(); }
};

class GameInterfaceEffectsHit final : public GameInterfaceEffects {
public:
    static inline Ref<GameInterfaceEffectsHit> data;

    std::vector<AudioClip> clips;
    FIELDS_EXTEND(GameInterfaceEffects, clips)

    void ActiveHit();

protected:
    void Awake() override;
    void Update() override;
};

class GameInterfaceEffectsTurbo final : public GameInterfaceEffects {
public:
    std::vector<Ref<ParticleSystem>> emissionEffects;
    float minVelocity = 30, maxVelocity = 38, minEmission = 10, maxEmission = 80;
    std::vector<float> turboEmission{40, 60, 80};
    FIELDS_EXTEND(GameInterfaceEffects, emissionEffects, minVelocity, maxVelocity, minEmission, maxEmission,
                  turboEmission)

    /// Streaks a second for a speed and a turbo's flip count; 0 when the car is too slow for any.
    float EmissionRate(float velocity, bool turbo, int flips) const;

protected:
    void Start() override;
    void Update() override;

private:
    float multiplier = 0;
};

} // namespace gf

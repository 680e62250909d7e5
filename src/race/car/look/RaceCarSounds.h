#pragma once
// The car's one-shot sounds (weapon, empty gun, skill, turbo kick), each drawn at random from a clip list at
// a spread of pitch, and the engine's loop, whose pitch climbs with the car's speed.

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class RaceCar;

/// The weapon's own sounds, handed to the car when it is set up.
struct RaceCarSettingsWeaponSounds {
    std::vector<AudioClip> shoots;
    std::vector<AudioClip> prefire;
    FIELDS(shoots, prefire)
};

class RaceCarSounds final : public Behaviour {
public:
    float shootPitch = 0, prefirePitch = 0, noBulletsPitch = 0, skillReadyPitch = 0, skillActivePitch = 0,
          turboPitch = 0;
    Ref<AudioSource> shootAudioSource, prefireAudioSource, skillAudioSource, turboAudioSource;
    std::vector<AudioClip> noBullets, skillReady, skillActive, turboStart;
    FIELDS(shootPitch, prefirePitch, noBulletsPitch, skillReadyPitch, skillActivePitch, turboPitch, shootAudioSource,
           prefireAudioSource, skillAudioSource, turboAudioSource, noBullets, skillReady, skillActive, turboStart)

    std::vector<AudioClip> shoots, prefire;

    void Setup(RaceCar& raceCar, const RaceCarSettingsWeaponSounds& weaponSounds);
    /// Only when `reset` or the shoot source is silent; stops the spin-up first.
    void Shoot(bool reset);
    void ShootStop();
    void Prefire();
    /// Plays the spin-up backwards, as a spin-down.
    void PrefireOff();
    void NoBullets();
    void SkillReady();
    void SkillActive();
    /// Higher for more flips: 1 and 2 flips below the middle, 3 and more above it.
    void TurboStart(int flips);

private:
    void Play(AudioSource* audioSource, const std::vector<AudioClip>& clips, float pitch, float pitchExtra);

    Ref<RaceCar> raceCarScript;
    Random soundRandom;
};

/// The engine's loop on a car: idles low, climbs in pitch with speed up to `maxVelocity`, higher still in
/// turbo. Other cars than the player's sound quieter, so the player hears their own engine over the pack.
class RaceCarEngineSound final : public Behaviour {
public:
    Ref<AudioSource> audioSource;
    float minPitch = 0.7f, maxPitch = 1.6f, turboPitch = 0.25f;
    /// Units a second at which the pitch tops out.
    float maxVelocity = 40;
    float volume = 0.6f, otherVolume = 0.25f;
    /// How fast the pitch follows the speed, per second.
    float response = 6;
    FIELDS(audioSource, minPitch, maxPitch, turboPitch, maxVelocity, volume, otherVolume, response)

    /// The pitch for a speed, with or without turbo.
    float PitchFor(float velocity, bool turbo) const;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<RaceCar> raceCarScript;
};

} // namespace gf

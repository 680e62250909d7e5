/*
 * Plays a car's one-shot sounds and drives its engine loop. After Setup hands over the car and the
 * weapon's clips, the one-shots go through Play, which restarts a source with a random clip and
 * pitch. The engine behaviour works apart from that, easing its pitch towards the car's speed. The
 * RaceCar methods at the end forward to the one-shot script.
 */
#include "race/car/look/RaceCarSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarDestroy.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceCarSounds);
GF_BEHAVIOUR(RaceCarEngineSound);

// --- RaceCarSounds ---

void RaceCarSounds::Setup(RaceCar& raceCar, const RaceCarSettingsWeaponSounds& weaponSounds) {
    raceCarScript = Ref<RaceCar>(raceCar);
    // One global draw seeds the car's own generator; later sounds leave the global sequence alone.
    soundRandom = Random(uint64_t(Random::Global().Range(0, 1 << 30)));
    shoots = weaponSounds.shoots;
    prefire = weaponSounds.prefire;
}

void RaceCarSounds::Play(AudioSource* audioSource, const std::vector<AudioClip>& clips, float pitch, float pitchExtra) {
    // Returning before Stop leaves whatever the source is playing untouched.
    if (!audioSource || clips.empty()) return;
    // A wreck is silent.
    if (auto* car = raceCarScript.Get(); car && car->destroyScript && car->DestroyIsDestroyed()) return;
    audioSource->Stop();
    // Its own draws: whether a clip is still playing depends on the sound device, and must not shift the
    // random numbers the race itself uses.
    auto& random = soundRandom;
    audioSource->pitch = random.Range(1 - pitch, 1 + pitch) + pitchExtra;
    audioSource->clip = clips[random.Range(0, int(clips.size()))];
    audioSource->Play();
}

void RaceCarSounds::Shoot(bool reset) {
    // Without `reset`, a shot still sounding plays out and the spin-up isn't stopped either.
    if (!reset && shootAudioSource && shootAudioSource->IsPlaying()) return;
    if (prefireAudioSource) prefireAudioSource->Stop();
    Play(shootAudioSource.Get(), shoots, shootPitch, 0);
}

void RaceCarSounds::ShootStop() {
    if (shootAudioSource) shootAudioSource->Stop();
}

void RaceCarSounds::Prefire() {
    Play(prefireAudioSource.Get(), prefire, prefirePitch, 0);
}

void RaceCarSounds::PrefireOff() {
    // Only the sign flips, so the clip turns round where it is, at the same speed.
    if (prefireAudioSource) prefireAudioSource->pitch = -prefireAudioSource->pitch;
}

void RaceCarSounds::NoBullets() {
    Play(prefireAudioSource.Get(), noBullets, noBulletsPitch, 0);
}

void RaceCarSounds::SkillReady() {
    Play(skillAudioSource.Get(), skillReady, skillReadyPitch, 0);
}

void RaceCarSounds::SkillActive() {
    Play(skillAudioSource.Get(), skillActive, skillActivePitch, 0);
}

void RaceCarSounds::TurboStart(int flips) {
    // The offsets are -3, -1, 1 and 3 times turboPitch, so the random bands adjoin: at 0.1, one
    // flip gives 0.6 to 0.8, two 0.8 to 1.0, three 1.0 to 1.2, four or more 1.2 to 1.4.
    Play(turboAudioSource.Get(), turboStart, turboPitch, turboPitch * float(2 * std::min(flips, 4) - 5));
}

// --- RaceCarEngineSound ---

float RaceCarEngineSound::PitchFor(float velocity, bool turbo) const {
    // Reversing counts as speed. With the default values, -20 gives share 0.5 and pitch 1.15, or
    // 1.4 in turbo.
    float share = maxVelocity > 0 ? std::clamp(std::abs(velocity) / maxVelocity, 0.0f, 1.0f) : 0;
    return minPitch + share * (maxPitch - minPitch) + (turbo ? turboPitch : 0);
}

void RaceCarEngineSound::Start() {
    raceCarScript = node().GetInParent<RaceCar>();
    if (!audioSource) return;
    audioSource->pitch = minPitch;
    if (raceCarScript) audioSource->volume = raceCarScript->IsMainOrMenu() ? volume : otherVolume;
    audioSource->loop = true;
    audioSource->Play();
}

void RaceCarEngineSound::Update() {
    if (!audioSource || !raceCarScript) return;
    RaceCar& car = *raceCarScript;
    float target = PitchFor(car.MotorGetVelocity(), car.MotorIsTurbo());
    // The exponential makes the easing independent of frame rate; at response 6, a 0.02 s frame
    // closes about 11% of the gap.
    float blend = 1 - std::exp(-response * Time::DeltaTime());
    audioSource->pitch += (target - audioSource->pitch) * blend;
}

// --- Facade ---

void RaceCar::SoundsShoot(bool reset) {
    soundsScript->Shoot(reset);
}
void RaceCar::SoundsShootStop() {
    soundsScript->ShootStop();
}
void RaceCar::SoundsSkillActive() {
    soundsScript->SkillActive();
}
void RaceCar::SoundsTurboStart(int flips) {
    soundsScript->TurboStart(flips);
}
void RaceCar::SoundsPrefire() {
    // Spin-up, empty gun and skill-ready sound for the main car only.
    if (IsMain()) soundsScript->Prefire();
}
void RaceCar::SoundsPrefireOff() {
    if (IsMain()) soundsScript->PrefireOff();
}
void RaceCar::SoundsNoBullets() {
    if (IsMain()) soundsScript->NoBullets();
}
void RaceCar::SoundsSkillReady() {
    if (IsMain()) soundsScript->SkillReady();
}

} // namespace gf

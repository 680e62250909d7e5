/*
 * Switches the full-screen race effects on and off. The shared base update finds the player's car
 * and, at the race's end, stops the effect and drops the car; the fire and turbo updates call it
 * first and do nothing without a car. Switching goes through one guarded method, so an update can
 * ask for a state every frame and only a change plays or stops anything. A hack outranks fire, and
 * either of them suppresses a hit.
 */
#include "session/hud/effects/GameInterfaceEffects.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarStatistics.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "session/hud/controls/GameInterfaceControllerEffects.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEffectsFire);
GF_BEHAVIOUR(GameInterfaceEffectsHack);
GF_BEHAVIOUR(GameInterfaceEffectsHit);
GF_BEHAVIOUR(GameInterfaceEffectsTurbo);

void GameInterfaceEffects::Update() {
    if (released) return;
    auto* race = RaceGame::race.Get();
    bool finished = race && race->IsRaceFinished();
    if (!finished && !raceCarScript)
        if (Node* main = RaceGame::mainRaceCar.Get()) raceCarScript = main->Get<RaceCar>();
    if (finished && raceCarScript) {
        // The race is over: the effect goes quiet and keeps no car from here on.
        if (active) Active(false, true);
        raceCarScript = nullptr;
        released = true;
        Finished();
    }
}

void GameInterfaceEffects::Active(bool isActive, bool playAudio) {
    if (isActive == active) return;
    active = isActive;
    auto* source = node().Get<AudioSource>();
    if (isActive) {
        if (auto* particles = effect.Get()) particles->Play();
        if (auto* glow = overlay.Get()) {
            glow->SetActive(true);
            AnimatorUtilities::AnimateElementByObject(overlay, true);
        }
        if (playAudio && source) {
            // An earlier switch-off may have faded this source down, so the volume is raised again
            // before playing.
            source->volume = 1;
            source->Play();
        }
    } else {
        if (auto* particles = effect.Get()) particles->Stop();
        if (auto* glow = overlay.Get()) glow->SetActive(false);
        if (playAudio && source) StartTask(AudioUtilities::StartFade(source, audioFade, 0));
    }
}

// --- Fire ---

void GameInterfaceEffectsFire::Awake() {
    data = this;
}

void GameInterfaceEffectsFire::Update() {
    GameInterfaceEffects::Update();
    auto* car = raceCarScript.Get();
    if (!car) return;
    auto* hack = GameInterfaceEffectsHack::data.Get();
    // Strictly below: with the default 0.3, a shield at 0.29 burns and one at exactly 0.3 does
    // not.
    bool low = car->ProgressStatusShield().current < shieldPercentage;
    // A hack puts out even a fire switched on by hand. The condition is worked out anew each
    // update, so the fire returns by itself once the hack ends.
    Active((manualActive || low) && !(hack && hack->IsActive()), true);
}

// --- Hack ---

void GameInterfaceEffectsHack::Awake() {
    data = this;
}

static void SetFirstChildActive(Node& node, bool on) {
    if (!node.Children().empty()) node.Children().front()->SetActive(on);
}

void GameInterfaceEffectsHack::ActiveHack() {
    SetFirstChildActive(node(), true);
    if (auto* controller = GameInterfaceController::data.Get()) controller->Disable();
    Active(true, true);
    AnimatorUtilities::AnimateElement(HACK_EFFECT_TAG, true);
    if (auto* colors = GameInterfaceControllerEffects::data.Get()) colors->SetHackColors();
}

// Undoes ActiveHack, switching the first child off last so that it stays on while the effect
// stops. When called from Finished the effect is already off, so the Active call does nothing, but
// controls and colours are still restored.
void GameInterfaceEffectsHack::DisableHack() {
    if (auto* controller = GameInterfaceController::data.Get()) controller->Active();
    AnimatorUtilities::ResetElement(HACK_EFFECT_TAG);
    if (auto* colors = GameInterfaceControllerEffects::data.Get()) colors->SetNormalColors();
    Active(false, true);
    SetFirstChildActive(node(), false);
}

// --- Hit ---

void GameInterfaceEffectsHit::Awake() {
    data = this;
}

void GameInterfaceEffectsHit::ActiveHit() {
    // Fire and hack already fill the screen.
    auto* hack = GameInterfaceEffectsHack::data.Get();
    auto* fire = GameInterfaceEffectsFire::data.Get();
    if ((hack && hack->IsActive()) || (fire && fire->IsActive())) return;
    if (auto* source = node().Get<AudioSource>(); source && !clips.empty()) {
        // A generator of its own: a cosmetic pick must not shift the race's random draws.
        static Random pick;
        source->clip = clips[std::size_t(pick.Range(0, int(clips.size())))];
        source->volume = 1;
        source->Play();
    }
    // A fresh hit restarts the flash even while the last one still fades.
    if (active) {
        if (auto* particles = effect.Get()) particles->Play();
        AnimatorUtilities::AnimateElementByObject(overlay, true);
    }
    // The clip was started above, so this switches on without sound. On an active flash it does
    // nothing, which is why the replay is done by hand.
    Active(true, false);
}

// Ends the flash once its particles have died out; with no particle system assigned it ends at the
// next update.
void GameInterfaceEffectsHit::Update() {
    GameInterfaceEffects::Update();
    if (active)
        if (auto* particles = effect.Get(); !particles || !particles->IsAlive()) Active(false, true);
}

// --- Turbo ---

void GameInterfaceEffectsTurbo::Start() {
    // Extra emission for each unit of speed over the minimum. The defaults give (80 - 10) / (38 -
    // 30) = 8.75, so a speed of 34 emits 10 + 4 * 8.75 = 45.
    multiplier = (maxEmission - minEmission) / (maxVelocity - minVelocity);
}

float GameInterfaceEffectsTurbo::EmissionRate(float velocity, bool turbo, int flips) const {
    if (turbo && !turboEmission.empty()) {
        // Flips 1, 2 and 3 pick entries 0, 1 and 2, by default 40, 60 and 80. More flips count as
        // three, zero takes the first entry, and a shorter list repeats its last.
        int entry = std::clamp(std::min(flips, 3) - 1, 0, int(turboEmission.size()) - 1);
        return turboEmission[std::size_t(entry)];
    }
    // The line is not capped at maxVelocity: with the defaults a speed of 40 gives 97.5.
    if (velocity > minVelocity) return minEmission + (velocity - minVelocity) * multiplier;
    return 0;
}

void GameInterfaceEffectsTurbo::Update() {
    GameInterfaceEffects::Update();
    auto* car = raceCarScript.Get();
    if (!car) return;
    float rate = EmissionRate(car->MotorGetVelocity(), car->MotorIsTurbo(), car->MotorCurrentFlipTotal());
    if (rate <= 0) {
        Active(false, false);
        return;
    }
    for (auto& system : emissionEffects)
        if (auto* particles = system.Get()) particles->rate = rate;
    Active(true, false);
}

} // namespace gf

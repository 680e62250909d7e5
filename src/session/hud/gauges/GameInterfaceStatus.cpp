#include "session/hud/gauges/GameInterfaceStatus.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarStatistics.h"
#include "session/flow/RaceGame.h"
#include "session/hud/effects/GameInterfaceEffects.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(GameInterfaceStatus);

void GameInterfaceStatus::Awake() {
    data = this;
}

void GameInterfaceStatus::Setup(RaceCarStatusShield& shield, RaceCarStatusAmmunition& ammunition) {
    shieldStatus = &shield;
    ammunitionStatus = &ammunition;
}

std::string GameInterfaceStatus::CountText(int value, int max) {
    return std::to_string(value) + "<size=30>/" + std::to_string(max) + "</size>";
}

void GameInterfaceStatus::Update() {
    // The player's car binds the gauges as soon as the race has one.
    if (!shieldStatus)
        if (Node* main = RaceGame::mainRaceCar.Get())
            if (auto* car = main->Get<RaceCar>()) Setup(car->ProgressStatusShield(), car->ProgressStatusAmmunition());
    if (!shieldStatus) return;
    SetShieldLabel();
    SetAmmunitionLabel();
}

void GameInterfaceStatus::SetShieldLabel() {
    const RaceCarStatusShield& status = *shieldStatus;
    if (status.current == shieldCurrent) return;
    shieldCurrent = status.current;
    if (auto* label = shieldLabel.Get())
        label->SetText(CountText(int(std::floor(status.current * float(status.max))), status.max));
    if (auto* fill = shieldPogressFill.Get()) fill->SetFillAmount(GetFillAmount(status.current));
    if (status.current < 1)
        if (auto* hit = GameInterfaceEffectsHit::data.Get()) hit->ActiveHit();
}

void GameInterfaceStatus::SetAmmunitionLabel() {
    const RaceCarStatusAmmunition& status = *ammunitionStatus;
    if (status.current == ammunitionCurrent) return;
    if (ammunitionCurrent <= 0.01f && status.current >= 0.99f) {
        AudioUtilities::PlayAudio(damageObj.Get());
        if (auto* ready = effectReady.Get()) ready->Play();
        AnimatorUtilities::AnimateElement(LOCK_BROKEN_TAG, true);
    }
    // A reloading weapon counts 0 while its bar follows the reload.
    float shown = status.canShot ? status.current : 0;
    ammunitionCurrent = shown;
    if (auto* label = ammunitionLabel.Get())
        label->SetText(CountText(int(std::nearbyint(shown * float(status.max))), status.max));
    if (auto* fill = ammunitionPogressFill.Get()) fill->SetFillAmount(GetFillAmount(status.current));
}

} // namespace gf

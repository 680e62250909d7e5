/*
 * Shows the player's shield and ammunition as a count and a bar. Update looks for the player's car
 * until Setup has stored pointers to its two records, then sets the lock sign and runs both label
 * methods. Each compares the record's fraction with the one it stored last and returns early when
 * they match. Counts are formatted in a stack buffer and copied into a label only if the text
 * differs.
 */
#include "session/hud/gauges/GameInterfaceStatus.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarStatistics.h"
#include "session/flow/RaceGame.h"
#include "session/hud/effects/GameInterfaceEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace gf {

GF_BEHAVIOUR(GameInterfaceStatus);

void GameInterfaceStatus::Awake() {
    data = this;
}

void GameInterfaceStatus::Setup(RaceCarStatusShield& shield, RaceCarStatusAmmunition& ammunition) {
    shieldStatus = &shield;
    ammunitionStatus = &ammunition;
}

namespace {

/// The count into a buffer of the caller's: the gauges change with every shot and hit, and a fresh string
/// each time would come from the heap.
std::string_view WriteCount(int value, int max, std::array<char, 64>& out) {
    // The returned size is the untruncated length, so it is clamped to the 64 bytes the buffer can
    // hold.
    auto end = fmt::format_to_n(out.data(), out.size(), "{}<size=30>/{}</size>", value, max);
    return {out.data(), std::min(out.size(), std::size_t(end.size))};
}

void ShowCount(Label& label, int value, int max) {
    std::array<char, 64> buffer;
    std::string_view shown = WriteCount(value, max, buffer);
    if (label.text != shown) label.text.assign(shown);
}

} // namespace

std::string GameInterfaceStatus::CountText(int value, int max) {
    std::array<char, 64> buffer;
    return std::string(WriteCount(value, max, buffer));
}

void GameInterfaceStatus::Update() {
    // The player's car binds the gauges as soon as the race has one.
    if (!shieldStatus)
        if (Node* main = RaceGame::mainRaceCar.Get())
            if (auto* car = main->Get<RaceCar>()) Setup(car->ProgressStatusShield(), car->ProgressStatusAmmunition());
    // Setup sets both pointers together, so this one test covers the ammunition record too.
    if (!shieldStatus) return;
    if (Node* lock = lockObj.Get(); lock && lock->ActiveSelf() == ammunitionStatus->canShot)
        lock->SetActive(!ammunitionStatus->canShot);
    SetShieldLabel();
    SetAmmunitionLabel();
}

void GameInterfaceStatus::SetShieldLabel() {
    const RaceCarStatusShield& status = *shieldStatus;
    if (status.current == shieldCurrent) return;
    shieldCurrent = status.current;
    // Rounds down: with a maximum of 200, a fraction of 0.999 gives 199.8 and shows 199, so 200 is
    // kept for a full shield.
    if (auto* label = shieldLabel.Get())
        ShowCount(*label, int(std::floor(status.current * float(status.max))), status.max);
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
    // Keeps the shown value, so it stays 0 through a reload: each non-zero fraction still differs
    // from it and moves the bar, and the refill test above can still see an empty magazine.
    ammunitionCurrent = shown;
    // Rounds to nearest, so 2.9999 shows 3 where rounding down would give 2.
    if (auto* label = ammunitionLabel.Get())
        ShowCount(*label, int(std::nearbyint(shown * float(status.max))), status.max);
    if (auto* fill = ammunitionPogressFill.Get()) fill->SetFillAmount(GetFillAmount(status.current));
}

} // namespace gf

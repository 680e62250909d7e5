/*
 * Adds up frame time while the clock runs and rewrites the label each frame. Stopping leaves the
 * total in place for GetRaceTime; both ways of starting put it back to 0.
 */
#include "flow/tutorial/TutorialRaceTimer.h"

#include "core/ui/AnimatorUtilities.h"
#include "menus/ranking/MenuRankingPlayerItem.h"
#include "session/hud/gauges/GameInterfaceTimer.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(TutorialRaceTimer);
GF_OPERATION(TutorialRaceTimer, StartTimer);

void TutorialRaceTimer::Awake() {
    data = this;
}

void TutorialRaceTimer::OnDestroy() {
    // A later instance may have taken the slot in its Awake, and that one must stay.
    if (data == this) data = nullptr;
}

void TutorialRaceTimer::Update() {
    if (!timerActived) return;
    raceTime += Time::DeltaTime();
    ShowTime();
}

void TutorialRaceTimer::ShowTime() {
    // Whole milliseconds, as the end screen shows them.
    if (auto* label = timerText.Get())
        label->SetText(GameInterfaceTimer::FormatTime(std::floor(raceTime * 1000) / 1000));
}

void TutorialRaceTimer::ShowElements() {
    AnimatorUtilities::AnimateElement(RACE_TIMER_TAG, true);
    timerActived = true;
    raceTime = 0;
    ShowTime();
    SetPosition(1);
}

void TutorialRaceTimer::SetPosition(int position) {
    if (auto* label = positionLocalizeStringEvent.Get()) MenuRankingPlayerItem::UpdatePosition(*label, position, 2);
}

void TutorialRaceTimer::RemoveElements() {
    // Only the panel goes; a running clock counts on until StopTimer.
    AnimatorUtilities::AnimateElement(RACE_TIMER_TAG, false);
}

void TutorialRaceTimer::StartTimer() {
    timerActived = true;
    raceTime = 0;
}

} // namespace gf

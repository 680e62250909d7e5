/*
 * Sets one row to zero, then hands its target and duration to the IncreaseValue script that does
 * the counting. Initialize must run before StartAnimation, which reads the stored value and
 * valueTime.
 */
#include "session/end/stats/GameInterfaceEndGameStatsValue.h"

#include "core/ui/IncreaseValue.h"
#include "core/ui/LocalizationUtilities.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsValue);

void GameInterfaceEndGameStatsValue::Initialize(const std::string& titleKey, int target, float seconds) {
    if (!titleKey.empty() && titleLocalizeStringEvent)
        LocalizationUtilities::UpdateReference(*titleLocalizeStringEvent, titleKey);
    if (valueTxt) valueTxt->SetText("0");
    if (increaseScript) increaseScript->SetStartValue(0);
    value = target;
    valueTime = seconds;
}

void GameInterfaceEndGameStatsValue::StartAnimation() {
    if (!increaseScript) return;
    increaseScript->SetValueTotal(value);
    // Integer division makes the factor 0 for a count of 4 and 1 for 5 or 37, so a row takes
    // either no time or all of valueTime.
    increaseScript->SetTimeTotal(float(value / 5 == 0 ? 0 : 1) * valueTime);
}

void GameInterfaceEndGameStatsValue::Finished() {
    if (increaseScript) increaseScript->SetTimeTotal(0);
}

bool GameInterfaceEndGameStatsValue::IsFinished() const {
    return !increaseScript || increaseScript->IsFinished();
}

} // namespace gf

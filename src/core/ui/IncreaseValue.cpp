/*
 * Counts a whole number from valueStart to valueTotal on a clock that SetTimeTotal resets. Update
 * works out the value afresh from the elapsed time, writes the label and then calls the callback.
 */
#include "core/ui/IncreaseValue.h"

#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(IncreaseValue);

void IncreaseValue::SetStartValue(int start) {
    valueStart = value = start;
    finished = true;
    UpdateText();
}

// A count does not move valueStart, so the next one begins there again unless SetStartValue is
// called first.
void IncreaseValue::SetTimeTotal(float time, bool) {
    timeTotal = time;
    currentTime = 0;
    finished = false;
}

void IncreaseValue::UpdateText() {
    if (!valueTxt) return;
    std::string number = std::to_string(value);
    if (valueText.empty()) return valueTxt->SetText(number);
    std::string shown = valueText;
    for (size_t at = shown.find("[value]"); at != std::string::npos; at = shown.find("[value]", at + number.size()))
        shown.replace(at, 7, number);
    valueTxt->SetText(shown);
}

void IncreaseValue::Update() {
    if (timeTotal == -1 || finished) return;
    currentTime += Time::DeltaTime();
    if (currentTime < delay) return;
    // A zero-length count is already over.
    float f = timeTotal > 0 ? std::min((currentTime - delay) / timeTotal, 1.0f) : 1.0f;
    // From 100 to 40 at a fraction of 0.5 this gives 100 - 30 = 70, so counting down works too.
    value = valueStart + RoundToInt(f * float(valueTotal - valueStart));
    UpdateText();
    finished = currentTime > timeTotal + delay;
    if (onUpdateValue) onUpdateValue(f);
}

} // namespace gf

/*
 * Initialize stores the marks and rewinds the clock, Update advances it, and Draw works out both
 * the fill and the text from that clock, so neither depends on the previous frame's result.
 */
#include "core/ui/BarProgress.h"

#include "core/ui/InputUtilities.h"
#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(BarProgress);

void BarProgress::Initialize(int current_, int total_, int baseValue_, int startValue_, float delay_, bool clickSkip_) {
    current = current_;
    total = total_;
    baseValue = baseValue_;
    startValue = startValue_;
    delay = delay_;
    clickSkip = clickSkip_;
    time = 0;
    Draw();
}

float BarProgress::Fill() const {
    float span = float(total - baseValue);
    if (span == 0) return current >= total ? 1.0f : 0.0f; // 0 of 0 is complete
    if (current == 0) return 0;
    float t = seconds > 0 ? Clamp01((time - delay) / seconds) : 1.0f;
    float start = float(startValue > 0 ? startValue : baseValue);
    // With base 100, total 200, start 120 and current 180 the fill runs from 0.2 to 0.8, and
    // stands at 0.5 halfway.
    return std::min(1.0f, (start - float(baseValue)) / span + t * (float(current) - start) / span);
}

void BarProgress::Draw() {
    if (fill) fill->SetFillAmount(Fill());
    if (!text) return;
    float t = seconds > 0 ? Clamp01((time - delay) / seconds) : 1.0f;
    int start = startValue > 0 ? startValue : baseValue;
    text->SetText(std::to_string(RoundToInt(t * float(current - start) + float(start))) + "<size=75%>/" +
                  std::to_string(total));
}

void BarProgress::Update() {
    if (time - delay >= seconds) return;
    // The skip moves the clock to the end even during the delay, and the Draw below then shows the
    // final values in the same frame.
    if (clickSkip && InputUtilities::DetectClick())
        time = delay + seconds;
    else
        time += Time::DeltaTime();
    if (time >= delay) Draw();
}

} // namespace gf

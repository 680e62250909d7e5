/*
 * Eases the global time scale toward a target and keeps the fixed step in proportion to it. Start
 * records the normal scale and step, the three operations store a target and restart the timer,
 * and Update does the moving frame by frame. The static helpers use none of that state.
 */
#include "flow/tutorial/TutorialUtilities.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(TutorialUtilities);
GF_OPERATION(TutorialUtilities, ResetTimeScale);
GF_OPERATION(TutorialUtilities, StopTimeScale);
GF_OPERATION(TutorialUtilities, SlowTimeScale);

void TutorialUtilities::OpenHand(const Ref<Node>& hand, bool show) {
    if (Node* n = hand.Get()) n->SetActive(show);
}

void TutorialUtilities::Awake() {
    data = this;
}

void TutorialUtilities::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void TutorialUtilities::Start() {
    timeScale = Time::TimeScale();
    fixedDeltaTime = Time::FixedDeltaTime();
    timeScaleTarget = timeScale;
}

void TutorialUtilities::Update() {
    float current = Time::TimeScale();
    float scale = current;
    if (current < timeScaleTarget) {
        // Unscaled time, because at a scale of 0 scaled time stands still and the easing would
        // never leave a stop.
        timeScaleCurrentTime += Time::UnscaledDeltaTime();
        float p = timeScaleDuration > 0 ? timeScaleCurrentTime / timeScaleDuration : 1;
        // The share is taken of what is left from the current scale; from nine tenths of the
        // duration on, the target is set outright.
        scale = p >= 0.9f ? timeScaleTarget
                          : current + (timeScaleTarget - current) * std::clamp(transitionCurve.Evaluate(p), 0.0f, 1.0f);
    } else if (current > timeScaleTarget) {
        // Slowing down takes effect at once; only speeding up is eased.
        scale = timeScaleTarget;
    } else {
        return;
    }
    Time::SetTimeScale(scale);
    // With a normal scale of 1 and step of 0.02, a scale of 0.3 gives a step of 0.006.
    if (timeScale > 0) Time::SetFixedDeltaTime(fixedDeltaTime / timeScale * scale);
}

void TutorialUtilities::SetTimeScaleTarget(float value) {
    timeScaleTarget = value;
    timeScaleCurrentTime = 0;
}

void TutorialUtilities::ResetTimeScale() {
    if (timeScaleTarget != timeScale) SetTimeScaleTarget(timeScale);
}

void TutorialUtilities::StopTimeScale() {
    SetTimeScaleTarget(0);
}

void TutorialUtilities::SlowTimeScale() {
    SetTimeScaleTarget(timeScaleSlow);
}

bool TutorialUtilities::BothWheelsDown(RaceCar& car) {
    const auto& wheels = car.TerrainIsWheelsInGround();
    // all_of is true for an empty list, so a car without wheel entries is ruled out first.
    return !wheels.empty() && std::all_of(wheels.begin(), wheels.end(), [](bool w) { return w; });
}

} // namespace gf

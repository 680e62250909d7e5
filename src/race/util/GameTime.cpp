#include "race/util/GameTime.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(GameTime);

namespace {
constexpr float kRunningStep = 0.02f;
}

void GameTime::Awake() {
    Instance = this;
    // A scene opened while the one before stood still (a pop-up's pause) must not inherit the stop: its
    // clock starts running, with the physics step of a running game.
    if (Time::TimeScale() <= 0) {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(kRunningStep);
    }
    timeScale = Time::TimeScale();
    fixedDeltaTime = Time::FixedDeltaTime();
    currentTimeScale = timeScale;
    timeScaleTarget = timeScale;
    timeScaleStart = timeScale;
    // Nothing runs until a transition is asked for.
    timeScaleCurrentTime = 0;
    currentTransitionTime = 0;
}

void GameTime::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameTime::StartTransition(float target, float seconds) {
    timeScaleStart = Time::TimeScale();
    timeScaleTarget = target;
    timeScaleCurrentTime = 0;
    currentTransitionTime = seconds > 0 ? seconds : transitionTime;
}

void GameTime::Update() {
    if (timeScaleCurrentTime >= currentTransitionTime) return;
    timeScaleCurrentTime += Time::UnscaledDeltaTime();
    float p = timeScaleCurrentTime / currentTransitionTime;
    float scale = timeScaleTarget;
    if (p < 0.95f) {
        float eased = std::clamp(transitionCurve.Evaluate(p), 0.0f, 1.0f);
        scale = timeScaleStart + (timeScaleTarget - timeScaleStart) * eased;
    }
    Time::SetTimeScale(scale);
    // A normal scale of 0 would divide by nothing; the step then simply follows the scale.
    float normal = currentTimeScale > 0 ? currentTimeScale : 1;
    Time::SetFixedDeltaTime(fixedDeltaTime / normal * scale);
}

void GameTime::PauseGame(float timeScale, float transitionTime) {
    if (auto* time = Instance.Get()) time->StartTransition(timeScale, transitionTime);
}

void GameTime::UnpauseGame(float transitionTime) {
    if (auto* time = Instance.Get()) time->StartTransition(time->currentTimeScale, transitionTime);
}

void GameTime::UpdateGameTimeScale(float newTimeScale) {
    if (auto* time = Instance.Get()) {
        time->currentTimeScale = newTimeScale;
        time->StartTransition(newTimeScale, time->transitionTime);
    }
}

void GameTime::ResetGameTimeScale() {
    auto* time = Instance.Get();
    if (!time || time->currentTimeScale == time->timeScale) return;
    time->currentTimeScale = time->timeScale;
    time->StartTransition(time->timeScale, 0.01f);
}

} // namespace gf

/*
 * Advances the static clocks: BeginFrame moves the frame's times, while BeginStep and EndStep
 * bracket a fixed step, in which DeltaTime returns the step length.
 */
#include "engine/time/Time.h"

namespace gf {

float Time::DeltaTime() {
    return state.inFixedStep ? state.fixedDelta : state.delta;
}

void Time::BeginFrame(double unscaledSeconds, double wallSeconds) {
    state.unscaledDelta = float(unscaledSeconds);
    // Clamped before scaling: a 2 s frame at scale 0.5 adds 1/6 s to `time` but 2 s to
    // `unscaledTime`.
    float clamped = unscaledSeconds > maxDeltaTime ? maxDeltaTime : float(unscaledSeconds);
    state.delta = clamped * state.timeScale;
    state.time += state.delta;
    state.unscaledTime += unscaledSeconds;
    state.realtime += wallSeconds;
    ++state.frame;
}

void Time::BeginStep() {
    state.inFixedStep = true;
    state.fixedTime += state.fixedDelta;
}

void Time::EndStep() {
    state.inFixedStep = false;
}

void Time::Reset() {
    state = TimeState{};
}

} // namespace gf

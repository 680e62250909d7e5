#pragma once
// The game's clocks. The frame loop advances them; a test or the driver gives the frame's length, so
// nothing reads the wall clock behind the engine's back.

#include <cstdint>

namespace gf {

struct TimeState {
    float delta = 0, unscaledDelta = 0, timeScale = 1, fixedDelta = 0.02f, stepBlend = 0;
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    int64_t frame = 0;
    bool inFixedStep = false;
};

class Time {
public:
    /// Scaled seconds of the current frame (of the current step inside FixedUpdate), clamped to maxDeltaTime.
    static float DeltaTime();
    /// Unscaled, unclamped seconds of the current frame.
    static float UnscaledDeltaTime() { return state.unscaledDelta; }
    /// Scaled seconds since the start.
    static double TimeSinceStart() { return state.time; }
    static double UnscaledTime() { return state.unscaledTime; }
    /// Seconds of the wall clock since the start (the driver's virtual wall clock when it runs).
    static double Realtime() { return state.realtime; }
    static int64_t FrameCount() { return state.frame; }

    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }

    /// The physics step in seconds, 0.02 by default; 0 runs no steps (pause).
    static float FixedDeltaTime() { return state.fixedDelta; }
    static void SetFixedDeltaTime(float step) { state.fixedDelta = step < 0 ? 0 : step; }
    static double FixedTime() { return state.fixedTime; }
    static bool InFixedStep() { return state.inFixedStep; }
    /// How far the frame is between the last step and the next, 0..1: bodies and camera interpolate by it.
    static float StepBlend() { return state.stepBlend; }

    static constexpr float maxDeltaTime = 1.0f / 3.0f;

    /// Frame loop only.
    static void BeginFrame(double unscaledSeconds, double wallSeconds);
    static void BeginStep();
    static void EndStep();
    static void SetStepBlend(float blend) { state.stepBlend = blend; }
    static void Reset();

private:
    static inline TimeState state;
};

} // namespace gf

#pragma once
// Smooth two-dimensional noise for decoration: each (seed, time) curve wanders slowly between 0 and 1.

namespace gf {

/// Gradient noise with values from about 0 to 1 (it may stray a hair outside; clamp where that matters).
/// Integer points give 0.5; the pattern repeats every 256 units on each axis.
float PerlinNoise(float x, float y);

} // namespace gf

#pragma once
// All randomness of the game comes from here, so that a run can be repeated from a seed.

#include <cstdint>

namespace gf {

class Random {
public:
    explicit Random(uint64_t seed = 0x9e3779b97f4a7c15ull) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t Next();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform float in [min, max].
    float Range(float min, float max);
    /// Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);

    /// The engine-wide generator: seeded by the driver and tests.
    static Random& Global();

private:
    uint64_t s[4];
};

} // namespace gf

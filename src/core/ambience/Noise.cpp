/*
 * Produces repeatable gradient noise. A table shuffled once at start-up assigns a direction to
 * each grid corner; PerlinNoise looks up the four corners around a point, takes their gradients'
 * contributions and blends them with a smoothed weight. The table is not written after
 * construction, so calls share no changing state.
 */
#include "core/ambience/Noise.h"

#include <cmath>
#include <cstdint>

namespace gf {
namespace {

// A fixed shuffle of 0..255, so the same inputs give the same curve on every run and machine.
struct Permutation {
    uint8_t p[512];
    Permutation() {
        uint8_t base[256];
        for (int i = 0; i < 256; ++i) base[i] = uint8_t(i);
        uint32_t state = 0x2545f491u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat in short cycles, so they are shifted away
            // before the remainder picks a slot.
            int j = int((state >> 8) % uint32_t(i + 1));
            uint8_t t = base[i];
            base[i] = base[j];
            base[j] = t;
        }
        // The table is doubled so lookups need no wrapping: the largest index, 255 + 255 + 1, is
        // 511.
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const Permutation permutation;

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with no slope at either end, so neighbouring cells join
// without a visible crease.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float grad(int hash, float x, float y) {
    // Eight directions of equal length.
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x * 1.41421356f;
    case 5:
        return -x * 1.41421356f;
    case 6:
        return y * 1.41421356f;
    default:
        return -y * 1.41421356f;
    }
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float PerlinNoise(float x, float y) {
    // Infinity and NaN have no cell, and converting them to int is undefined, so they get the
    // middle value.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    // Reducing before the conversion keeps large inputs within int, and adding 256 handles
    // negatives: x = -0.25 has floor -1 and lands in cell 255.
    int xi = int(std::fmod(fx, 256.0f) + 256) & 255;
    int yi = int(std::fmod(fy, 256.0f) + 256) & 255;
    x -= fx;
    y -= fy;
    const uint8_t* p = permutation.p;
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float u = fade(x), v = fade(y);
    float n = lerp(lerp(grad(aa, x, y), grad(ba, x - 1, y), u), lerp(grad(ab, x, y - 1), grad(bb, x - 1, y - 1), u), v);
    // Gradients of length sqrt(2) keep |n| within about 1.
    return 0.5f + n * 0.5f;
}

} // namespace gf

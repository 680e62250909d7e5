/*
 * Expands one 64-bit seed into the four state words and draws numbers from them, so the same seed
 * and the same calls repeat the same results.
 */
#include "engine/base/Random.h"

namespace gf {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::Seed(uint64_t seed) {
    for (auto& v : s) v = splitmix(seed);
}

uint64_t Random::Next() { // xoshiro256**
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
    return float(Next() >> 40) / float(1ull << 24);
}

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 lets the largest draw reach max; the clamp below catches rounding past
    // it.
    float v = min + (max - min) * float(Next() >> 40) / float((1ull << 24) - 1);
    return v > max ? max : v;
}

int Random::Range(int min, int max) {
    // An empty range draws nothing, so the sequence does not advance.
    if (max <= min) return min;
    return min + int(Next() % uint64_t(int64_t(max) - min));
}

Random& Random::Global() {
    static Random r;
    return r;
}

} // namespace gf

#include "server/Dice.h"

#include <sodium.h>

#include <stdexcept>

namespace gf::server {

Dice::Dice(std::optional<uint64_t> seed) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    if (seed) seeded.emplace(*seed);
}

uint32_t Dice::Below(uint32_t bound) {
    if (bound == 0) return 0;
    if (!seeded) return randombytes_uniform(bound);
    // Rejection keeps the draw even when 2^32 is not a multiple of the bound.
    uint32_t limit = uint32_t(-bound) % bound;
    std::lock_guard lock(mutex);
    for (;;) {
        auto draw = uint32_t(seeded->Next() >> 32);
        if (draw >= limit) return draw % bound;
    }
}

int Dice::Between(int min, int max) {
    if (max <= min) return min;
    return min + int(Below(uint32_t(int64_t(max) - min + 1)));
}

} // namespace gf::server

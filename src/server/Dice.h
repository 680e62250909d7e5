#pragma once
// The server's rolls of what players win. A real server draws them from the system's secure source, so
// nobody can foresee a loot box; a server started with a seed draws a repeatable sequence instead, so that
// a scripted run of the game plays the same way each time. Ids, tokens and codes never come from here.

#include "engine/base/Random.h"

#include <cstdint>
#include <mutex>
#include <optional>

namespace gf::server {

class Dice {
public:
    /// The system's source.
    Dice() : Dice(std::nullopt) {}
    /// A repeatable sequence from `seed`; none gives the system's source.
    explicit Dice(std::optional<uint64_t> seed);

    /// Uniform in [0, bound); 0 when `bound` is 0. Safe to call from the server's threads.
    uint32_t Below(uint32_t bound);
    /// Uniform in [min, max], both ends included; min when max is below it.
    int Between(int min, int max);

    bool Seeded() const { return seeded.has_value(); }

private:
    std::optional<Random> seeded;
    std::mutex mutex;
};

} // namespace gf::server

#pragma once
// The device's clock, which the menus' dates are compared with. A harness that runs the game on a clock of its
// own sets `source`, so the game reads the dates its server writes on the same clock.

#include "core/data/utilities/DateUtilities.h"

#include <chrono>
#include <functional>

namespace gf {

class DeviceClock {
public:
    static inline std::function<DateTime()> source;

    static DateTime Now() {
        if (source) return source();
        return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    }
};

} // namespace gf

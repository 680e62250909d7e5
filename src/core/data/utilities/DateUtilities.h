#pragma once
// Countdown texts, the server's date texts and Unix times. Dates are read and written the same way on every
// phone, whatever its locale.

#include "core/data/records/TimeValues.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class DateUtilities {
public:
    /// Unix milliseconds the game's dates are read against; the wall clock when empty. A test driver sets
    /// the clock its own game server keeps, so that timers and the server agree.
    static inline std::function<int64_t()> clock;
    static DateTime Now();
    /// Up to `maxInfo` units, largest first, and their text ("1d1h"); seconds show even when 0 while room is
    /// left. Slots not filled stay empty.
    static TimeValues FormatDateToTimer(double allTimeSeconds, int maxInfo);
    /// Now plus `days`, as the server writes dates: "2026-03-01T09:30:00.000Z".
    static std::string AddDays(double days);
    static std::string FormatDate(DateTime value);
    /// An ISO 8601 date text with "Z", an offset or neither (taken as UTC); none when it does not parse.
    static std::optional<DateTime> ParseDate(std::string_view text);
    /// Unix milliseconds.
    static int64_t ConvertToTimestamp(DateTime value) { return value.time_since_epoch().count(); }
    /// Unix seconds.
    static int64_t GetSecondsNow();
};

} // namespace gf

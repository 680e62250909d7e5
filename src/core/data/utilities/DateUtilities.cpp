/*
 * Reads the current time, writes and parses date texts, and splits a number of seconds into
 * countdown units. AddDays and GetSecondsNow both take the time from Now, so setting the clock
 * moves them together. Formatting and parsing use the classic locale.
 */
#include "core/data/utilities/DateUtilities.h"

#include <date/date.h>

#include <cmath>
#include <locale>
#include <sstream>

namespace gf {

using namespace std::chrono;

TimeValues DateUtilities::FormatDateToTimer(double allTimeSeconds, int maxInfo) {
    TimeValues result;
    // Returns before the resize, where a negative count would turn into a huge size.
    if (maxInfo < 1) return result;
    result.values.resize(size_t(maxInfo));
    int64_t whole = int64_t(std::trunc(allTimeSeconds));
    int c = 0;
    auto place = [&](int64_t value, const char* key, const char* unit) {
        result.values[size_t(c)] = {int(value), key};
        result.text += std::to_string(value) + unit;
        ++c;
    };
    // A unit that is 0 is skipped without using up a slot, so 3605 seconds with room for two gives
    // "1h5s".
    if (int64_t days = whole / 86400; days > 0) place(days, "time-days", "d");
    if (int64_t hours = whole / 3600 % 24; hours > 0 && c < maxInfo) place(hours, "time-hours", "h");
    if (int64_t minutes = whole / 60 % 60; minutes > 0 && c < maxInfo) place(minutes, "time-minutes", "m");
    if (c < maxInfo) place(whole % 60, "time-seconds", "s");
    return result;
}

DateTime DateUtilities::Now() {
    if (clock) return DateTime(milliseconds(clock()));
    return floor<milliseconds>(system_clock::now());
}

std::string DateUtilities::AddDays(double days) {
    auto now = Now();
    return FormatDate(now + round<milliseconds>(duration<double, std::ratio<86400>>(days)));
}

std::string DateUtilities::FormatDate(DateTime value) {
    return date::format(std::locale::classic(), "%FT%TZ", value);
}

std::optional<DateTime> DateUtilities::ParseDate(std::string_view text) {
    // Seconds may carry a fraction; the zone is "Z", an offset, or absent.
    for (const char* pattern : {"%FT%TZ", "%FT%T%Ez", "%FT%T%z", "%FT%T"}) {
        // Each pattern gets a fresh stream, since a failed parse leaves the old one in an error
        // state and partly read.
        std::istringstream in{std::string(text)};
        in.imbue(std::locale::classic());
        DateTime value;
        in >> date::parse(pattern, value);
        // Text left over after the pattern rejects the match, so a shorter pattern cannot accept a
        // date while ignoring its ending.
        if (in && in.peek() == std::char_traits<char>::eof()) return value;
    }
    return std::nullopt;
}

int64_t DateUtilities::GetSecondsNow() {
    return duration_cast<seconds>(Now().time_since_epoch()).count();
}

} // namespace gf

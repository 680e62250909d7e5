/*
 * Checks the countdown text and the date conversions of DateUtilities against exact results. The
 * timer test compares both the joined text and the value and label pairs behind it. The date test
 * swaps the process-wide locale, parses and formats under it, and puts the saved one back before
 * its last checks on a date a week ahead.
 */
#include "core/data/utilities/DateUtilities.h"

#include <gtest/gtest.h>

#include <locale>
#include <regex>

namespace gf {
namespace {

std::vector<std::pair<int, std::string>> Items(const TimeValues& values) {
    std::vector<std::pair<int, std::string>> items;
    for (auto& item : values.values) items.emplace_back(item.value, item.simb);
    return items;
}

using ItemList = std::vector<std::pair<int, std::string>>;

// A machine whose numbers group thousands and use a decimal comma.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 means groups of three digits, repeated, so a stream with this locale writes 2026
    // as 2.026.
    std::string do_grouping() const override { return "\3"; }
};

// 90061 is 86400 + 3600 + 60 + 1, so maxInfo alone decides where that text stops. A zero unit in
// between is skipped (3d2m), yet 3600 with a slot to spare ends in 0s. Fractions are dropped.
TEST(DateUtilities, TimerShowsTheLargestUnitsThatFit) {
    struct Case {
        double seconds;
        int maxInfo;
        const char* text;
        ItemList items;
    } cases[] = {
        {90061, 2, "1d1h", {{1, "time-days"}, {1, "time-hours"}}},
        {90061, 4, "1d1h1m1s", {{1, "time-days"}, {1, "time-hours"}, {1, "time-minutes"}, {1, "time-seconds"}}},
        {3600, 2, "1h0s", {{1, "time-hours"}, {0, "time-seconds"}}},
        {59.9, 2, "59s", {{59, "time-seconds"}, {0, ""}}},
        {0, 1, "0s", {{0, "time-seconds"}}},
        {86400 * 3 + 120, 2, "3d2m", {{3, "time-days"}, {2, "time-minutes"}}},
        {86400 * 3 + 120, 1, "3d", {{3, "time-days"}}},
    };
    for (auto& c : cases) {
        TimeValues values = DateUtilities::FormatDateToTimer(c.seconds, c.maxInfo);
        EXPECT_EQ(values.text, c.text) << c.seconds;
        EXPECT_EQ(Items(values), c.items) << c.seconds;
    }
}

TEST(DateUtilities, DatesReadAndWriteAsTheServerDoesWhateverTheLocale) {
    // Streams copy the global locale when constructed, so this must precede the calls under test.
    std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));

    auto parsed = DateUtilities::ParseDate("2026-03-01T09:30:05.250Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(DateUtilities::ConvertToTimestamp(*parsed), 1772357405250);
    EXPECT_EQ(DateUtilities::FormatDate(*parsed), "2026-03-01T09:30:05.250Z");

    auto offset = DateUtilities::ParseDate("2026-03-01T11:30:05+02:00");
    ASSERT_TRUE(offset);
    EXPECT_EQ(DateUtilities::ConvertToTimestamp(*offset), 1772357405000);
    // Without a zone the text counts as UTC: one day is 86400 * 1000 ms.
    auto bare = DateUtilities::ParseDate("1970-01-02T00:00:00");
    ASSERT_TRUE(bare);
    EXPECT_EQ(DateUtilities::ConvertToTimestamp(*bare), 86400000);
    EXPECT_FALSE(DateUtilities::ParseDate("01/03/2026"));
    EXPECT_FALSE(DateUtilities::ParseDate("2026-03-01T09:30:05Zjunk"));

    // Built while the comma locale is still in force, so the pattern below would catch grouped
    // digits.
    std::string inAWeek = DateUtilities::AddDays(7);
    std::locale::global(saved);

    EXPECT_TRUE(std::regex_match(inAWeek, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << inAWeek;
    auto week = DateUtilities::ParseDate(inAWeek);
    ASSERT_TRUE(week);
    int64_t ahead = DateUtilities::ConvertToTimestamp(*week) / 1000 - DateUtilities::GetSecondsNow();
    EXPECT_NEAR(double(ahead), 7 * 86400.0, 5);
}

} // namespace
} // namespace gf

// The gas tank as the story map counts it from the one date the server keeps: when it is full again.

#include "menus/gas/MenuGas.h"
#include "core/data/utilities/DateUtilities.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

constexpr SettingsDataStoryGas kTank{.max = 5, .minutesToGain = 10, .addBonus = 3};

DateTime At(int64_t ms) {
    return DateTime{std::chrono::milliseconds(ms)};
}

TEST(MenuGas, TheAmountFollowsFromWhenTheTankIsFull) {
    const DateTime now = *DateUtilities::ParseDate("2026-03-01T12:00:00.000Z");
    auto in = [&](int64_t ms) { return DateUtilities::FormatDate(now + std::chrono::milliseconds(ms)); };
    struct Case {
        std::string completeAt;
        int gas;
        float expiresTime;
    } cases[] = {
        {in(-60'000), 5, -59'999},
        // Full right now still waits the last millisecond for its unit.
        {in(0), 4, 1},
        {in(25 * 60'000), 2, 1'500'001},
        {in(50 * 60'000), 0, 3'000'001},
        // Further than an empty tank's date: empty, never below.
        {in(90 * 60'000), 0, 5'400'001},
        // An empty date, or one that does not read, is past: a new player's tank is full.
        {"", 5, -1},
        {"soon", 5, -1},
    };
    for (const auto& c : cases) {
        MenuGasValues values = MenuGas::CalculateGas(kTank, c.completeAt, now);
        EXPECT_EQ(values.gas, c.gas) << c.completeAt;
        EXPECT_FLOAT_EQ(values.expiresTime, c.expiresTime) << c.completeAt;
        EXPECT_EQ(values.minutesToGain, 10);
    }
    // The next unit of a tank full in 25 minutes comes in the remainder of one unit's time.
    float next = std::fmod(MenuGas::CalculateGas(kTank, in(25 * 60'000), now).expiresTime, 600'000.0f);
    EXPECT_FLOAT_EQ(next, 300'001);
}

TEST(MenuGas, ATankWithoutARefillRateIsFull) {
    SettingsDataStoryGas tank{.max = 5, .minutesToGain = 0, .addBonus = 3};
    EXPECT_EQ(MenuGas::CalculateGas(tank, "2099-01-01T00:00:00.000Z", At(0)).gas, 5);
}

} // namespace
} // namespace gf

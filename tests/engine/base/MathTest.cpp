/*
 * Pins the edge cases of float-to-int conversion and angle wrapping with tables of inputs and
 * outputs. The expected results are exact in float, so plain equality is used, while NaN and
 * signed zero get checks of their own because equality cannot see them.
 */
#include "engine/base/Math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace gf {
namespace {

TEST(RoundToInt, HalvesGoToEvenAndNoNumberIsNoCrash) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int out;
    };
    // 2.4999998f and 2.5000002f are the floats next to 2.5 on either side, so just the exact half
    // goes to the even 2. Values outside int saturate: 3e9 gives INT32_MAX.
    for (Case c : {Case{0.5f, 0},
                   {1.5f, 2},
                   {2.5f, 2},
                   {-0.5f, 0},
                   {-1.5f, -2},
                   {-2.5f, -2},
                   {2.4999998f, 2},
                   {2.5000002f, 3},
                   {std::nanf(""), 0},
                   {inf, INT32_MAX},
                   {-inf, INT32_MIN},
                   {3e9f, INT32_MAX},
                   {-3e9f, INT32_MIN}})
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(std::nanf("")), 0);
}

TEST(Angles, WrapIntoOneTurnAndTakeTheShortWayRound) {
    const float nan = std::nanf("");
    struct Wrap {
        float in, out;
    };
    for (Wrap c : {Wrap{0, 0},
                   {359.5f, 359.5f},
                   {360, 0},
                   {-360, 0},
                   {720.25f, 0.25f},
                   {-90, 270},
                   {-1e-8f, 0}, // rounds up to a whole turn, which is 0
                   {-84000.5f, 239.5f}})
        EXPECT_EQ(WrapDegrees(c.in), c.out) << c.in;
    EXPECT_TRUE(std::signbit(WrapDegrees(-0.0f))) << "fmod keeps the sign of a zero";
    EXPECT_TRUE(std::isnan(WrapDegrees(nan)));

    struct Delta {
        float a, b, out;
    };
    // The result is b minus a brought into -180 to 180, and a half turn keeps its sign. For 100 to
    // -83900.5 the difference is -84000.5, which leaves -120.5 after 233 whole turns.
    for (Delta c : {Delta{10, 350, -20},
                    {350, 10, 20},
                    {0, 180, 180},
                    {0, -180, -180},
                    {0, 359.75f, -0.25f},
                    {0, 360, 0},
                    {0, 540, 180},
                    {-170, 170, -20},
                    {100, -83900.5f, -120.5f}})
        EXPECT_EQ(DeltaAngle(c.a, c.b), c.out) << c.a << " to " << c.b;
    EXPECT_TRUE(std::isnan(DeltaAngle(0, nan)));
}

} // namespace
} // namespace gf

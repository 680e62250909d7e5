#include "engine/base/Math.h"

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

} // namespace
} // namespace gf

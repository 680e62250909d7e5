#include "support/EngineTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gf::test::InstallErrorCheck();
    return RUN_ALL_TESTS();
}

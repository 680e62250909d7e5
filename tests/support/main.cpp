/*
 * Runs the GoogleTest tests, then checks for leaks before returning the tests' result.
 */
#include "support/EngineTest.h"

#include "engine/base/LeakCheck.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gf::test::InstallErrorCheck();
    int result = RUN_ALL_TESTS();
    gf::CheckLeaksNow();
    return result;
}

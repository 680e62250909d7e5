#pragma once
// A world to run frames in, with a clean clock and seed, that fails the test on any logged error.

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <memory>

namespace gf::test {

/// Makes every test fail that logs an engine error it did not expect (see ExpectErrors).
void InstallErrorCheck();
/// The next n errors logged by this test are expected and do not fail it.
void ExpectErrors(int n);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Runs frames of the given length.
    void Frames(int count, double seconds = 1.0 / 60.0);
    /// Runs frames until the game time has advanced by the given seconds.
    void RunFor(double seconds, double frame = 1.0 / 60.0);
    Scene& OpenScene(const std::string& name = "Test");

    std::unique_ptr<World> world;
    std::shared_ptr<Scene> scene;
};

} // namespace gf::test

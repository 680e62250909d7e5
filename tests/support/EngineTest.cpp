/*
 * Gives each engine test a reset clock, a fixed random seed and a new world, and fails tests that
 * log more errors than they announced. The listener clears both counts when a test starts and
 * compares them when it ends; ExpectErrors raises the allowance in between.
 */
#include "support/EngineTest.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/time/Time.h"

namespace gf::test {
namespace {

int expected = 0;

class ErrorCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Log::ResetErrors();
        expected = 0;
    }
    // gtest calls this after the fixture is destroyed, so errors logged while the world is torn
    // down count too.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (Log::ErrorCount() > expected)
            ADD_FAILURE() << "the engine logged " << Log::ErrorCount() - expected
                          << " unexpected error(s); the last: " << Log::LastError();
    }
};

} // namespace

void InstallErrorCheck() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorCheck);
}
void ExpectErrors(int n) {
    expected += n;
}

EngineTest::EngineTest() {
    Time::Reset();
    Random::Global().Seed(1);
    world = std::make_unique<World>();
}

EngineTest::~EngineTest() {
    world.reset();
}

void EngineTest::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) world->RunFrame(seconds, seconds);
}

void EngineTest::RunFor(double seconds, double frame) {
    // The small margin keeps rounding in the summed frame times from adding an extra frame.
    double end = Time::TimeSinceStart() + seconds - 1e-9;
    while (Time::TimeSinceStart() < end) world->RunFrame(frame, frame);
}

Scene& EngineTest::OpenScene(const std::string& name) {
    world->SetSceneResolver([name](const std::string& n, std::string& out, int& index) {
        out = n;
        index = 0;
        return true;
    });
    world->LoadSceneNow(name);
    return *world->ActiveScene();
}

} // namespace gf::test

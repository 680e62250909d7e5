// Time-scale transitions over unscaled time, with the physics step kept in proportion.
#include "race/util/GameTime.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace gf::test {
namespace {

struct TimeScale : EngineTest {
    TimeScale() {
        Scene& scene = OpenScene();
        time = &scene.CreateRoot("Time").Add<GameTime>();
    }
    ~TimeScale() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
    }
    /// Frames of 0.01 s of unscaled time.
    void Unscaled(float seconds) {
        for (int i = 0; i < int(std::lround(seconds / 0.01f)); ++i) world->RunFrame(0.01, 0.01);
    }
    GameTime* time = nullptr;
};

TEST_F(TimeScale, APauseEasesDownAndStopsThePhysicsThenComesBack) {
    GameTime::PauseGame(0, 0);
    Unscaled(0.14f);
    EXPECT_GT(Time::TimeScale(), 0.3f);
    EXPECT_LT(Time::TimeScale(), 0.7f);
    EXPECT_NEAR(Time::FixedDeltaTime(), 0.02f * Time::TimeScale(), 1e-6);
    Unscaled(0.14f); // 0.28 s: just short of 95 % of the default 0.3 s
    EXPECT_GT(Time::TimeScale(), 0);
    Unscaled(0.01f);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(Time::FixedDeltaTime(), 0);

    GameTime::UnpauseGame(0);
    Unscaled(0.3f);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScale, TheRaceScaleKeepsTheSceneStepAndAResetReturnsQuickly) {
    GameTime::UpdateGameTimeScale(1.2f);
    Unscaled(0.3f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.2f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    // Slow motion at the race scale: the step shrinks by the share of the race scale.
    GameTime::PauseGame(0.6f, 0.1f);
    Unscaled(0.1f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
    GameTime::UnpauseGame(0.1f);
    Unscaled(0.1f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.2f);

    GameTime::ResetGameTimeScale();
    Unscaled(0.01f);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScale, AResetAtTheSceneScaleStartsNothing) {
    GameTime::ResetGameTimeScale();
    EXPECT_EQ(time->currentTransitionTime, 0);
    Unscaled(0.1f);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TimeScale, WithoutAnInstanceNothingChanges) {
    Behaviour::Destroy(time->node());
    Frames(1);
    ASSERT_FALSE(GameTime::Instance);
    GameTime::PauseGame(0, 0);
    GameTime::UpdateGameTimeScale(2);
    Unscaled(0.5f);
    EXPECT_EQ(Time::TimeScale(), 1);
}

// A race opened from a screen that had stopped the game (a tour's pause) must not start standing still.
struct GameTimeStart : EngineTest {
    ~GameTimeStart() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
    }
};

TEST_F(GameTimeStart, ASceneOpenedWhileTimeStandsStillRunsAtTheNormalScale) {
    Time::SetTimeScale(0);
    Time::SetFixedDeltaTime(0);
    auto& time = OpenScene().CreateRoot("Time").Add<GameTime>();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(time.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    GameTime::UnpauseGame(0);
    for (int i = 0; i < 40; ++i) world->RunFrame(0.01, 0.01);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "resuming returns to a running scale, not to 0";
}

} // namespace
} // namespace gf::test

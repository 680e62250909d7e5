/*
 * Drives one car over a whole track and compares the outcomes of separate races. Each race
 * rebuilds its scene, then alternates one autopilot decision with one simulation step until the
 * finish or a time limit, and returns its tallies as a Run. The races of a test share the
 * fixture's input, while the autopilot is either new or carried over by the caller.
 */
#include "drive/lib/Autopilot.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "race/car/CarFixture.h"
#include "race/track/TrackFile.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"

#include <cstdio>

namespace gf::test {
namespace {

// Eleanor alone on the shipped Highway 9, from the grid to the finish line, driven by the autopilot
// through the keys.
struct AutopilotOnHighway9 : CarTest {
    struct Run {
        float seconds = 0;
        int flips = 0, jumpsWithFlips = 0, multiFlipJumps = 0;
        bool finished = false;
    };

    AutopilotOnHighway9() {
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        AudioClips::SetFolder((std::filesystem::path(SpriteAtlas::DefaultFolder()).parent_path() / "audio").string());
        world->AddSubsystem(input);
    }
    // Members of this struct are destroyed before the base's, so the world must go first, while
    // the input registered with it still exists. An empty world then stands in for the base's
    // teardown.
    ~AutopilotOnHighway9() override {
        world.reset();
        world = std::make_unique<World>();
        SpriteAtlas::Clear();
    }

    Run Race(drive::Autopilot::Mode mode) {
        drive::Autopilot pilot;
        return Race(pilot, mode);
    }

    Run Race(drive::Autopilot& pilot, drive::Autopilot::Mode mode) {
        Restart();
        world->AddSubsystem(input);
        TrackFiles::Reset();
        Node& track = Content::Get().Instantiate("track/DesertTown_Highway9", stage->CreateRoot("Tracks"));
        stage->CreateRoot("Controls").Add<GameInterfaceController>();
        stage->CreateRoot("Race").Add<RaceGame>().raceStarted = true;
        auto& car = Car(RaceCar::Types::Main, 0);
        RaceGame::mainRaceCar = &car.node();
        car.StatisticsStart();
        car.ControllerActive(true);
        pilot.SetMode(mode);
        float finish = track.Find("SpotEnd")->Position().x;
        Run run;
        // Simulated time, not the machine's: at 0.02 a step, 2000 steps count as 40 seconds. The
        // limit ends a race whose car gets stuck.
        while (Body(car).Position().x < finish && run.seconds < 150) {
            pilot.Frame();
            Steps(1);
            run.seconds += 0.02f;
        }
        // The loop also ends on the time limit, so the position is tested again.
        run.finished = Body(car).Position().x >= finish;
        run.flips = car.ProgressStatistics().flips;
        run.jumpsWithFlips = pilot.flipLandings;
        run.multiFlipJumps = pilot.multiFlipLandings;
        // Switching off lets go of the keys, which the next race's input would otherwise inherit.
        pilot.SetMode(drive::Autopilot::Mode::Off);
        return run;
    }

    InputSystem input;
};

TEST_F(AutopilotOnHighway9, ItLandsFiveFlipsOrMoreWithADoubleAndBeatsItselfWithoutFlipsByEightPercent) {
    Run flipping = Race(drive::Autopilot::Mode::On);
    Run steady = Race(drive::Autopilot::Mode::NoFlips);
    ASSERT_TRUE(flipping.finished && steady.finished);
    EXPECT_GE(flipping.flips, 5);
    EXPECT_GE(flipping.multiFlipJumps, 1) << "a double among them";
    EXPECT_EQ(steady.flips, 0);
    // With a steady run of 50 seconds, the flipping one may take at most 46.
    EXPECT_LE(flipping.seconds, steady.seconds * 0.92f);
    if (HasFailure())
        std::printf("flipping: %.2f s, %d flips in %d jumps (%d of two or more); steady: %.2f s\n", flipping.seconds,
                    flipping.flips, flipping.jumpsWithFlips, flipping.multiFlipJumps, steady.seconds);
}

// A journey plays race after race with one autopilot: each race is played, and its jumps counted, as from a
// fresh start.
TEST_F(AutopilotOnHighway9, ANewRacesCarIsPlayedAsFromAFreshStart) {
    drive::Autopilot seasoned;
    Race(seasoned, drive::Autopilot::Mode::On);
    Run again = Race(seasoned, drive::Autopilot::Mode::On);
    Run fresh = Race(drive::Autopilot::Mode::On);
    ASSERT_TRUE(again.finished && fresh.finished);
    // One step more or less shifts the time by 0.02, far beyond this comparison's tolerance, so
    // both races must take equally many steps.
    EXPECT_FLOAT_EQ(again.seconds, fresh.seconds);
    EXPECT_EQ(again.flips, fresh.flips);
    EXPECT_EQ(again.jumpsWithFlips, fresh.jumpsWithFlips) << "each race counts its own jumps";
}

} // namespace
} // namespace gf::test

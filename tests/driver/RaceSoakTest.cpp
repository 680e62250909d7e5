#include "core/util/ItemsPool.h"
#include "drive/lib/Autopilot.h"
#include "race/car/RaceCar.h"
#include "race/track/RaceTrackBuilder.h"
#include "race/track/TrackFile.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"

#include "engine/app/Application.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace gf {
namespace {

constexpr double kFrame = 1.0 / 60;

// Whole six-car races on the shipped Desert Town, from the grid to the last car over the line, headless on
// the engine's virtual clock and through the real physics: the autopilot plays the player's car through the
// keys, the bots drive as bots do, and the seed picks their choices.
class RaceSoak : public ::testing::Test {
protected:
    void TearDown() override { Close(); }

    void Open(uint64_t seed) {
        Close();
        scene.Open(seed, "soak-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                             std::to_string(seed));
    }
    void Close() {
        if (!app) return;
        pilot.SetMode(drive::Autopilot::Mode::Off);
        scene.Close();
    }
    /// Frames until the race has started; false past the intro's longest length.
    bool ToTheStart() {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (RaceGame::race && RaceGame::race->raceStarted) {
                pilot = drive::Autopilot();
                pilot.SetMode(drive::Autopilot::Mode::On);
                return true;
            }
            app->Step(kFrame);
        }
        return false;
    }
    void Frame() {
        pilot.Frame();
        app->Step(kFrame);
    }
    std::vector<RaceCar*> Cars() {
        std::vector<RaceCar*> cars;
        for (auto& node : RaceGame::race->raceCars) cars.push_back(node->Get<RaceCar>());
        return cars;
    }

    test::StandaloneScene scene;
    std::unique_ptr<Application>& app = scene.app;
    drive::Autopilot pilot;
};

/// The lowest main road under x: a car below it by more than a wheel has gone through the road.
float LowestRoad(const TrackFile& file, float x) {
    float lowest = 1e9f;
    for (auto& road : file.roads) {
        if (road.terrain != 0 || road.points.empty()) continue;
        if (x < road.points.front().x || x > road.points.back().x) continue;
        for (size_t i = 1; i < road.points.size(); ++i) {
            Vec2 a = road.points[i - 1], b = road.points[i];
            if (x > b.x) continue;
            lowest = std::min(lowest, Lerp(a.y, b.y, (x - a.x) / (b.x - a.x)));
            break;
        }
    }
    return lowest;
}

// One case a seed, so that the twenty races run side by side. The game's seed reaches only looks and
// sounds, and the bots drive alike every time; so the seed also picks how the player plays: with or without
// flips, from the start or up to three seconds late, and now and then a second with hands off.
class RaceSoakSeeds : public RaceSoak, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RaceSoakSeeds, EveryCarFinishesNoneStallsOrFallsThroughAndTheWinnerTakes40To90s) {
    Open(GetParam());
    ASSERT_TRUE(ToTheStart());
    const TrackFile& file = *RaceGame::race->startSpot->Parent()->Get<RaceTrackBuilder>()->Built();
    auto cars = Cars();
    ASSERT_EQ(cars.size(), 6u);
    std::vector<double> stalled(cars.size(), 0), finishedAt(cars.size(), -1);
    double start = Time::TimeSinceStart();
    bool failed = false;
    Random player(GetParam());
    auto mode = GetParam() % 2 ? drive::Autopilot::Mode::On : drive::Autopilot::Mode::NoFlips;
    int late = player.Range(0, 180), handsOff = 0;
    pilot.SetMode(drive::Autopilot::Mode::Off);
    for (int frame = 0; frame < 150 * 60 && !failed; ++frame) {
        if (frame == late) pilot.SetMode(mode);
        if (frame > late && handsOff == 0 && player.Value() < 0.002f) {
            handsOff = 60;
            pilot.SetMode(drive::Autopilot::Mode::Off);
        } else if (handsOff > 0 && --handsOff == 0) {
            pilot.SetMode(mode);
        }
        Frame();
        bool all = true;
        for (size_t i = 0; i < cars.size(); ++i) {
            if (finishedAt[i] >= 0) continue;
            RaceCar& car = *cars[i];
            Vec2 at = car.CarBody()->Position(), velocity = car.CarBody()->Velocity();
            // A wreck that slides over the line has not finished: it comes back behind and crosses again.
            if (car.StatisticsIsFinished()) {
                finishedAt[i] = Time::TimeSinceStart() - start;
                continue;
            }
            all = false;
            stalled[i] = glm::length(velocity) < 1 ? stalled[i] + kFrame : 0;
            if (stalled[i] >= 5) {
                ADD_FAILURE() << "car " << i << " stuck at " << at.x << ", " << at.y << ", "
                              << car.CarBody()->Rotation() << " degrees";
                failed = true;
            }
            if (at.y < LowestRoad(file, at.x) - 3) {
                ADD_FAILURE() << "car " << i << " under the road at x " << at.x;
                failed = true;
            }
        }
        if (all) break;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_GE(finishedAt[i], 0) << "car " << i << " never finished";
        if (finishedAt[i] >= 0) EXPECT_EQ(cars[i]->ProgressStatistics().status, RaceCarStatisticsStatus::Finished) << i;
    }
    double winner = 1e9;
    for (double t : finishedAt)
        if (t >= 0) winner = std::min(winner, t);
    EXPECT_GE(winner, 40);
    EXPECT_LE(winner, 90);
    // Six armed cars: somebody is shot down in every race.
    int kills = 0, damage = 0;
    for (RaceCar* car : cars) {
        kills += car->ProgressStatistics().kills;
        damage += car->ProgressStatistics().damage;
    }
    EXPECT_GT(kills, 0) << "a race without a kill";
    // Every shot, blast and hit effect has played out and is back in its pool.
    for (int frame = 0; frame < 5 * 60; ++frame) Frame();
    for (size_t i = 0; i < cars.size(); ++i)
        for (auto* pool : cars[i]->node().GetAllInChildren<ItemsPool>(true))
            EXPECT_EQ(pool->Available(), pool->poolSize) << "car " << i << " " << pool->node().name;
    std::printf("seed %d:", int(GetParam()));
    for (double t : finishedAt) std::printf(" %.1f", t);
    std::printf(" s, %d damage, %d kills\n", damage, kills);
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, RaceSoakSeeds, ::testing::Range<uint64_t>(1, 21));

TEST_F(RaceSoak, TheSameSeedGivesTheSameRaceStepForStep) {
    // Every car's place and angle after every frame of the first 20 s of racing, in two runs.
    auto record = [&] {
        Open(7);
        std::vector<Vec3> track;
        EXPECT_TRUE(ToTheStart());
        if (!RaceGame::race) return track;
        auto cars = Cars();
        for (int frame = 0; frame < 20 * 60; ++frame) {
            Frame();
            for (RaceCar* car : cars) {
                Vec2 at = car->CarBody()->Position();
                track.push_back({at.x, at.y, car->CarBody()->Rotation()});
            }
        }
        return track;
    };
    std::vector<Vec3> first = record(), second = record();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x) << "frame " << i / 6 << ", car " << i % 6;
        ASSERT_EQ(first[i].y, second[i].y) << "frame " << i / 6 << ", car " << i % 6;
        ASSERT_EQ(first[i].z, second[i].z) << "frame " << i / 6 << ", car " << i % 6;
    }
    EXPECT_GT(first[first.size() - 6].x, first[0].x + 300) << "and the player's car got well down the road";
}

} // namespace
} // namespace gf

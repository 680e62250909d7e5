/*
 * Pins the arithmetic for player and car progress, chips, battle pass levels, card counts and part
 * costs to worked values. Many cases sit on both sides of a threshold, where an error of one would
 * show. Two loops tie pairs of functions together: the end that one reports must be the point
 * where the other moves on. The last test passes small local structs and compares addresses to see
 * which curve was picked.
 */
#include "core/data/formulas/ServerLogicCarEnhancements.h"
#include "core/data/formulas/ServerLogicCarLevelCards.h"
#include "core/data/formulas/ServerLogicCarProgress.h"
#include "core/data/formulas/ServerLogicChips.h"
#include "core/data/formulas/ServerLogicItemCost.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/data/formulas/ServerLogicRaceBattlePass.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Progress = ServerLogicPlayerProgress;

TEST(ServerLogic, PlayerLevelStartsWhereTheLevelBeforeEnds) {
    // Level 0 is for negative experience; zero already counts as level 1. Level 1 is 25 points
    // wide and level 2 is 50, so 24 is still level 1, 25 opens level 2 and 75 opens level 3.
    struct Case {
        int experience, level;
    } cases[] = {{-25, 0}, {0, 1}, {24, 1}, {25, 2}, {74, 2}, {75, 3}};
    for (auto c : cases) EXPECT_EQ(Progress::PlayerLevel(c.experience), c.level) << c.experience;

    EXPECT_EQ(Progress::PlayerLevelMaxExp(1), 25);
    EXPECT_EQ(Progress::PlayerLevelMaxExp(2), 75);
    // Past level 20 every level costs the same 500; the bar's end and the level agree on both sides of it.
    for (int level = 1; level <= 40; ++level) {
        // The end is exclusive. For level 1 it is 25, so 24 gives level 1 and 25 gives level 2.
        int end = Progress::PlayerLevelMaxExp(level);
        EXPECT_EQ(Progress::PlayerLevel(end - 1), level) << level;
        EXPECT_EQ(Progress::PlayerLevel(end), level + 1) << level;
    }
    EXPECT_EQ(Progress::PlayerLevelMaxExp(21) - Progress::PlayerLevelMaxExp(20), 500);
}

TEST(ServerLogic, PlayerRankCountsTheRanksReached) {
    // A threshold belongs to the rank it opens: 49 is rank 1 and 50 is rank 2. Rank 13 is the
    // last, so 1200 and 99999 both land there.
    struct Case {
        int trophies, rank;
    } cases[] = {{-1, 0}, {0, 1}, {49, 1}, {50, 2}, {174, 3}, {175, 4}, {1199, 12}, {1200, 13}, {99999, 13}};
    for (auto c : cases) EXPECT_EQ(Progress::PlayerRank(c.trophies), c.rank) << c.trophies;

    EXPECT_EQ(Progress::PlayerRankMaxTrophies(1), 50);
    EXPECT_EQ(Progress::PlayerRankMaxTrophies(12), 1200);
    // The top rank has no next threshold and reports 0, so code that divides by this value has to
    // check it first.
    EXPECT_EQ(Progress::PlayerRankMaxTrophies(13), 0);
    // Ranks above the last are cut down to 13; those in range pass through.
    EXPECT_EQ(Progress::ResolvePlayerRank(15), 13);
    EXPECT_EQ(Progress::ResolvePlayerRank(4), 4);
}

TEST(ServerLogic, CarRankAndItsBar) {
    struct Case {
        int trophies, rank;
    } cases[] = {{0, 1}, {49, 1}, {50, 2}, {149, 2}, {150, 3}};
    for (auto c : cases) EXPECT_EQ(ServerLogicCarProgress::CarRank(c.trophies), c.rank) << c.trophies;
    EXPECT_EQ(ServerLogicCarProgress::CarRankMaxTrophies(1), 50);
    EXPECT_EQ(ServerLogicCarProgress::CarRankMaxTrophies(2), 150);
    EXPECT_EQ(ServerLogicCarProgress::CarRankMaxTrophies(0), 0);
}

TEST(ServerLogic, GivingUpATrophyRaceCostsMoreForStrongPlayers) {
    // Position alone does not decide the result: sixth place gives 0 at no trophies but takes 5
    // away at 1000.
    EXPECT_EQ(ServerLogicChips::RaceRaceByPosition(6, 0), 0);
    EXPECT_EQ(ServerLogicChips::RaceRaceByPosition(6, 1000), -5);
    EXPECT_EQ(ServerLogicChips::RaceRaceByPosition(1, 149), 9);
    EXPECT_EQ(ServerLogicChips::RaceChipByPosition(1), 10);
    EXPECT_EQ(ServerLogicChips::RaceChipByPosition(7), 0);
}

TEST(ServerLogic, GearPassLevelsAndTheirStarts) {
    // With {100, 10} the first level takes 100 chips and the following ones 20, 30 and 40, so
    // levels start at 100, 120, 150 and 190.
    UserDataSeasonBattlePassLevelSettings curve{100, 10};
    struct Case {
        int chips, level;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {119, 1}, {120, 2}, {149, 2}, {150, 3}, {190, 4}};
    for (auto c : cases) EXPECT_EQ(ServerLogicRaceBattlePass::CalculateLevel(curve, c.chips), c.level) << c.chips;

    EXPECT_EQ(ServerLogicRaceBattlePass::CalculateNextLevelChips(curve, -1), 0);
    // The next level's start is exactly where CalculateLevel moves on.
    for (int level = 0; level <= 30; ++level) {
        // For level 0 this is 100: 100 chips give level 1 and 99 give level 0.
        int next = ServerLogicRaceBattlePass::CalculateNextLevelChips(curve, level);
        EXPECT_EQ(ServerLogicRaceBattlePass::CalculateLevel(curve, next), level + 1) << level;
        EXPECT_EQ(ServerLogicRaceBattlePass::CalculateLevel(curve, next - 1), level) << level;
    }

    // A curve that does not grow must not hang.
    EXPECT_EQ(ServerLogicRaceBattlePass::CalculateLevel({100, 0}, 5000), 1);
    // This variant takes no curve. Its values here fit a flat 100 chips per level: 250 is level 2,
    // and level 3 starts at 300.
    EXPECT_EQ(ServerLogicGearPassLevel::Level(250), 2);
    EXPECT_EQ(ServerLogicGearPassLevel::NextLevel(2), 300);
}

TEST(ServerLogic, CardCountsAndPartCosts) {
    int expected[] = {1, 2, 5, 10, 20, 50, 100};
    for (int level = 0; level < 7; ++level) EXPECT_EQ(ServerLogicCarLevelCards::GetTotalCards(level), expected[level]);
    EXPECT_EQ(ServerLogicCarLevelCards::GetPrice(4), 60);
    EXPECT_EQ(ServerLogicItemCost::GetCost(3, {1, 2, 0, 0, 1}), 25 * 8 + 40);
}

// Shaped like a car model's authored records: each kind names a different curve.
struct Curve {
    int initial = 0;
};
// GetLevelSettings accepts these local types, so it depends on the member names and nesting, not
// on a particular class. Renaming a member here breaks the build of this test.
struct CarModel {
    struct {
        Curve shield{1};
    } shield;
    struct {
        Curve speed{2};
    } motor;
    struct {
        Curve speed{3};
    } turbo;
    struct {
        Curve speed{4};
    } rotate;
};
struct Gun {
    Curve damage{5};
};

TEST(ServerLogic, EachCardKindUpgradesItsOwnCurve) {
    CarModel car;
    Gun gun;
    // Pointers are compared, not values. The result points into the car or gun passed in, so it
    // must not outlive them.
    EXPECT_EQ(ServerLogicCarEnhancements::GetLevelSettings(CardTypes::Shield, car, gun), &car.shield.shield);
    EXPECT_EQ(ServerLogicCarEnhancements::GetLevelSettings(CardTypes::Damage, car, gun), &gun.damage);
    EXPECT_EQ(ServerLogicCarEnhancements::GetLevelSettings(CardTypes::Motor, car, gun), &car.motor.speed);
    EXPECT_EQ(ServerLogicCarEnhancements::GetLevelSettings(CardTypes::Turbo, car, gun), &car.turbo.speed);
    EXPECT_EQ(ServerLogicCarEnhancements::GetLevelSettings(CardTypes::Rotate, car, gun), &car.rotate.speed);
    // A value matching none of the five kinds above gives null, which callers must be ready for.
    EXPECT_EQ(ServerLogicCarEnhancements::GetLevelSettings(CardTypes(7), car, gun), nullptr);
}

} // namespace
} // namespace gf

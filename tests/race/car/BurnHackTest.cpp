// Burning and hacking, frame by frame; tick damage worked out by hand.
#include "../elements/ElementFixture.h"
#include "race/car/RaceCarBurn.h"
#include "race/car/RaceCarHack.h"
#include "race/car/look/RaceCarAnimation.h"
#include "race/control/RaceCarController.h"

namespace gf::test {
namespace {

// Burns and hacks a car through its own calls and checks the shield, the driver and the attacker's
// statistics after a set stretch of time. Target supplies a car with a shield of round size, so
// that each tick takes a whole number of points, and runs one step before the test acts on it. For
// then advances the clock in frames short enough that no tick is skipped, which lets a test stop
// just before or just after a tick or an expiry.
struct Burning : ElementTest {
    RaceCar& Target(int points, RaceCar::Types type = RaceCar::Types::LocalBot) {
        auto& car = Car(type, 0, true, 1);
        car.StatisticsStart();
        car.ProgressStatusShield().max = points;
        Steps(1);
        return car;
    }
    /// Frames of 1/60 s, shorter than the 2/11 s between ticks.
    void For(float seconds) { Frames(int(std::lround(seconds * 60))); }
};

TEST_F(Burning, OneTouchBurnsTwoSecondsInTenTicksOfAFortieth) {
    FlatRoad();
    auto& car = Target(400);
    auto& burn = *car.burnScript;
    EXPECT_NEAR(burn.burnFrequency, 2.0f / 11, 1e-6);
    car.BurnActivate(nullptr);
    EXPECT_TRUE(car.BurnIsBurning());
    For(0.15f);
    // 9 frames make 0.15 s, short of the first tick at 0.182 s; the 3 frames that follow reach 0.2
    // s, just past it.
    EXPECT_NEAR(Points(car), 400, 1e-3) << "the first tick comes 0.18 s in";
    For(0.05f);
    EXPECT_NEAR(Points(car), 390, 1e-3) << "FloorToInt(400 x 0.025) = 10";
    For(1.95f);
    EXPECT_FALSE(car.BurnIsBurning());
    EXPECT_NEAR(Points(car), 300, 1e-3) << "10 ticks of 10";
    EXPECT_FLOAT_EQ(burn.timeCountdown, 0);
    EXPECT_FALSE(burn.agressorRaceCar);
}

TEST_F(Burning, ACarHeldInTheFlameKeepsTickingOnTheSameBeat) {
    FlatRoad();
    auto& attacker = Car(RaceCar::Types::Main, -60, false, 0);
    auto& car = Target(400);
    // Touched every frame for 1 s: ticks at k x 2/11 s go on, and the fire lasts until 2 s after the last
    // touch, so the ticks up to 3 s fall: 16 of them.
    for (int frame = 0; frame < 60; ++frame) {
        // Touching before each frame puts the last touch at 59/60 s, so the fire ends near 2.98 s.
        // Tick 16 falls at 2.91 s, tick 17 would fall at 3.09 s.
        car.BurnActivate(&attacker);
        Frames(1);
    }
    EXPECT_NEAR(Points(car), 400 - 5 * 10, 1e-3) << "5 ticks in the first second, held or not";
    For(1.95f);
    EXPECT_TRUE(car.BurnIsBurning());
    For(0.1f);
    EXPECT_FALSE(car.BurnIsBurning());
    EXPECT_NEAR(Points(car), 400 - 16 * 10, 1e-3);
    EXPECT_EQ(attacker.ProgressStatistics().damage, 160) << "the ticks are the attacker's";
}

TEST_F(Burning, ASmallShieldBurnsForNothingAndAResistantCarBurnsOn) {
    FlatRoad();
    auto& small = Target(30);
    small.BurnActivate(nullptr);
    For(1);
    EXPECT_TRUE(small.BurnIsBurning());
    EXPECT_FLOAT_EQ(small.ProgressStatusShield().current, 1) << "FloorToInt(0.75) = 0";

    auto& car = Car(RaceCar::Types::LocalBot, 40, true, 2);
    car.ProgressStatusShield().max = 400;
    Steps(1);
    car.BurnActivate(nullptr);
    // The defence goes up after the first touch and before the second, so the second one meets a
    // car that is both resistant and burning.
    car.ShieldSetDefense(1, 5);
    car.BurnActivate(nullptr);
    For(1);
    EXPECT_TRUE(car.BurnIsBurning()) << "already burning: refreshed, not refused";
    EXPECT_FLOAT_EQ(car.ProgressStatusShield().current, 1);
}

TEST_F(Burning, ABurnThatKillsCreditsItsAttackerAndEndsWithTheCar) {
    FlatRoad();
    auto& attacker = Car(RaceCar::Types::Main, -60, false, 0);
    auto& car = Target(400);
    // The shield's current value is a fraction of max: 15 of 400 points. The tick at 0.18 s leaves
    // 5, the one at 0.36 s finishes the car within the half second.
    car.ProgressStatusShield().current = 15.0f / 400;
    car.BurnActivate(&attacker);
    For(0.5f);
    EXPECT_TRUE(car.DestroyIsDestroyed()) << "two ticks of 10";
    EXPECT_FALSE(car.BurnIsBurning());
    EXPECT_EQ(attacker.ProgressStatistics().kills, 1);
}

TEST_F(Burning, AHackedBotLetsGoOfItsControlsForTheTimeAndTakesThemBack) {
    FlatRoad();
    auto& bot = Target(100);
    bot.ControllerActive(true);
    bot.HackActive(3);
    EXPECT_TRUE(bot.HackIsHacked());
    EXPECT_FALSE(bot.controllerScript->active);
    EXPECT_TRUE(bot.animationScript->body->GetBool("Hack"));
    For(2);
    // One second of the first hack is left here. Still hacked 1.9 s later rules out the old end,
    // and free at 2.1 s rules out the two times being added up.
    bot.HackActive(2);
    For(1.9f);
    EXPECT_TRUE(bot.HackIsHacked()) << "a new hack runs for its own time";
    For(0.2f);
    EXPECT_FALSE(bot.HackIsHacked());
    EXPECT_TRUE(bot.controllerScript->active);
    EXPECT_FALSE(bot.animationScript->body->GetBool("Hack"));

    // Finished while hacked (a finish time from afar stops nothing): it is not given its driver back.
    bot.HackActive(3);
    bot.StatisticsFinishRace(40);
    For(3.1f);
    EXPECT_FALSE(bot.HackIsHacked());
    EXPECT_FALSE(bot.controllerScript->active);

    // Over the line, the finish itself ends the hack.
    auto& other = Car(RaceCar::Types::LocalBot, 40, true, 2);
    other.StatisticsStart();
    Steps(1);
    other.HackActive(3);
    // No frame runs between this call and the checks, so the hack has to end inside the call and
    // not by its countdown.
    other.StatisticsFinishOnTrigger();
    EXPECT_FALSE(other.HackIsHacked());
    EXPECT_FALSE(other.controllerScript->active);
}

TEST_F(Burning, ThePlayersCarIsHackedWithoutItsDriverBeingSwitched) {
    FlatRoad();
    auto& car = Target(100, RaceCar::Types::Main);
    // The driver is switched on first, so that finding it active during the hack means something.
    car.ControllerActive(true);
    car.HackActive(1);
    EXPECT_TRUE(car.HackIsHacked());
    EXPECT_TRUE(car.controllerScript->active);
    For(1.1f);
    EXPECT_FALSE(car.HackIsHacked());
}

} // namespace
} // namespace gf::test

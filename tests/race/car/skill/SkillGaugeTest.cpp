// The skill gauge: what charges it, when it is ready, and what firing does; the player's button and the bots.
#include "SkillFixture.h"

#include "race/control/RaceCarBotController.h"
#include "session/hud/controls/GameInterfaceController.h"

namespace gf::test {
namespace {

// The tests charge a car's gauge by time, flips, damage or a direct SkillAddValue, then read
// `current` (0 to 1) and `actived` back through Status. SkillStartSkill has to come before any
// charging, and SkillAtive spends a full gauge. The first tests call the car directly; the last
// two go through the HUD button and the bot's controller, so there the skill fires during a
// physics step.
struct SkillGauge : SkillTest {};

TEST_F(SkillGauge, TimeChargesItOnlyOnceStartedAndAReadyGaugeTakesNoMore) {
    FlatRoad();
    auto& car = SkillCar("dash");
    Seconds(5);
    EXPECT_EQ(Status(car).current, 0) << "before the weapons trigger nothing charges";
    car.SkillFlipBonus(3);
    EXPECT_EQ(Status(car).current, 0);

    car.SkillStartSkill();
    // Stops 0.1 s short of the 30 s; the next 0.2 s carries it over.
    Seconds(29.9f);
    EXPECT_FALSE(Status(car).actived);
    EXPECT_NEAR(Status(car).current, 29.9f / 30, 1e-3f);
    Seconds(0.2f);
    EXPECT_TRUE(Status(car).actived) << "30 s of timeToComplete 30";
    EXPECT_EQ(Status(car).current, 1);
    car.SkillFlipBonus(2);
    car.SkillAddValue(0.5f);
    EXPECT_EQ(Status(car).current, 1);

    // Disabling comes before firing here, so the full gauge is emptied and time does not start
    // filling it again.
    car.SkillDisableSkill();
    car.SkillAtive();
    EXPECT_FALSE(Status(car).actived);
    EXPECT_EQ(Status(car).current, 0);
    Seconds(2);
    EXPECT_EQ(Status(car).current, 0) << "switched off again";
}

TEST_F(SkillGauge, TwentySecondsOfThirtyAndADoubleFlipAreNotYetReady) {
    // 20/30 + 2 x 0.1 = 0.8667: the flips add to the charge, they do not fill it.
    FlatRoad();
    auto& car = SkillCar("dash");
    Steps(1);
    // Overrides Eleanor's 0.08 so that two flips add exactly 0.2.
    Gauge(car).percentageFlip = 0.1f;
    car.SkillStartSkill();
    Seconds(20);
    car.SkillFlipBonus(2);
    EXPECT_NEAR(Status(car).current, 20.0f / 30 + 0.2f, 1e-3f);
    EXPECT_FALSE(Status(car).actived);
    // The missing 0.1333 of 30 s is 4 s: 3.9 s falls just short and 4.1 s is past it.
    Seconds(3.9f);
    EXPECT_FALSE(Status(car).actived);
    Seconds(0.2f);
    EXPECT_TRUE(Status(car).actived) << "the last 0.1333 takes four more seconds";
}

TEST_F(SkillGauge, FlipsAndDamageChargeByTheirSharesScaledBackForHigherLevels) {
    // Eleanor: 0.08 a flip and 0.002 a damage point at level 1; her spin is 380 + 6 a level, so at level 3 a
    // flip charges 0.08 x 380 / 392, and a point 0.002 x D(1) / D(3) of her gun's damage curve.
    FlatRoad();
    float x = 0;
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        // Both cars share one road without a restart, so x moves on: level 1 stands at 20, level 3
        // at 40.
        auto& car = SkillCar("dash", RaceCar::Types::LocalBot, x += 20, level);
        Steps(1);
        const auto& curve = car.WeaponSettings().damage;
        float d1 = float(curve.initial), d3 = float(RoundToInt(2.0f * float(curve.increaseLevel) + d1));
        float perFlip = level == 1 ? 0.08f : 0.08f * 380 / 392;
        float perPoint = level == 1 ? 0.002f : 0.002f * d1 / d3;
        Gauge(car).timeToComplete = 0;
        car.SkillStartSkill();
        car.SkillFlipBonus(2);
        EXPECT_NEAR(Status(car).current, 2 * perFlip, 1e-6f);
        car.SkillDamageBonus(50);
        // At level 1 this is 2 x 0.08 + 50 x 0.002 = 0.26.
        EXPECT_NEAR(Status(car).current, 2 * perFlip + 50 * perPoint, 1e-6f);
    }
}

TEST_F(SkillGauge, ALandingWithFlipsChargesIt) {
    Road(RampProfile());
    auto& car = SkillCar("dash");
    car.StatisticsStart();
    Steps(1);
    // With 0 here time adds nothing, so the seconds spent in the jump leave only the flips in the
    // gauge.
    Gauge(car).timeToComplete = 0;
    car.SkillStartSkill();
    JumpAndTurn(car, ControllerRotateAction::Left, 250);
    int flips = car.ProgressStatistics().flips;
    // Without a flip the expected charge would be 0, which an untouched gauge would match too.
    ASSERT_GE(flips, 1);
    EXPECT_NEAR(Status(car).current, 0.08f * float(flips), 1e-6f);
}

TEST_F(SkillGauge, ACarWithoutASkillChargesAndFiresAndNothingHappens) {
    FlatRoad();
    auto& car = SkillCar("");
    Steps(1);
    // The controller is there even without a skill; only the skill it would drive is null.
    EXPECT_FALSE(car.skillScript->skillScript);
    Fire(car);
    EXPECT_FALSE(Status(car).actived);
    EXPECT_FALSE(car.SkillBotCheck());
    Steps(5);
    EXPECT_FALSE(car.MotorIsDash());
}

TEST_F(SkillGauge, TheSkillButtonFiresOnlyAReadySkill) {
    FlatRoad();
    auto& controls = stage->CreateRoot("Controls").Add<GameInterfaceController>();
    auto& car = SkillCar("dash");
    car.ControllerActive(true);
    car.SkillStartSkill();
    Seconds(1);
    // Pressed once and held until NoneSkillBtn: the same press fires later, in the first step
    // after the gauge fills.
    controls.SkillBtn();
    Steps(1);
    EXPECT_FALSE(car.MotorIsDash()) << "not charged";
    EXPECT_GT(Status(car).current, 0);
    car.SkillAddValue(1);
    Steps(1);
    EXPECT_TRUE(car.MotorIsDash());
    EXPECT_FALSE(Status(car).actived);
    EXPECT_LT(Status(car).current, 0.01f) << "emptied, and charging again";
    controls.NoneSkillBtn();
}

// A bot fires only when its skill is charged and the skill's own test agrees.
TEST_F(SkillGauge, ABotFiresItsChargedSkillWhenARivalIsInReach) {
    FlatRoad();
    // Must precede the cars, since SkillCar enters them in raceCars only when a race exists.
    Race();
    auto& bot = SkillCar("dash", RaceCar::Types::LocalBot, 0);
    auto& rival = SkillCar("", RaceCar::Types::LocalBot, 40);
    bot.SkillStartSkill();
    bot.ControllerActive(true);
    Seconds(0.5f);
    bot.SkillAddValue(1);
    Steps(3);
    EXPECT_TRUE(Status(bot).actived) << "the rival is 40 ahead: out of the dash's reach";
    // Ten ahead lies inside the dash's window of -4 to 16.
    Body(rival).Teleport(Body(bot).Position() + Vec2(10, 0));
    // Stops on the very step that fires, because isSkillActived is still set then and one more
    // step clears it.
    for (int i = 0; i < 3 && Status(bot).actived; ++i) Steps(1);
    EXPECT_FALSE(Status(bot).actived);
    EXPECT_TRUE(bot.MotorIsDash());
    auto* brain = bot.controllerScript.As<RaceCarBotController>().Get();
    ASSERT_TRUE(brain);
    EXPECT_TRUE(brain->isSkillActived) << "the next weapon step lets go of the trigger";
    Steps(1);
    EXPECT_FALSE(brain->isSkillActived) << "once";
}

} // namespace
} // namespace gf::test

/*
 * Puts cars on physics roads and checks what their controllers send to the motor and the rotation.
 * The first fixture adds the HUD's control object to the scene; its tests press buttons or set the
 * idle flag, step the physics and read the car's state back. A bot is then followed through a
 * jump, with no HUD input. The boss tests build on the same fixture and add a started race, whose
 * car list Grid fills before BotStartRace, because the boss's speed multiplier follows from its
 * place among those cars.
 */
#include "engine/render/Sprite.h"
#include "race/car/CarFixture.h"
#include "race/control/RaceCarBot.h"
#include "race/control/RaceCarBotController.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"

namespace gf::test {
namespace {

// The controllers on the shipped Eleanor, on real physics.
struct Controllers : CarTest {
    Controllers() {
        // EXPECT, because a fatal ASSERT returns from its function and gtest does not allow that
        // in a constructor.
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder())); // the car's looks
        controls = &stage->CreateRoot("Controls").Add<GameInterfaceController>();
    }
    ~Controllers() override { SpriteAtlas::Clear(); }
    GameInterfaceController* controls = nullptr;
};

TEST_F(Controllers, ThePlayersCarTakesTheHudsCommandsEveryStep) {
    FlatRoad();
    auto& car = Car();
    car.ControllerActive(true);
    Seconds(1);
    controls->BrakeBtn();
    Steps(1);
    EXPECT_TRUE(Motor(car).braking);
    controls->NoneBrakeBtn();
    Steps(1);
    EXPECT_FALSE(Motor(car).braking);

    controls->RotateLeftBtn();
    Steps(1);
    EXPECT_EQ(Rotation(car).controller, ControllerRotateAction::Left);
    // Switched off (finish, hack), nothing stays held.
    controls->BrakeBtn();
    Steps(1);
    // No step runs between this call and the two checks, so switching off must itself clear the
    // held turn and the held brake.
    car.ControllerActive(false);
    EXPECT_EQ(Rotation(car).controller, ControllerRotateAction::None);
    EXPECT_FALSE(Motor(car).braking);
    // The HUD's brake was not released, so these steps would brake the car again if the controller
    // still passed commands on.
    Steps(5);
    EXPECT_FALSE(Motor(car).braking) << "an inactive controller sends nothing";
}

TEST_F(Controllers, AnIdlePlayerIsHeldOnTheRoadButNotInTheAir) {
    Road(RampProfile());
    auto& car = Car();
    car.ControllerActive(true);
    controls->isIdle = true;
    Seconds(1);
    EXPECT_TRUE(Motor(car).braking);
    EXPECT_LT(Body(car).Velocity().x, 5) << "it brakes to a stop";

    // The car drives on until it leaves the ground; the limit at x 200 ends the loop on a car that
    // does not lift off, and the ASSERT then reports it.
    controls->isIdle = false;
    while (car.TerrainIsInGround() && Body(car).Position().x < 200) Steps(1);
    ASSERT_FALSE(car.TerrainIsInGround()) << "off the kicker";
    controls->isIdle = true;
    Steps(1);
    EXPECT_FALSE(Motor(car).braking);
}

TEST_F(Controllers, ABotLinesUpForTheLandingAndGetsNoneOnTheGround) {
    Road(RampProfile());
    auto& bot = Car(RaceCar::Types::LocalBot);
    bot.ControllerActive(true);
    Seconds(1);
    EXPECT_EQ(Rotation(bot).controller, ControllerRotateAction::None) << "on the ground";
    bool flew = false;
    for (int i = 0; i < 1500; ++i) {
        Steps(1);
        // Hops before x 128 do not count as the flight. Once flew is set it stays set, and the
        // loop ends at the first later step with all wheels down.
        bool air = !bot.TerrainIsInGround() && Body(bot).Position().x > 128;
        flew = flew || air;
        if (flew && !air && bot.TerrainIsAllWheelsInGround()) break;
    }
    ASSERT_TRUE(flew);
    Seconds(1);
    // The angle is compared as a difference from level, so a body at 350 degrees is 10 off and
    // passes.
    EXPECT_NEAR(DeltaAngle(Body(bot).Rotation(), 0), 0, 25) << "back on its wheels";
    EXPECT_EQ(Rotation(bot).controller, ControllerRotateAction::None);
    EXPECT_GT(Body(bot).Velocity().x, 10) << "and driving on";
}

// A story boss among the bots on one flat road.
struct BossRubberBand : Controllers {
    RaceCar& Boss(float x) {
        auto& car = Car(RaceCar::Types::LocalBot, x, true, 1);
        car.player->car->isBoss = true;
        return car;
    }
    /// On the grid, each on its own car layer so that they drive through each other as racers do.
    void Grid(std::vector<RaceCar*> cars) {
        race.raceCars.clear();
        for (auto* car : cars) {
            // The layer number is the list's size before the car is added: the first car gets
            // Car0, the second Car1. Adding the car first would shift the numbers by one.
            RaceGame::AddDescendantsWithLayer(car->node(), "Car" + std::to_string(race.raceCars.size()));
            race.raceCars.emplace_back(&car->node());
        }
    }
    float Multiplier(RaceCar& car) { return Motor(car).multiplierMaxSpeed; }
    // Members are initialised before the constructor's body runs, so race exists here although it
    // is declared further down.
    BossRubberBand() { race.raceStarted = true; }

    RaceGame& race = stage->CreateRoot("Race").Add<RaceGame>();
};

TEST_F(BossRubberBand, AloneWithThePlayerTheBossKeepsItsStartingEdge) {
    FlatRoad();
    auto& player = Car(RaceCar::Types::Main, 20, true, 0);
    auto& boss = Boss(0);
    Grid({&player, &boss});
    boss.BotStartRace();
    Seconds(3);
    // The boss starts 20 behind the player and still gets no turbo: with no other bot on the grid
    // the state stays OFF, yet the multiplier is 1.3 and not the 1 that OFF gives beside a rival.
    EXPECT_FLOAT_EQ(Multiplier(boss), 1.3f);
    EXPECT_EQ(boss.botScript->multiplierType, RaceCarBot::MultiplierType::OFF);
}

TEST_F(BossRubberBand, BehindABotTheBossChargesAndFarAheadItDrivesAtItsOwnSpeed) {
    FlatRoad();
    auto& boss = Boss(0);
    auto& rival = Car(RaceCar::Types::LocalBot, 10, true, 2);
    Grid({&boss, &rival});
    boss.BotStartRace();
    auto leadBy = [&](float lead) {
        Body(boss).Teleport(Body(rival).Position() + Vec2(lead, 0));
        // One frame lets the boss's script see the new lead before its state is read.
        Frames(1);
        return boss.botScript->multiplierType;
    };
    using Type = RaceCarBot::MultiplierType;
    // The rows share one boss, so each starts in the state the row before left, and their order
    // matters. Coming from NORMAL, a lead of 60 keeps 1.3 and 71 drops to 1.
    struct Case {
        float lead;
        Type type;
        float multiplier;
    };
    // The table's path through its states: behind, ahead, behind again, far ahead, close again, far again.
    for (auto [lead, type, multiplier] :
         {Case{-10, Type::TURBO, 1.7f}, Case{30, Type::NORMAL, 1.3f}, Case{-1, Type::TURBO, 1.7f},
          Case{20, Type::NORMAL, 1.3f}, Case{75, Type::OFF, 1}, Case{50, Type::NORMAL, 1.3f},
          Case{60, Type::NORMAL, 1.3f}, Case{71, Type::OFF, 1}, Case{90, Type::OFF, 1}}) {
        EXPECT_EQ(leadBy(lead), type) << "lead " << lead;
        EXPECT_FLOAT_EQ(Multiplier(boss), multiplier) << "lead " << lead;
    }
}

TEST_F(BossRubberBand, AWreckedBossComesBackWithItsEdge) {
    // Destruction puts every car's speed multiplier back to 1; the boss takes its edge up again on respawn.
    FlatRoad();
    auto& player = Car(RaceCar::Types::Main, 20, true, 0);
    auto& boss = Boss(0);
    auto& rival = Car(RaceCar::Types::LocalBot, 10, true, 2);
    Grid({&player, &boss, &rival});
    // The rival stands still, so the lead set below does not shrink while the boss is wrecked.
    rival.MotorSetRunValues(0, 0);
    boss.BotStartRace();
    Body(boss).Teleport(Body(rival).Position() + Vec2(30, 0));
    // It comes back where it is now: 30 ahead of the rival, a lead that by itself changes nothing.
    boss.ProgressRespaw().position = Body(boss).Position();
    Frames(1);
    ASSERT_EQ(boss.botScript->multiplierType, RaceCarBot::MultiplierType::NORMAL);
    boss.DestroySuicide();
    Frames(1);
    ASSERT_TRUE(boss.DestroyIsDestroyed());
    EXPECT_FLOAT_EQ(Multiplier(boss), 1);
    for (int i = 0; i < 400 && boss.DestroyIsDestroyed(); ++i) Steps(1);
    ASSERT_FALSE(boss.DestroyIsDestroyed());
    Frames(1);
    // The bound lies below both 1.3 and 1.7, so either racing state passes, while the 1 left by
    // the wreck fails.
    EXPECT_GT(Multiplier(boss), 1.2f) << "back on the road the boss keeps up";
}

} // namespace
} // namespace gf::test

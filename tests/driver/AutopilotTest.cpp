#include "drive/lib/Autopilot.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "race/car/CarFixture.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"

namespace gf::test {
namespace {

// The autopilot at the wheel of the shipped Eleanor over a real kicker: it holds keys, the HUD's controller
// reads them and the car turns by them, as for a player.
struct AutopilotTest : CarTest {
    AutopilotTest() {
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder())); // the car's looks
        world->AddSubsystem(input);
        Road(RampProfile());
        stage->CreateRoot("Controls").Add<GameInterfaceController>();
        auto& race = stage->CreateRoot("Race").Add<RaceGame>();
        race.raceStarted = true;
        car = &Car();
        RaceGame::mainRaceCar = &car->node();
        car->StatisticsStart();
        car->ControllerActive(true);
    }
    ~AutopilotTest() override {
        world.reset(); // the scene first, while the input it reads still exists
        world = std::make_unique<World>();
        SpriteAtlas::Clear();
    }
    /// Frames of one physics step each, the autopilot choosing its keys before each, until the car has flown
    /// off the kicker and stood on both wheels for a moment.
    void OverTheKicker(drive::Autopilot& pilot) {
        bool flew = false;
        int grounded = 0;
        for (int i = 0; i < 1500 && grounded < 25; ++i) {
            pilot.Frame();
            Steps(1);
            flew = flew || (!car->TerrainIsInGround() && Body(*car).Position().x > 128);
            grounded = flew && car->TerrainIsAllWheelsInGround() ? grounded + 1 : 0;
        }
        ASSERT_TRUE(flew) << "the car never left the kicker";
        ASSERT_EQ(grounded, 25) << "the car never settled on its wheels";
    }
    float Tilt() { return DeltaAngle(Body(*car).Rotation(), 0); }

    InputSystem input;
    RaceCar* car = nullptr;
};

TEST_F(AutopilotTest, ItFlipsAsOftenAsTheJumpAllowsAndLandsOnItsWheels) {
    drive::Autopilot pilot;
    pilot.SetMode(drive::Autopilot::Mode::On);
    OverTheKicker(pilot);
    EXPECT_GE(pilot.bestFlipsInOneJump, 2) << "the kicker's air holds a double";
    EXPECT_EQ(car->ProgressStatistics().flips, pilot.bestFlipsInOneJump) << "every turn counted by the car";
    EXPECT_NEAR(Tilt(), 0, 20) << "level on the road";
    EXPECT_GT(car->MotorTurboCombo() + int(car->MotorIsTurbo()), 0) << "the flips became turbo";
}

TEST_F(AutopilotTest, WithoutFlipsItOnlyLandsLevel) {
    drive::Autopilot pilot;
    pilot.SetMode(drive::Autopilot::Mode::NoFlips);
    OverTheKicker(pilot);
    EXPECT_EQ(car->ProgressStatistics().flips, 0);
    EXPECT_NEAR(Tilt(), 0, 20);
}

TEST_F(AutopilotTest, SwitchedOffItLetsGoOfTheKeys) {
    drive::Autopilot pilot;
    pilot.SetMode(drive::Autopilot::Mode::On);
    for (int i = 0; i < 400 && !input.KeyHeld("a") && !input.KeyHeld("d"); ++i) {
        pilot.Frame();
        Steps(1);
    }
    ASSERT_TRUE(input.KeyHeld("a") || input.KeyHeld("d")) << "it takes the controls in the air";
    pilot.SetMode(drive::Autopilot::Mode::Off);
    Steps(1);
    EXPECT_FALSE(input.KeyHeld("a") || input.KeyHeld("d"));
}

} // namespace
} // namespace gf::test

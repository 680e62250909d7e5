// The shipped menu scene with the shipped car catalogue on real physics: the showcase car on its turntable,
// the cars that take its place, and the camera framing each screen.

#include "core/data/DataController.h"
#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Json.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "menus/hub/MenuMain.h"
#include "menus/showcase/MenuCamera.h"
#include "menus/showcase/MenuMainCar.h"
#include "race/car/RaceCar.h"
#include "race/util/LayerUtilities.h"
#include "session/players/PlayerController.h"
#include "support/StandaloneScene.h"

#include "support/HeadlessGame.h"
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

namespace gf {
namespace {

// The fixture for tests that need a running menu. The game, its data and its players come from
// HeadlessGame, and protected inheritance leaves them within reach of the test bodies, which are
// derived classes.
class MenuShowcase : public ::testing::Test, protected test::HeadlessGame {
protected:
    // The player owns cars 1 to 3 and has the first selected; the rivals in the tests use 4 and 6,
    // which the player lacks. The menu is not opened here, so a test can still alter the player's
    // record before the showcase reads it.
    void SetUp() override {
        ASSERT_EQ(Open("showcase"), "");
        data->user = std::make_shared<UserData>();
        data->user->username = "Vanguard";
        for (int id = 1; id <= 3; ++id) data->user->cars.push_back(UserDataCar{.id = id});
        data->user->selectedCar = 1;
        // This comes after the user is filled in, because the player record that the showcase car
        // uses is built from the user and the settings.
        players->UpdatePlayer(*data->user, *data->settings);
    }
    void TearDown() override { Close(); }

    /// Opens the menu and lets the hub's first switch run.
    void OpenMenu() {
        ASSERT_TRUE(app->GetWorld().LoadSceneNow("Menu"));
        Run(1.5);
        ASSERT_TRUE(MenuMain::data && MenuMainCar::data && MenuCamera::data);
    }
    void Frame() { app->Step(1.0 / 60); }
    // Waits by the engine's unscaled clock in fixed steps of 1/60 s, so Run(1.5) comes to about 90
    // frames. It ends on the first frame at or past the target time.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) Frame();
    }
    // This and the two accessors below dereference what the menu scene sets up, so they may be
    // used only after the scene has loaded.
    MenuMainCar& showcase() { return *MenuMainCar::data; }
    MenuCamera& camera() { return *MenuCamera::data; }
    CameraRig& rig() { return *showcase().mainCamera; }
    // Returns the cars that still exist, oldest first, leaving out entries whose car is gone. The
    // pointers are raw, so take a new list after running frames in which a car may be removed.
    std::vector<RaceCar*> Live() {
        std::vector<RaceCar*> out;
        for (auto& c : showcase().raceCarsScriptList)
            if (c) out.push_back(c.Get());
        return out;
    }
    Vec3 SpawnPoint() { return showcase().carPosition->Position(); }
};

TEST(MenuShowcaseTemplates, OnlyCarNamesPickATemplate) {
    test::StandaloneScene game; // opens the shipped content
    game.Open(1, "showcase-templates", "Menu");
    struct Case {
        const char* tag;
        const char* path; // null: no template
    } cases[] = {
        {"Eleanor", "GameObjects/Cars/Eleanor"},
        {"KissingBug", "GameObjects/Cars/KissingBug"},
        {"Wraith", "GameObjects/Cars/Wraith"},
        {"eleanor", nullptr},         // tags are exact
        {"Vanguard", nullptr},        // a player's name is no car
        {"../Cars/Eleanor", nullptr}, // nor a path
        {"Eleanor/../Kombat", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto path = MenuMainCar::CarTemplate(c.tag);
        // A missing path is compared as "none", so an unexpected refusal fails the check without
        // an empty optional being read.
        if (c.path)
            EXPECT_EQ(path.value_or("none"), c.path) << c.tag;
        else
            EXPECT_FALSE(path) << c.tag << " picked " << *path;
    }
}

// The interface keeps its breadth on a screen narrower than its reference, so the camera keeps the breadth of
// its view too: a car framed beside a panel stays beside it. Wider screens only see further.
TEST(MenuCameraView, ANarrowScreenSeesAsFarSidewaysAsTheReference) {
    // Half the width seen at distance 1. The field of view is the full vertical angle in degrees,
    // so dividing by 360 rather than 180 halves it on the way to radians. For 40 degrees at 16:9
    // this is 0.364 * 1.778, about 0.647.
    auto breadth = [](float fieldOfView, float aspect) { return std::tan(fieldOfView * 3.14159265f / 360) * aspect; };
    float reference = breadth(40, 1280.0f / 720);
    for (float aspect : {4.0f / 3, 5.0f / 4, 1.5f}) {
        // At 4:3 the half angle needs a tangent of 0.647 / 1.333, about 0.485, which makes the
        // field of view roughly 51.8 degrees.
        float fov = MenuCamera::FieldOfViewFor(40, aspect);
        EXPECT_GT(fov, 40) << aspect;
        EXPECT_NEAR(breadth(fov, aspect), reference, 1e-4f) << aspect;
    }
    // At the reference shape, on a wider screen and for an aspect of 0, the angle must come back
    // unchanged and without lift. The 0 must not be divided by.
    for (float aspect : {1280.0f / 720, 2560.0f / 1080, 0.0f}) {
        EXPECT_EQ(MenuCamera::FieldOfViewFor(40, aspect), 40);
        EXPECT_EQ(MenuCamera::LiftFor(40, aspect, -9), 0);
    }
    // Raised by its lift, the wider view's lower edge at the car's distance is the reference's.
    float fov = MenuCamera::FieldOfViewFor(40, 4.0f / 3);
    // At a distance of 9 the wider view reaches about 4.37 down and the reference 3.28, so the
    // lift has to make up about 1.09.
    float bottom = MenuCamera::LiftFor(40, 4.0f / 3, -9) - 9 * std::tan(fov * 3.14159265f / 360);
    EXPECT_NEAR(bottom, -9 * std::tan(40 * 3.14159265f / 360), 1e-4f);
}

TEST_F(MenuShowcase, ACarWhoseModelIsNoCarIsNotBuilt) {
    // The tag is replaced before the menu opens, since the showcase builds its car from this
    // record. No template carries this name, so the list stays empty and the accessors give null.
    players->playerData->car->tag = "Vanguard";
    OpenMenu();
    EXPECT_TRUE(Live().empty());
    EXPECT_FALSE(showcase().car);
    EXPECT_EQ(showcase().RaceCarScript(), nullptr);
}

TEST_F(MenuShowcase, ThePlayersCarDropsOntoTheTurntableAndIdlesThere) {
    ASSERT_TRUE(app->GetWorld().LoadSceneNow("Menu"));
    // Only one frame is run, instead of the longer wait in OpenMenu, to catch the car while it is
    // still high above the turntable.
    Frame();
    ASSERT_EQ(Live().size(), 1u);
    RaceCar& car = *Live().front();
    EXPECT_EQ(car.settings.tag, "Eleanor");
    EXPECT_TRUE(car.IsMenu());
    EXPECT_EQ(car.Player(), players->playerData) << "the showcase car is the player's own record";
    Vec3 spawn = SpawnPoint();
    EXPECT_NEAR(car.node().Position().x, spawn.x, 1e-3);
    EXPECT_GT(car.Car()->Position().y, spawn.y + 4) << "it enters from above";
    ASSERT_EQ(rig().FollowTargetCount(), 1);
    // The camera follows the car's moving body and not its root node, which is checked above to
    // stand at the spawn point.
    EXPECT_EQ(rig().FollowTarget(0)->target.Get(), car.Car());

    Run(3);
    // The resting place is measured after landing, so the drift allowed below covers idling alone
    // and not the drop.
    float x = car.Car()->Position().x;
    EXPECT_LT(car.Car()->Position().y, spawn.y + 1.5f) << "it has landed";
    Run(4);
    EXPECT_NEAR(car.Car()->Position().x, x, 0.3) << "the wheels turn but the car stays on its stage";
    EXPECT_GT(std::fabs(car.MotorSpeed()), 0) << "the motor runs";
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(MenuShowcase, ANewCarEntersBesideTheShownOneWhichGoesOnceTheCameraIsThere) {
    OpenMenu();
    RaceCar* first = showcase().RaceCarScript();
    ASSERT_NE(first, nullptr);
    // Taken from the body, which may have rolled a little away from the spawn point; the newcomer
    // is placed 10 to the left of this.
    float shownX = first->Car()->Position().x;
    auto* voice = showcase().node().Get<AudioSource>();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip, first->configurations.soundClips.menu) << "the menu's start calls the shown car's name";
    // Lets the first call finish, so that a voice heard later can only be the new car's. The limit
    // of 600 frames, about 10 s, keeps a clip that never ends from hanging the test.
    for (int i = 0; i < 600 && voice->IsPlaying(); ++i) Frame();

    showcase().ChangeCar(2, true, 0);
    EXPECT_EQ(data->user->selectedCar, 2);
    auto live = Live();
    ASSERT_EQ(live.size(), 2u) << "both stand while the camera travels";
    EXPECT_EQ(live.back()->settings.tag, "Predator");
    EXPECT_NEAR(live.back()->node().Position().x, shownX - 10, 0.05) << "left of the shown car, not of the spawn";
    EXPECT_EQ(rig().FollowTarget(0)->target.Get(), live.back()->Car()) << "no delay: retargeted at once";
    EXPECT_FALSE(voice->IsPlaying());
    // The extra 0.1 s steps past the delay, so the check does not depend on which frame the call
    // falls in.
    Run(showcase().delayAudioSeconds + 0.1);
    EXPECT_TRUE(voice->IsPlaying()) << "the car's name is called once it has had time to arrive";
    EXPECT_EQ(voice->clip, live.back()->configurations.soundClips.menu);
    Run(3);
    live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live.front()->settings.tag, "Predator");

    // Two changes in a row: the second drops the oldest first, so no more than two stand.
    showcase().ChangeCar(3, false, 0);
    showcase().ChangeCar(1, false, 0);
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(Live().front()->settings.tag, "Kombat");
    // A third car added without that check goes the next frame.
    UserData rival;
    rival.username = "DustDevil";
    rival.cars.push_back(UserDataCar{.id = 4});
    rival.selectedCar = 4;
    // With false the shown cars are left standing, so this makes three at once; with true, as in
    // the ranking tests below, the newcomer replaces them immediately.
    showcase().ShowRankingCar(rival, false);
    EXPECT_EQ(Live().size(), 3u);
    Frame();
    Frame();
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(Live().back()->settings.tag, "KissingBug");
}

TEST_F(MenuShowcase, ARankingCarReplacesTheShownOneAtOnceAndCarriesItsOwnersName) {
    OpenMenu();
    UserData rival;
    rival.username = "DustDevil";
    rival.cars.push_back(UserDataCar{.id = 6});
    rival.selectedCar = 6;
    showcase().ShowRankingCar(rival, true);
    auto live = Live();
    ASSERT_EQ(live.size(), 1u) << "the first ranking car does not wait for the camera";
    EXPECT_EQ(live.front()->settings.tag, "Wraith");
    // The car carries the rival's user, not the local player's, while the local selection has to
    // stay at 1.
    EXPECT_EQ(live.front()->Player()->user->username, "DustDevil");
    EXPECT_EQ(data->user->selectedCar, 1) << "showing a rival's car selects nothing";
}

TEST_F(MenuShowcase, ThePlateNamesTheModelOfTheOwnCarAndTheDriverOfARivalsAsTyped) {
    OpenMenu();
    Label& driver = *showcase().playerNameLabel;
    LocalizedLabel& model = *showcase().carNameLabel;
    EXPECT_TRUE(model.node().ActiveSelf());
    EXPECT_FALSE(driver.node().ActiveSelf());
    // The key is compared instead of the shown text, so the check does not depend on the language.
    // Just one of the two labels is active at a time.
    EXPECT_EQ(model.Entry().key, "eleanor-carname");
    showcase().ChangeCar(2, false, 0);
    EXPECT_EQ(model.Entry().key, "predator-carname");

    UserData rival;
    // The tags are part of the name and must reach the label unchanged, with the literal flag
    // keeping them from being styled.
    rival.username = "<b>Dust</b>Devil";
    rival.cars.push_back(UserDataCar{.id = 6});
    rival.selectedCar = 6;
    showcase().ShowRankingCar(rival, true);
    EXPECT_TRUE(driver.node().ActiveSelf());
    EXPECT_FALSE(model.node().ActiveSelf());
    EXPECT_EQ(driver.text, "<b>Dust</b>Devil");
    EXPECT_TRUE(driver.literal) << "a name is never read as markup";
}

TEST_F(MenuShowcase, EachScreenFramesTheCarWhereItsElementSays) {
    OpenMenu();
    MenuMain& hub = *MenuMain::data;
    // A screen without the car hides the stage by moving the camera's parent down 1000 units, so
    // its local position tells whether the car is meant to be seen.
    Node& stage = *camera().menuCamera->Parent();
    struct Case {
        const char* name;
        void (MenuMain::*go)();
        float offset;
        bool hidden;
    } cases[] = {
        {"garage", &MenuMain::GoToGarage, camera().carCenterRightX, false},
        {"customisation", &MenuMain::GoToCarInventaryInterface, camera().carRightX, false},
        {"story", &MenuMain::GoToStory, camera().carCenterX, true},
        {"online", &MenuMain::GoToMultiplayer, camera().carCenterRightX, false},
        {"store", &MenuMain::GoToStore, camera().carCenterX, true},
        {"hub", &MenuMain::GoToMainManu, camera().carCenterX, false},
    };
    // If both offsets were equal, the garage row would pass without the camera having moved at
    // all.
    ASSERT_NE(camera().carCenterRightX, camera().carCenterX) << "the scene frames the garage off centre";
    // The screens are visited in one session, so each starts from the one before. Online after
    // story and the hub after the store also prove that a hidden stage comes back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (hub.*c.go)();
        Run(1.5);
        EXPECT_FLOAT_EQ(rig().followOffset.x, c.offset);
        EXPECT_EQ(stage.localPosition, c.hidden ? Vec3(0, -1000, 0) : Vec3(0, 0, 0));
        if (!c.hidden) {
            Vec3 eye = camera().menuCamera->Position();
            EXPECT_NEAR(eye.x - c.offset, showcase().car->Position().x, 0.3) << "the rig is on the car";
        }
    }
}

TEST_F(MenuShowcase, ASlideCutShortGoesOnFromItsTargetAtTheProgressReached) {
    OpenMenu();
    camera().SetCarPosition(MenuMainCarCamera::CenterRight);
    Run(camera().transitionDurantion / 2);
    float reached = camera().transitionTime;
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, camera().transitionDurantion);
    // The slide is interrupted about half way. The new one starts from the old target,
    // CenterRight, and not from the offset reached, while the clock runs on from the same time.
    camera().SetCarPosition(MenuMainCarCamera::Right);
    EXPECT_EQ(camera().previewCarPosition, MenuMainCarCamera::CenterRight);
    Frame();
    float t = std::clamp(camera().transitionTime / camera().transitionDurantion, 0.0f, 1.0f);
    float k = camera().transitionCurve.Evaluate(t);
    EXPECT_GT(t, reached / camera().transitionDurantion) << "the clock was kept";
    // The expected offset lies the curve's share k of the way from the centre right to the right,
    // with k read at the progress that was carried over.
    EXPECT_NEAR(rig().followOffset.x, camera().carCenterRightX + (camera().carRightX - camera().carCenterRightX) * k,
                1e-4);
    // A full duration is more than what is left, as the clock was not reset, so the offset must
    // have settled exactly on the target.
    Run(camera().transitionDurantion);
    EXPECT_FLOAT_EQ(rig().followOffset.x, camera().carRightX);
}

} // namespace
} // namespace gf

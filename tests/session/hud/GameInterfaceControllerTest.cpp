/*
 * Drives the shipped race HUD with simulated pointers, keys and SDL events and checks the
 * steering, brake, skill and fire commands that the controller then reports. Input shows in the
 * commands once a frame has run, so most helpers give their input and then run one frame. FireTest
 * builds on HudTest: it chooses a fire widget and drags on it from a fixed start point. The last
 * two tests paint the skill button from a status that the test itself holds.
 */
#include "session/hud/controls/GameInterfaceController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFixture.h"
#include "race/car/RaceCarStatistics.h"
#include "session/flow/RaceGame.h"
#include "session/hud/GameInterface.h"
#include "session/hud/controls/GameInterfaceControllerEffects.h"
#include "session/hud/controls/GameInterfaceControllerShoot.h"
#include "session/hud/controls/GameInterfaceControllerSkill.h"
#include "support/SourceDir.h"

#include <SDL.h>
#include <filesystem>

namespace gf {
namespace {

const std::filesystem::path shipped = gf::test::SourceDir() / "content";

// The shipped HUD on a 1280 x 720 screen, pressed through real pointers and keys.
struct HudTest : test::UiTest {
    // The subsystems, the sprite atlas and the content are in place before the HUD is instantiated
    // from them. The controller is reached through its static data, read after the HUD's first
    // frame.
    HudTest() {
        world->AddSubsystem(text);
        world->AddSubsystem(tweens);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(shipped);
        hud = &Content::Get().Instantiate("hud/hud", world->ActiveScene()->CreateRoot("Race"));
        Frames(1);
        controls = GameInterfaceController::data.Get();
    }
    // The world was given text and tweens, which are members of this fixture and die before the
    // base class does. It is therefore closed here in the body, while both still exist.
    ~HudTest() override {
        world->RemoveSubsystem(tweens);
        CloseWorld();
        SpriteAtlas::Clear();
    }
    Node& At(const char* path) {
        Node* n = hud->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    Vec2 CenterOf(const char* path) { return ScreenRectOf(At(path)).Center(); }
    // The pointer stays down until Release is called with the same finger, so a test can hold a
    // button over many frames. The finger number keeps simultaneous touches apart.
    void Press(const char* path, int finger = 1) {
        input.PointerDown(finger, CenterOf(path));
        Frames(1);
    }
    void Release(const char* path, int finger = 1) {
        input.PointerUp(finger, CenterOf(path));
        Frames(1);
    }
    void Key(const char* key, bool down) {
        down ? input.PressKey(key) : input.ReleaseKey(key);
        Frames(1);
    }

    TextSystem text{shipped.string()};
    TweenSystem tweens;
    Node* hud = nullptr;
    GameInterfaceController* controls = nullptr;
};

constexpr const char* rotateLeft = "Controls/Steering/RotateLeft";
constexpr const char* rotateRight = "Controls/Steering/RotateRight";
constexpr const char* brake = "Controls/Steering/Brake";
constexpr const char* skill = "Controls/Skill";

// The button sets Left once, on its press, while isRotateBtn stays set for as long as the finger
// is down. D can therefore replace Left with Right, and letting go of D does not fall back to None
// because the button still counts as held.
TEST_F(HudTest, AHeldButtonOutlastsTheKeyThatOverrodeIt) {
    ASSERT_NE(controls, nullptr);
    Press(rotateLeft);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Left);
    Key("d", true);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Right);
    Key("d", false);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Right) << "the button's press set Left only once";
    input.PointerUp(1, CenterOf(rotateLeft));
    // The first frame after the release clears the button's flag; the command is expected to be
    // None only after a second one.
    Frames(1);
    EXPECT_FALSE(controls->isRotateBtn);
    Frames(1);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::None);

    Key("a", true);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Left);
    Key("d", true);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Left) << "A wins over D";
    // D is still down here, so steering turns Right without a new press.
    Key("a", false);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Right);
    Key("d", false);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::None);
}

TEST_F(HudTest, BrakeAndSkillFollowTheirButtonsAndKeysWithoutAKeyReleasingAButton) {
    // The member pointers let one loop body check two fields of different enum types. Exactly one
    // of them is set in each case, and activeNow reads whichever that is.
    struct Case {
        const char* control;
        const char* key;
        ControllerBrakeAction GameInterfaceController::*brake;
        ControllerSkillAction GameInterfaceController::*skill;
    };
    for (auto [path, key, brakeField, skillField] :
         {Case{brake, "s", &GameInterfaceController::brakeAction, nullptr},
          Case{skill, "w", nullptr, &GameInterfaceController::skillAction}}) {
        SCOPED_TRACE(key);
        // The fields are captured with initialisers because C++17 does not allow a lambda to
        // capture structured bindings directly.
        auto activeNow = [&, brakeField = brakeField, skillField = skillField] {
            return brakeField ? controls->*brakeField == ControllerBrakeAction::Active
                              : controls->*skillField == ControllerSkillAction::Active;
        };
        Key(key, true);
        EXPECT_TRUE(activeNow());
        Key(key, false);
        EXPECT_FALSE(activeNow());

        Press(path);
        EXPECT_TRUE(activeNow());
        Key(key, true);
        Key(key, false);
        EXPECT_TRUE(activeNow()) << "the held button keeps it";
        Release(path);
        EXPECT_FALSE(activeNow());
    }
}

TEST_F(HudTest, DisabledControlsDropEveryCommandAndIgnoreTouchesUntilActiveAgain) {
    Press(brake);
    Key("a", true);
    // Disable has to clear the commands by itself: both are read straight after it, with no frame
    // in between.
    controls->Disable();
    EXPECT_EQ(controls->GetBrakeAction(), ControllerBrakeAction::None);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::None);
    Frames(2);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::None) << "keys are not read while disabled";
    Release(brake);
    Press(rotateRight, 2);
    EXPECT_FALSE(controls->isRotateBtn) << "touches are blocked";
    Release(rotateRight, 2);

    // A has been held since before Disable, so one frame after Active it steers Left again with no
    // new press.
    controls->Active();
    Frames(1);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Left);
    Press(rotateRight, 2);
    EXPECT_TRUE(controls->isRotateBtn);
}

TEST_F(HudTest, ShowingTheControlsBringsThemInAndHidingTakesThemAway) {
    auto* group = At("Controls").Get<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0) << "hidden until the race starts";
    auto* root = GameInterface::data.Get();
    ASSERT_NE(root, nullptr);
    // ShowControllers is a task that needs frames to advance; a second of them must be enough for
    // the alpha to reach exactly 1 and the tagged tween to end.
    root->StartTask(root->ShowControllers());
    RunFor(1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsOff(GameInterface::GAME_CONTROLLER_TAG));
    root->StartTask(root->RemoveControllers());
    RunFor(1);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(HudTest, ASkillKeyTappedWithinOneFrameStillFiresTheSkillForThatFrame) {
    // Down and up both arrive before the frame, so looking only at which keys are held would miss
    // the tap. The press has to be remembered for one frame and then dropped, so that one tap
    // fires once.
    input.PressKey("w");
    input.ReleaseKey("w");
    Frames(1);
    EXPECT_EQ(controls->GetSkillAction(), ControllerSkillAction::Active);
    Frames(1);
    EXPECT_EQ(controls->GetSkillAction(), ControllerSkillAction::None);
}

TEST_F(HudTest, TheSkillButtonTappedWithinOneFrameStillFiresTheSkillForThatFrame) {
    // Tap runs no frame of its own, so the pointer's press and release also reach the same frame
    // together.
    input.Tap(CenterOf(skill));
    Frames(1);
    EXPECT_EQ(controls->GetSkillAction(), ControllerSkillAction::Active);
    Frames(1);
    EXPECT_EQ(controls->GetSkillAction(), ControllerSkillAction::None);
}

TEST_F(HudTest, AWindowsKeysMouseAndFingersReachTheCommands) {
    input.SetScreen(1280, 720);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::Left);
    // Only the type changes, so the release carries the same key as the press.
    e.type = SDL_KEYUP;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(controls->GetRotateAction(), ControllerRotateAction::None);

    // The window counts from the top left; the interface from the bottom left.
    Vec2 at = CenterOf(brake);
    // SDL_Event is a union: the key fields share their bytes with the mouse fields, so the event
    // is zeroed before another kind is filled in.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x);
    e.button.y = int(720 - at.y);
    input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(controls->GetBrakeAction(), ControllerBrakeAction::Active);
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(controls->GetBrakeAction(), ControllerBrakeAction::None);

    Vec2 skillAt = CenterOf(skill);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // SDL gives touches as fractions of the window, counted from the top left. An interface height
    // of 180 on 720 thus becomes 1 - 0.25 = 0.75.
    e.tfinger.x = skillAt.x / 1280;
    e.tfinger.y = 1 - skillAt.y / 720;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(controls->GetSkillAction(), ControllerSkillAction::Active);
    e.type = SDL_FINGERUP;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(controls->GetSkillAction(), ControllerSkillAction::None);
}

TEST_F(HudTest, APlayerWhoLetsGoForTwentySecondsOfTheRaceIsIdleUntilTheNextInput) {
    // The HUD fixture has no race, so a director is created and made the current one by hand. Its
    // raceStarted flag is still false, which is why 25 s without input do not count.
    auto& race = world->ActiveScene()->CreateRoot("Director").Add<RaceGame>();
    RaceGame::race = &race;
    RunFor(25);
    EXPECT_FALSE(controls->IsIdle()) << "nothing counts before the start";

    race.raceStarted = true;
    RunFor(19.5);
    EXPECT_FALSE(controls->IsIdle());
    // A paused story race holds the game still, but the player's idle time runs on.
    Time::SetTimeScale(0);
    // The count stands just short of twenty seconds, and these frames must carry it over while
    // scaled time stands still. It therefore has to add up unscaled time.
    Frames(60);
    EXPECT_TRUE(controls->IsIdle());
    // The scale is global, so it is put back before the remaining steps and later tests.
    Time::SetTimeScale(1);

    Key("s", true);
    EXPECT_FALSE(controls->IsIdle());
    EXPECT_LT(controls->idleTimeCount, 0.05f) << "counting again from the press";
    Key("s", false);
    Press(rotateRight);
    Release(rotateRight);
    // The bound is wider than the one above because Release runs one more frame after the press.
    EXPECT_LT(controls->idleTimeCount, 0.1f);
}

// Drags on a fire widget, in canvas units (the test's screen is the reference resolution).
struct FireTest : HudTest {
    // The widget is read after a frame has run on the new choice. Callers cast the result to a
    // concrete class, which must match the type they pass in.
    GameInterfaceControllerShoot& Choose(ControllerShootTypes type) {
        controls->Initialization(type);
        Frames(1);
        auto* widget = GameInterfaceControllerShoot::data.Get();
        EXPECT_NE(widget, nullptr);
        return *widget;
    }
    // The offset is measured from start, not from the last position, so successive drags replace
    // each other instead of adding up.
    void Drag(Vec2 by) {
        input.PointerMove(1, start + by);
        Frames(1);
    }
    Vec2 start;
};

TEST_F(FireTest, TheStickAimsPastItsDeadZoneOnly) {
    auto& stick = static_cast<GameInterfaceControllerShootAnalogic&>(Choose(ControllerShootTypes::Analogic));
    start = CenterOf("Controls/Fire/Analogic");
    input.PointerDown(1, start);
    Frames(1);
    EXPECT_EQ(controls->GetShootAction(), ControllerShootAction::Active);
    // This is a reference to the controller's own record, so the checks below see each new aim
    // without asking again.
    auto& aim = controls->GetShootInfo();
    EXPECT_EQ(aim.shootType, ControllerShootTypes::Analogic);

    Drag({stick.activeDistance, 0});
    EXPECT_FALSE(aim.shootActive) << "a drag of exactly the dead zone does not aim";
    struct Case {
        Vec2 by;
        float angle;
    };
    // Angles are in degrees, counter-clockwise from the right: straight down is -90, left is 180,
    // and 20 across with 20 up is 45.
    for (auto [by, angle] : {Case{{0, -30}, -90}, Case{{-30, 0}, 180}, Case{{20, 20}, 45}}) {
        Drag(by);
        EXPECT_TRUE(aim.shootActive);
        EXPECT_NEAR(aim.shootAngle, angle, 1e-3f) << by.x << " " << by.y;
    }
    input.PointerUp(1, start);
    Frames(1);
    EXPECT_EQ(controls->GetShootAction(), ControllerShootAction::None);
    EXPECT_FALSE(aim.shootActive);
    EXPECT_EQ(stick.center, Vec2(0, 0));
}

TEST_F(FireTest, TheSliderCentreFollowsAFingerBeyondItsReach) {
    auto& slider = static_cast<GameInterfaceControllerShootSlider&>(Choose(ControllerShootTypes::Slider));
    // A sensitive slider: the centre still moves in the finger's units.
    slider.sensitivity = 2;
    start = CenterOf("Controls/Fire/Slider");
    input.PointerDown(1, start);
    Frames(1);
    auto& aim = controls->GetShootInfo();
    // At sensitivity 2 this drag asks for twice the reach, so the angle stops at 90 and the centre
    // moves after the finger. With a maxDistance of 100 the centre would move 50; coming back 10
    // then gives 2 * 40 / 100 * 90 = 72 degrees. A centre left at the start would still give 90.
    Drag({0, slider.maxDistance});
    EXPECT_FLOAT_EQ(aim.shootAngle, 90);
    // The centre must move once for the excess and then rest. If it crept on each frame, the aim
    // would sink under a still finger.
    Frames(3);
    EXPECT_FLOAT_EQ(aim.shootAngle, 90) << "a finger held still keeps its aim";
    Drag({0, slider.maxDistance - 10});
    EXPECT_LT(aim.shootAngle, 90) << "moving back lowers the aim at once";
    EXPECT_NEAR(aim.shootAngle, 90 - 10 * slider.sensitivity / slider.maxDistance * 90, 1e-3f);
}

TEST_F(FireTest, AFixedWeaponOnlyFiresAndAMissingWidgetNeverDoes) {
    auto& aim = controls->GetShootInfo();
    // With no widget to press, the fire command is given directly; it must not produce an active
    // shot.
    controls->ShootBtn();
    Frames(1);
    EXPECT_FALSE(aim.shootActive) << "no widget chosen yet";
    controls->NoneShootBtn();

    Choose(ControllerShootTypes::Fixed);
    start = CenterOf("Controls/Fire/Fixed");
    input.PointerDown(1, start);
    // No frame has run since the pointer went down, so the press and the move arrive together. The
    // upward drag must leave the angle at 0.
    Drag({0, 40});
    EXPECT_TRUE(controls->GetShootInfo().shootActive);
    EXPECT_EQ(controls->GetShootInfo().shootAngle, 0);
    EXPECT_FALSE(At("Controls/Fire/Analogic").ActiveSelf()) << "one widget per race";
}

TEST_F(HudTest, TheSkillButtonShowsTheChargeAndLightsWhenReady) {
    auto* button = GameInterfaceControllerSkill::data.Get();
    ASSERT_NE(button, nullptr);
    RaceCarStatusSkill status;
    // The button goes on reading this status: the changes below show up after a frame without
    // another Setup. The object must therefore outlive those frames.
    button->Setup(status);
    auto& plate = *button->buttonImage;
    EXPECT_EQ(plate.color, button->cooldownColor.button);
    status.current = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(button->imageFill->fillAmount, 0.5f);
    EXPECT_FALSE(button->effectReady->IsAlive());

    status.current = 1;
    status.actived = true;
    Frames(1);
    EXPECT_TRUE(button->effectReady->IsAlive());
    EXPECT_EQ(plate.color, button->readyColors.button);
    EXPECT_EQ(button->iconImage->color, button->readyColors.icon);

    // Dropping from ready to an empty, inactive charge is what the button shows as a use of the
    // skill, so the active effect starts while the plate returns to its cooldown colour.
    status.current = 0;
    status.actived = false;
    Frames(1);
    EXPECT_TRUE(button->effectActive->IsAlive()) << "just used";
    EXPECT_EQ(plate.color, button->cooldownColor.button);
    EXPECT_FLOAT_EQ(button->imageFill->fillAmount, 0);
}

TEST_F(HudTest, HackColoursReachEveryNamedImageAndNormalColoursRepaintTheSkill) {
    auto* effects = GameInterfaceControllerEffects::data.Get();
    ASSERT_NE(effects, nullptr);
    RaceCarStatusSkill status{0.3f, false};
    GameInterfaceControllerSkill::data->Setup(status);
    effects->SetHackColors();
    EXPECT_EQ(At("Controls/Steering/Brake/Button").Get<Image>()->color, effects->hackColors.button);
    EXPECT_EQ(At("Controls/Steering/Brake/Button/Icon").Get<Image>()->color, effects->hackColors.icon);
    EXPECT_EQ(At("Controls/Fire/Fixed/BackArea").Get<Image>()->color, effects->hackColors.backArea);
    EXPECT_EQ(At("Controls/Skill/Button").Get<Image>()->color, effects->hackColors.button);
    // The skill button does not take the general normal colours. Its status is not ready, at a
    // charge of 0.3, so it returns to its own cooldown colour. No frame runs before the checks, so
    // both calls must paint at once.
    effects->SetNormalColors();
    EXPECT_EQ(At("Controls/Steering/Brake/Button").Get<Image>()->color, effects->normalColors.button);
    EXPECT_EQ(At("Controls/Skill/Button").Get<Image>()->color,
              GameInterfaceControllerSkill::data->cooldownColor.button);
}

} // namespace
} // namespace gf

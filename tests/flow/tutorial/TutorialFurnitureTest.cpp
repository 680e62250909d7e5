// The tutorial's speech box, help pop-up and control gate, built from the shipped templates on a 1280 x 720
// screen and driven through real clicks and keys.

#include "core/ui/LocalizationUtilities.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "flow/tutorial/TutorialControls.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialGuide.h"
#include "flow/tutorial/TutorialUtilities.h"
#include "race/control/RaceCarInterfaceController.h"
#include "race/util/GameTime.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "support/SourceDir.h"

#include <filesystem>

namespace gf {
namespace {

// Builds a small UI world per test, instantiates one shipped template in it and checks what the
// player would see: alphas, label texts, active nodes and the time scale. Furniture opens the
// content folder and loads the string tables, Make puts a template on the scene, and Wait or Click
// moves the world on frame by frame. Gate builds on that with the tutorial HUD and also presses
// keys, reading the resulting actions from the controls object. Components are reached through
// their static handles, so a template has to be made before its handle is used.
const std::filesystem::path shipped = gf::test::SourceDir() / "content";

// The subsystems are plain members lent to the world, so the fixture owns them and must detach
// them before they die. The set-up order matters: the content folder is opened before a test can
// instantiate a template, and the language is chosen before the tables are loaded.
struct Furniture : test::UiTest {
    Furniture() {
        world->AddSubsystem(text);
        world->AddSubsystem(tweens);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(shipped);
        world->AddSubsystem(strings);
        EXPECT_TRUE(strings.SelectLanguage("en"));
        // The lines are read the moment they are shown, so the tables must be there before.
        for (const char* table : {"Tutorial", "Cars"}) EXPECT_NE(strings.LoadTableNow(table), nullptr);
    }
    // The world is closed here rather than left to the base class, because the members text,
    // strings and tweens are already destroyed by the time the base destructor runs.
    ~Furniture() override {
        world->RemoveSubsystem(tweens);
        world->RemoveSubsystem(strings);
        CloseWorld();
        SpriteAtlas::Clear();
    }
    // Puts the template under a new root called name and returns the template's own node, not that
    // root. The two frames let its components start, so that handles such as
    // TutorialDialog::Instance can be read straight afterwards.
    Node& Make(const char* templ, const char* name) {
        Node& n = Content::Get().Instantiate(templ, world->ActiveScene()->CreateRoot(name));
        Frames(2);
        return n;
    }
    // Pausing works only in tests that call this; the locked talk leaves it out and checks that
    // time keeps running.
    void WithTimeControl() { world->ActiveScene()->CreateRoot("Time").Add<GameTime>(); }
    // Taps the middle of the 1280 x 720 screen and runs the frame that handles the tap. Buttons
    // elsewhere are tapped through ScreenRectOf instead.
    void Click() {
        input.Tap({640, 360});
        Frames(1);
    }
    /// Unscaled seconds of frames: the box runs while the game stands still.
    void Wait(double seconds) { Frames(int(seconds * 60)); }
    // The node's own group alpha, without its parents' share; the node must carry a CanvasGroup.
    static float AlphaOf(Node& n) { return n.Get<CanvasGroup>()->alpha; }
    // Reads the label as it stands now, so while a line types in this is shorter than the full
    // text.
    static std::string LineText(Node& box) { return box.Find("Box/Line/Text")->Get<Label>()->text; }
    static std::string Text(const char* key) { return TutorialDialog::TextOf(key); }

    TextSystem text{shipped.string()};
    Localization strings{shipped.string(), "en"};
    TweenSystem tweens;
};

// Follows one talk of two lines through its taps: the first completes line one, the second moves
// to line two, the third closes the box and gives the game its time back.
TEST_F(Furniture, APausedTalkTypesEachLineStopsTheGameAndEndsItselfAfterTheLastTap) {
    WithTimeControl();
    Node& box = Make("flow/tutorial/dialog", "Dialog");
    auto& dialog = *TutorialDialog::Instance.Get();
    // A key missing from the table comes back as itself, so without this check the later text
    // comparisons would still pass on untranslated keys.
    ASSERT_NE(Text("tutorial-start-1"), "tutorial-start-1") << "the line comes from the Tutorial table";

    dialog.ShowDialog({"tutorial-start-1", "tutorial-start-2"}, true, true, true, false);
    EXPECT_FALSE(dialog.isDiologueFinish);
    EXPECT_FALSE(dialog.locked);
    // Half a second is 30 frames: long enough for the veil to reach full alpha and the game to
    // stop, short enough that the first line is still typing.
    Wait(0.5);
    EXPECT_EQ(Time::TimeScale(), 0) << "a paused talk stops the game";
    EXPECT_NEAR(AlphaOf(*box.Find("VeilBlack")), 1, 1e-4);
    EXPECT_TRUE(box.Find("VeilBlack")->Get<CanvasGroup>()->blocksRaycasts) << "the dark veil keeps taps off the race";
    EXPECT_EQ(AlphaOf(*box.Find("VeilClear")), 0);
    std::string typing = LineText(box);
    EXPECT_LT(typing.size(), Text("tutorial-start-1").size()) << "the line is still typing";

    Click();
    EXPECT_EQ(LineText(box), Text("tutorial-start-1")) << "a tap while typing completes the line";
    EXPECT_FALSE(dialog.allTextsShowed) << "it is not the last line";
    // A full second without input shows that the completing tap is not also taken as the tap that
    // moves on.
    Wait(1);
    EXPECT_EQ(LineText(box), Text("tutorial-start-1")) << "the completing tap does not go on";
    EXPECT_TRUE(box.Find("Box/Tap")->ActiveSelf()) << "the tap hint waits for the next tap";

    Click();
    // Three seconds cover the typing of the whole second line, so the next tap closes the talk
    // instead of completing the text.
    Wait(3);
    EXPECT_EQ(LineText(box), Text("tutorial-start-2"));
    EXPECT_TRUE(dialog.allTextsShowed);
    EXPECT_FALSE(dialog.isDiologueFinish) << "the box waits for the last tap";
    EXPECT_EQ(Time::TimeScale(), 0);

    Click();
    Wait(0.6);
    EXPECT_TRUE(dialog.isDiologueFinish);
    EXPECT_NEAR(Time::TimeScale(), 1, 1e-4) << "the pause ends with the talk";
    EXPECT_NEAR(AlphaOf(*box.Find("VeilBlack")), 0, 1e-4);
    EXPECT_FALSE(box.Find("VeilBlack")->Get<CanvasGroup>()->blocksRaycasts);
    EXPECT_NEAR(AlphaOf(*box.Find("Box")), 0, 1e-4);
}

// Covers hints shown with auto-hide off: taps have no effect on them, and only HideText takes them
// away.
TEST_F(Furniture, ASingleHintLineShowsOnlyItsFirstKeyWithoutVeilAndStaysUntilHidden) {
    WithTimeControl();
    Node& box = Make("flow/tutorial/dialog", "Dialog");
    auto& dialog = *TutorialDialog::Instance.Get();
    // Any veil and keep-open flags: without auto-hide there is never a veil.
    dialog.ShowDialog({"tutorial-rotate-1", "tutorial-rotate-2"}, false, false, true, false);
    Wait(3);
    EXPECT_EQ(LineText(box), Text("tutorial-rotate-1"));
    // Four taps would be more than enough to finish and close a two-line talk, so an unchanged
    // line shows that taps are ignored here.
    for (int i = 0; i < 4; ++i) Click();
    Wait(3);
    EXPECT_EQ(LineText(box), Text("tutorial-rotate-1")) << "only the first key, and taps do not move it";
    EXPECT_FALSE(dialog.allTextsShowed);
    EXPECT_FALSE(dialog.isDiologueFinish);
    EXPECT_NEAR(AlphaOf(*box.Find("Box")), 1, 1e-4);
    EXPECT_EQ(AlphaOf(*box.Find("VeilBlack")), 0);
    EXPECT_EQ(AlphaOf(*box.Find("VeilClear")), 0);
    EXPECT_NEAR(Time::TimeScale(), 1, 1e-4);

    dialog.HideText();
    Wait(0.5);
    EXPECT_TRUE(dialog.isDiologueFinish);
    EXPECT_NEAR(AlphaOf(*box.Find("Box")), 0, 1e-4);

    // Kept open: the next hint reuses the box already on screen.
    dialog.ShowDialog({"tutorial-rotate-1"}, false, false, false, false);
    // Lets the box come in fully, so that the next call starts from alpha 1.
    Wait(1);
    // Apart from the key, only the last flag differs from the call before: it asks to keep the
    // open box.
    dialog.ShowDialog({"tutorial-weapon-2"}, false, false, false, true);
    // One frame is the point of the check: a box that replayed its entrance would still be well
    // below full alpha.
    Frames(1);
    EXPECT_NEAR(AlphaOf(*box.Find("Box")), 1, 1e-4) << "keep open does not replay the box";
    Wait(3);
    EXPECT_EQ(LineText(box), Text("tutorial-weapon-2"));
}

TEST_F(Furniture, ALockedTalkKeepsItsLastLineAndTheVeilHideTextLeavesTheVeil) {
    // No time controller here, as in the menu: the talk runs and nothing pauses.
    Node& box = Make("flow/tutorial/dialog", "Dialog");
    auto& dialog = *TutorialDialog::Instance.Get();
    // The second key is deliberately absent from the table, which tells the fallback text apart
    // from a translated line.
    dialog.ShowAndLockDialog({"tutorial-finish-1", "no-such-line"});
    EXPECT_TRUE(dialog.locked);
    // The first line has to be whole before the click, or the tap would complete it instead of
    // moving on to the second.
    Wait(2);
    Click();
    Wait(2);
    EXPECT_EQ(LineText(box), "no-such-line") << "a key the table lacks shows itself";
    EXPECT_TRUE(dialog.allTextsShowed);
    // In an unlocked talk this tap on the last line would close the box; here nothing may change.
    Click();
    Wait(1);
    EXPECT_FALSE(dialog.isDiologueFinish) << "a locked talk never closes itself";
    EXPECT_NEAR(AlphaOf(*box.Find("Box")), 1, 1e-4);
    EXPECT_EQ(LineText(box), "no-such-line");
    EXPECT_EQ(Time::TimeScale(), 1);

    dialog.HideText();
    Wait(1);
    EXPECT_TRUE(dialog.isDiologueFinish);
    EXPECT_NEAR(AlphaOf(*box.Find("Box")), 0, 1e-4);
    EXPECT_NEAR(AlphaOf(*box.Find("VeilBlack")), 1, 1e-4) << "the veil stays for the caller";
}

TEST_F(Furniture, TheSpeakerSwitchesPortraitAndName) {
    Node& box = Make("flow/tutorial/dialog", "Dialog");
    auto& dialog = *TutorialDialog::Instance.Get();
    // A lambda, so that the label is read afresh on each call, before and after the speaker
    // changes.
    auto name = [&] { return box.Find("Box/Name/Label")->Get<Label>()->text; };
    EXPECT_TRUE(box.Find("Box/Portrait/Zodezov")->ActiveSelf());
    EXPECT_FALSE(box.Find("Box/Portrait/Predator")->ActiveSelf());
    EXPECT_EQ(name(),
              LocalizationUtilities::GetLocalizedString(LocalizationUtilities::TableName::Tutorial, "zodezov-river"));
    // The two names come from different tables, Tutorial and Cars, which is why the fixture loads
    // both.
    dialog.ChangeAvatar(TutorialDialog::AvatarType::Predator);
    Frames(2);
    EXPECT_FALSE(box.Find("Box/Portrait/Zodezov")->ActiveSelf());
    EXPECT_TRUE(box.Find("Box/Portrait/Predator")->ActiveSelf());
    EXPECT_EQ(name(), LocalizationUtilities::GetLocalizedString(LocalizationUtilities::TableName::Cars,
                                                                "predator-pilotname-simple"));
}

TEST_F(Furniture, TheHelpPopUpPicksItsTypeAndRunsTheCallbackOnceOnGotIt) {
    WithTimeControl();
    Node& guide = Make("flow/tutorial/guide", "Guide");
    auto& popUp = *TutorialGuide::Instance.Get();
    ASSERT_FALSE(popUp.types.empty());
    // The game is paused before the pop-up opens, so a fade that ran on scaled time would never
    // advance and the alpha check below would fail.
    GameTime::PauseGame(0, 0.01f);
    Wait(0.2);
    int closed = 0;
    // The unknown name exercises the fallback to the first entry of types, which is why the list
    // must not be empty.
    popUp.ShowToClose("no-such-type", [&] { ++closed; });
    Wait(0.5);
    EXPECT_NEAR(AlphaOf(guide), 1, 1e-4) << "the pop-up opens on unscaled time over a paused game";
    EXPECT_EQ(guide.Find("Panel/Pictures/One")->Get<Image>()->sprite, popUp.types.front().images[0])
        << "an unknown type shows the first";
    EXPECT_TRUE(guide.Find("Panel/GotIt")->ActiveSelf());

    Tap(ScreenRectOf(*guide.Find("Panel/GotIt")).Center());
    Wait(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(AlphaOf(guide), 0, 1e-4);
    EXPECT_FALSE(guide.Find("Panel/GotIt")->ActiveSelf());
    // Closes a second time by a direct call, as the button is already inactive; the count stays at
    // 1 only if the first close dropped the callback.
    popUp.CloseWaitToClose();
    EXPECT_EQ(closed, 1) << "the callback runs once";
}

// The physics step has to scale with time: a step of 0.02 at a time scale of 0.5 becomes 0.01, so
// the physics runs as many steps per frame as before.
TEST_F(Furniture, TheTimeEasingRisesGentlyToItsTargetAndDropsAtOnceKeepingThePhysicsStepInProportion) {
    auto& easing = world->ActiveScene()->CreateRoot("Easing").Add<TutorialUtilities>();
    Frames(1);
    // Taken before any slowing, as the reference for each later proportion.
    const float step = Time::FixedDeltaTime();
    easing.SlowTimeScale();
    Frames(1);
    EXPECT_NEAR(Time::TimeScale(), easing.timeScaleSlow, 1e-5) << "down at once";
    EXPECT_NEAR(Time::FixedDeltaTime(), step * easing.timeScaleSlow, 1e-6);
    easing.ResetTimeScale();
    // Six frames are a tenth of a second, which catches the scale on its way up, between the slow
    // value and 1.
    Frames(6);
    float rising = Time::TimeScale();
    EXPECT_GT(rising, easing.timeScaleSlow);
    EXPECT_LT(rising, 1) << "up gently, on unscaled time";
    EXPECT_NEAR(Time::FixedDeltaTime(), step * rising, 1e-6);
    Frames(60);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_NEAR(Time::FixedDeltaTime(), step, 1e-6);
    easing.StopTimeScale();
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    // Starts from a full stop, where scaled time adds nothing per frame; the rise can only happen
    // on unscaled time.
    easing.ResetTimeScale();
    Frames(90);
    EXPECT_EQ(Time::TimeScale(), 1);
}

// The Furniture constructor has already opened the content when this one runs. The three pointers
// only refer to objects of the scene and own nothing.
struct Gate : Furniture {
    Gate() {
        hud = &Make("flow/tutorial/hud", "Race");
        gate = TutorialControls::data.Get();
        controls = GameInterfaceController::data.Get();
    }
    Node& At(const char* path) { return *hud->Find(path); }
    float KeyAlpha(const char* path) { return At(path).Find("Key")->GetInChildren<Image>()->color.a; }
    // Counts a control as hidden just before its fade has fully ended, and looks at the group
    // alone, not at whether taps still reach it.
    bool Hidden(const char* path) { return At(path).Get<CanvasGroup>()->alpha < 0.01f; }
    // A pressed key stays down until it is released, so each test pairs the two calls; otherwise
    // the held key would colour the next check.
    void Key(const char* key, bool down) {
        down ? input.PressKey(key) : input.ReleaseKey(key);
        Frames(1);
    }
    Node* hud = nullptr;
    TutorialControls* gate = nullptr;
    GameInterfaceController* controls = nullptr;
};

constexpr const char* left = "Controls/Steering/RotateLeft";
constexpr const char* right = "Controls/Steering/RotateRight";

TEST_F(Gate, ControlsComeInLessonByLessonAndLockedOnesIgnoreTapsAndKeys) {
    ASSERT_TRUE(gate && controls);
    for (const char* path : {left, right, "Controls/Steering/Brake", "Controls/Skill", "Controls/Fire"})
        EXPECT_TRUE(Hidden(path)) << path << ": every control waits for its lesson";
    Key("d", true);
    EXPECT_EQ(controls->rotateAction, ControllerRotateAction::None) << "no key works before its lesson";
    Key("d", false);

    gate->ShowRotateControls();
    Wait(0.6);
    EXPECT_FALSE(Hidden(left));
    EXPECT_FALSE(Hidden(right));
    // Showing the pair makes both visible but unlocks only the right one. The left one's key image
    // is dimmed to half, and neither its key nor a tap may turn the car.
    EXPECT_FALSE(At(left).Get<Button>()->interactable) << "only rotate-right works in the flip lessons";
    EXPECT_TRUE(At(right).Get<Button>()->interactable);
    EXPECT_NEAR(KeyAlpha(left), 0.5f, 1e-4);
    Key("a", true);
    EXPECT_EQ(controls->rotateAction, ControllerRotateAction::None);
    Key("a", false);
    Key("d", true);
    EXPECT_EQ(controls->rotateAction, ControllerRotateAction::Right);
    Key("d", false);
    Tap(ScreenRectOf(At(left)).Center());
    EXPECT_NE(controls->rotateAction, ControllerRotateAction::Left);

    // Now the right key is locked as well, although it worked a moment ago and both buttons are
    // still on screen.
    gate->DisableRotateControls();
    Key("d", true);
    EXPECT_EQ(controls->rotateAction, ControllerRotateAction::None);
    Key("d", false);

    gate->HideAllControls();
    Wait(0.6);
    EXPECT_TRUE(Hidden(left));
    // Checked apart from the alpha, since a group faded to nothing could still catch taps meant
    // for what lies beneath.
    EXPECT_FALSE(At(left).Get<CanvasGroup>()->blocksRaycasts) << "a hidden control takes no taps";
}

// The second argument of DisableControl reads against the name: false locks, true unlocks. With an
// authored alpha of 0.8 the calls below give 0.4, 0.2, 0.4, 0.8 and again 0.8, so two locks need
// two unlocks to restore the colour.
TEST_F(Gate, LockingHalvesTheImagesEachTimeAndUnlockingDoublesOnceNeverPastFull) {
    gate->ShowSkillControls();
    const char* skill = "Controls/Skill";
    auto icon = [&] { return At(skill).Find("Button/Icon")->Get<Image>()->color.a; };
    float full = icon();
    TutorialControls::DisableControl(gate->skillControl, false);
    TutorialControls::DisableControl(gate->skillControl, false);
    EXPECT_NEAR(icon(), full * 0.25f, 1e-4);
    TutorialControls::DisableControl(gate->skillControl, true);
    EXPECT_NEAR(icon(), full * 0.5f, 1e-4);
    TutorialControls::DisableControl(gate->skillControl, true);
    TutorialControls::DisableControl(gate->skillControl, true);
    EXPECT_NEAR(icon(), full, 1e-4) << "unlocking never brightens past the authored colour";
    Key("w", true);
    EXPECT_EQ(controls->skillAction, ControllerSkillAction::Active);
    Key("w", false);
    gate->DisableSkillControls();
    Key("w", true);
    EXPECT_EQ(controls->skillAction, ControllerSkillAction::None) << "a locked skill's key does nothing";
    Key("w", false);
}

TEST_F(Gate, TheShootButtonForcesFireOnlyWhileItsLessonHoldsIt) {
    // The gate installs this hook, and the lines below call it, so it has to be there first.
    ASSERT_TRUE(RaceCarInterfaceController::forceShoot);
    EXPECT_FALSE(RaceCarInterfaceController::forceShoot());
    gate->ShowShootControls(true);
    EXPECT_TRUE(gate->CanShoot());
    EXPECT_TRUE(RaceCarInterfaceController::forceShoot());
    for (auto* button : gate->shootControl->GetAllInChildren<Button>(true)) EXPECT_TRUE(button->interactable);
    gate->DisableWeaponControls();
    EXPECT_FALSE(RaceCarInterfaceController::forceShoot());
    for (auto* button : gate->shootControl->GetAllInChildren<Button>(true)) EXPECT_FALSE(button->interactable);
    // A side effect to know about: locking the brake turns shooting on again, even though the
    // weapon controls were locked just before.
    gate->DisableBrakeControls();
    EXPECT_TRUE(gate->CanShoot()) << "the barrier's shooting phase";
    gate->HideAllControls();
    EXPECT_FALSE(gate->CanShoot());
    EXPECT_EQ(controls->shootAction, ControllerShootAction::None);
}

TEST_F(Gate, LeavingTheTutorialGivesTheKeysAndTheGunBack) {
    // Destroys the root that Make created, and the whole HUD with it; the frames that follow let
    // the removal take effect.
    Behaviour::Destroy(hud->Parent());
    Frames(2);
    // Without parentheses this tests whether a hook is installed at all, not what it returns. Both
    // hooks are static and outlive the scene, so one left behind would still call into the
    // destroyed gate.
    EXPECT_FALSE(RaceCarInterfaceController::forceShoot);
    EXPECT_FALSE(GameInterfaceController::keyAllowed);
}

} // namespace
} // namespace gf

/*
 * Checks tweens made from XML by stepping frames of 0.1 s and comparing node and component values
 * with worked-out ones. The first fixture adds a position tween to a panel node and hands out the
 * Tweener inside the component; the second opens a small content folder whose theme holds presets
 * and loads scenes from it. A Tweener goes through its delay, then its plays, and reports play,
 * completion and rewind to listeners. Expected positions follow from the time past the delay: at
 * 10 units a second, 0.2 s gives 2.
 */
#include "engine/anim/Tween.h"
#include "engine/anim/AnimFixture.h"
#include "engine/anim/TweenPresets.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/SourceDir.h"

#include <cmath>

namespace gf {
namespace {

struct Tweens : test::AnimTest {
    Scene& sc = OpenScene();
    Node& root = sc.CreateRoot("Panel");

    // x from 0 to 10 in one second, linear, after half a second of delay.
    Tweener& Slide(const std::string& extra = {}, const char* delay = "0.5") {
        // `extra` is spliced into the element as further attributes. The delay has its own
        // parameter, because an XML attribute may stand only once in an element and a second delay
        // in `extra` would be malformed.
        auto& t = AddFrom<Tween>(root, R"(<Tween id="Slide" property="position" from="0 0" to="10 0" duration="1"
                                         ease="Linear" delay=")" +
                                           std::string(delay) + "\" " + extra + "/>");
        // Instance() is null when the property finds no target, so the attributes passed in must
        // yield a tween.
        return *t.Instance();
    }
    float X() const { return root.localPosition.x; }
    void Step(int frames) { Frames(frames, 0.1); }
};

TEST_F(Tweens, RestartReplaysTheDelayAndCompletionIsReportedOnce) {
    Tweener& t = Slide();
    int completions = 0;
    t.onComplete.Add([&] { ++completions; });
    Step(5);
    EXPECT_FLOAT_EQ(X(), 0);
    Step(5);
    EXPECT_NEAR(X(), 5, 1e-4);
    // Five steps would reach the end; the other five show that a finished tween holds its value
    // and does not report again.
    Step(10);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive()) << "a completed tween stays alive";
    EXPECT_EQ(completions, 1);

    t.Restart();
    EXPECT_FLOAT_EQ(X(), 0) << "restart jumps to the start at once";
    EXPECT_TRUE(t.IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(X(), 0) << "the delay plays again";
    // 0.4 s + 0.6 s make 1 s since the restart, half of it delay, so x is 5 as in the first run.
    Step(6);
    EXPECT_NEAR(X(), 5, 1e-4);
    Step(5);
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, BackwardsPlaysFromWhereItStandsWithoutTheDelayAndReportsTheRewind) {
    Tweener& t = Slide();
    int rewinds = 0;
    t.onRewind.Add([&] { ++rewinds; });
    Step(10); // half-way
    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    // From 5, 0.2 s back gives 3 and 0.3 s more reaches 0, with no wait for the delay. Arriving at
    // the start counts as a rewind, not as completion.
    Step(2);
    EXPECT_NEAR(X(), 3, 1e-4);
    Step(3);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(t.IsComplete());

    // Forwards again from the start: the delay is owed again, as after a rewind.
    t.PlayForward();
    Step(5);
    EXPECT_FLOAT_EQ(X(), 0);
    Step(2);
    EXPECT_NEAR(X(), 2, 1e-4);
}

TEST_F(Tweens, PauseRewindCompleteAndGoto) {
    Tweener& t = Slide();
    int plays = 0, rewinds = 0;
    t.onPlay.Add([&] { ++plays; });
    t.onRewind.Add([&] { ++rewinds; });
    Step(7);
    EXPECT_EQ(plays, 1) << "play is reported when the delay is over";
    t.Pause();
    Step(5);
    EXPECT_NEAR(X(), 2, 1e-4);
    t.Play();
    EXPECT_EQ(plays, 2) << "and again on each resume";
    t.Complete();
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(t.IsComplete());
    t.Rewind();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    // After a rewind the delay would be owed again, but Goto sets a place within the play itself.
    // The true keeps it playing, so one step later x is 2.5 + 1 = 3.5.
    t.Goto(0.25f, true);
    EXPECT_NEAR(X(), 2.5, 1e-4);
    Step(1);
    EXPECT_NEAR(X(), 3.5, 1e-4) << "a jump lands past the delay";
}

TEST_F(Tweens, LoopsYoyoAndDurationWithLoops) {
    Node& once = sc.CreateRoot("Once");
    auto& zero = AddFrom<Tween>(once, R"(<Tween property="position" from="0 0" to="4 0" duration="0.2" loops="0"/>)");
    Step(3);
    EXPECT_TRUE(zero.Instance()->IsComplete());
    EXPECT_FLOAT_EQ(once.localPosition.x, 4) << "no loops plays once and stays at the end";

    Tweener& yoyo = Slide(R"(loops="2" loopType="Yoyo")");
    // Duration counts the loops, 2 * 1 s; with false it is that of one play. The 0.5 s delay is in
    // neither.
    EXPECT_FLOAT_EQ(yoyo.Duration(), 2);
    EXPECT_FLOAT_EQ(yoyo.Duration(false), 1);
    Step(20); // 0.5 delay, then 1.5 of the two plays
    // The first play went out to 10 and the second is half-way back. A yoyo of two plays completes
    // at its start, so complete does not mean that x is at `to`.
    EXPECT_NEAR(X(), 5, 1e-4);
    EXPECT_EQ(yoyo.CompletedLoops(), 1);
    Step(5);
    EXPECT_NEAR(X(), 0, 1e-4);
    EXPECT_TRUE(yoyo.IsComplete());

    Node& other = sc.CreateRoot("Spinner");
    auto& spin = AddFrom<Tween>(other, R"(<Tween id="Spin" property="rotation" from="0" to="360" duration="1"
                                         ease="Linear" loops="-1"/>)");
    EXPECT_TRUE(std::isinf(spin.Instance()->Duration()));
    // 2.5 plays: the third has covered half of its 360 degrees, and the two before it are not
    // added up.
    Frames(25, 0.1);
    EXPECT_NEAR(other.localRotation, 180, 1e-3);
    spin.Instance()->Complete();
    EXPECT_FALSE(spin.Instance()->IsComplete()) << "a tween without end cannot be completed";
}

TEST_F(Tweens, OwnTimeScaleAndUnscaledTime) {
    Tweener& scaled = Slide(R"(timeScale="2")", "0");
    Node& pauseMenu = sc.CreateRoot("PauseMenu");
    auto& unscaled = AddFrom<Tween>(pauseMenu, R"(<Tween id="Pause" property="position" from="0 0" to="10 0"
                                               duration="1" ease="Linear" unscaledTime="true"/>)");
    // The tween's own scale multiplies the frame time: 0.2 s at 2 is 0.4 s, so x = 4, while the
    // menu has run 0.2 s.
    Step(2);
    EXPECT_NEAR(X(), 4, 1e-4);
    Time::SetTimeScale(0);
    Step(3);
    EXPECT_NEAR(X(), 4, 1e-4) << "scaled time stands still in pause";
    EXPECT_NEAR(pauseMenu.localPosition.x, 5, 1e-4) << "the pause menu still moves";
    // With the global scale left at 0 the next steps would not move the tween. At 1 again, and
    // with the tween's own 0.5, 0.2 s counts as 0.1 s and takes x from 4 to 5.
    Time::SetTimeScale(1);
    scaled.SetTimeScale(0.5f);
    Step(2);
    EXPECT_NEAR(X(), 5, 1e-4);
    (void)unscaled;
}

TEST_F(Tweens, NotPlayedOnStartIsAliveButUninitialisedAndLeavesTheNodeAlone) {
    root.localPosition = {3, 4, 0};
    Tweener& t = Slide(R"(playOnStart="false")");
    // `from` would have put x at 0. It stays at 3 because the start value is not applied until the
    // tween is initialised, here by Restart.
    Step(20);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsInitialized());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(X(), 3);
    t.Restart();
    EXPECT_TRUE(t.IsInitialized());
}

TEST_F(Tweens, OffsetsAreRelativeAndScaleTakesOneNumberForBothAxes) {
    root.localPosition = {100, 50, 2};
    // With no `to`, the offset runs to zero, the node's own place. It applies at once: 50 - 40 =
    // 10, then 50 - 20 = 30 half-way.
    AddFrom<Tween>(root, R"(<Tween id="Rise" property="offset" from="0 -40" duration="1" ease="Linear"/>)");
    AddFrom<Tween>(root, R"(<Tween id="Pop" property="scale" from="0.5" to="1" duration="1" ease="Linear"/>)");
    EXPECT_FLOAT_EQ(root.localPosition.y, 10);
    EXPECT_FLOAT_EQ(root.localScale.x, 0.5f);
    Step(5);
    EXPECT_NEAR(root.localPosition.y, 30, 1e-4);
    EXPECT_NEAR(root.localScale.y, 0.75f, 1e-4);
    // The tween has to take this position as its new base, free of any offset. At 0.6 s the offset
    // is -40 * 0.4 = -16, so y is 184.
    root.localPosition = {300, 200, 2}; // a layout pass places the node anew
    Step(1);
    EXPECT_NEAR(root.localPosition.y, 200 - 16, 1e-3) << "offsets follow the new place";
    Step(4);
    EXPECT_EQ(root.localPosition, Vec3(300, 200, 2));
    EXPECT_FLOAT_EQ(root.localScale.z, 1);
}

TEST_F(Tweens, ColourAlphaAndMissingTargets) {
    // The coloured component must be on the node before the tween is added, since the tween looks
    // for its target when it is made.
    auto& swatch = root.Add<test::Swatch>();
    AddFrom<Tween>(root, R"(<Tween id="Flash" property="color" from="#ff0000" to="#0000ff" duration="1"
                           ease="Linear"/>)");
    Step(5);
    EXPECT_NEAR(swatch.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(swatch.color.b, 0.5f, 1e-4);

    AddFrom<Tween>(root, R"(<Tween id="Glow" property="glow"/>)", 1);
    EXPECT_NE(lastErrors.at(0).find("no tween property 'glow'"), std::string::npos) << lastErrors.at(0);
    test::ExpectErrors(1); // and the component, left with it, has no tween

    // The interface's own components, as content places them.
    Node& bar = sc.CreateRoot("GasBar");
    auto& image = bar.Add<Image>();
    auto& group = bar.Add<CanvasGroup>();
    AddFrom<Tween>(bar, R"(<Tween id="Gas" property="fill" from="1" to="0.5" duration="1" ease="Linear"/>)");
    AddFrom<Tween>(bar, R"(<Tween id="Gas" property="alpha" from="0" to="1" duration="1" ease="Linear"/>)");
    // The three tweens share an id and a node and run side by side. This one has no `from`, so it
    // starts at the image's own colour.
    AddFrom<Tween>(bar, R"(<Tween id="Gas" property="color" to="#000000" duration="1" ease="Linear"/>)");
    Step(5);
    EXPECT_NEAR(image.fillAmount, 0.75f, 1e-4);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4) << "a group's alpha before its image's";
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image.color.a, 1);

    Node& bare = sc.CreateRoot("Bare");
    test::ExpectErrors(1);
    auto& wrong = AddFrom<Tween>(bare, R"(<Tween id="Fade" property="alpha" to="0"/>)");
    EXPECT_EQ(wrong.Instance(), nullptr);
    EXPECT_NE(Log::LastError().find("alpha"), std::string::npos);
}

TEST_F(Tweens, TypedTextCountsCharactersAndTakesANewEndValue) {
    // The count is by characters: 0.4 of 5 is 2. The é takes two bytes in UTF-8, so a cut by bytes
    // could split it.
    EXPECT_EQ(TypedText("", "héllo", 0.4f), "hé");
    EXPECT_EQ(TypedText("abcdef", "XY", 0.5f), "Xbcdef") << "typing replaces the old text letter by letter";
    EXPECT_EQ(TypedText("", "héllo", 1), "héllo");

    auto& label = root.Add<test::Typewriter>();
    auto& t = AddFrom<Tween>(root, R"(<Tween id="TutorialTextIn" property="text" from="" to="Hold to boost"
                                     duration="1.3" ease="Linear" playOnStart="false"/>)");
    t.Instance()->ChangeEndValue(TweenValue::Of("Tap"));
    t.Instance()->Restart();
    // 0.9 of 1.3 s is 0.69, and 0.69 * 3 letters makes 2 whole ones. At the old pace of ten
    // letters a second, Tap would be finished by now.
    Step(9);
    EXPECT_EQ(label.text, "Ta") << "the new end value keeps the duration";
    Step(4);
    EXPECT_EQ(label.text, "Tap");
}

// Scenes of a small content folder, with tween presets in its theme.
struct TweenContent : test::AnimTest {
    TweenContent() {
        Content::Get().Open(gf::test::SourceDir() / "tests/engine/anim/fixture");
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            return Content::Get().ResolveScene(n, name, index);
        });
        world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
    }
    // Presets are static and would carry over into later tests.
    ~TweenContent() override { TweenPresets::Clear(); }
};

TEST_F(TweenContent, PresetsComeFromTheThemeAndAttributesOverrideThem) {
    ASSERT_TRUE(world->LoadSceneNow("Store"));
    Scene& s = *world->ActiveScene();
    auto* lost = s.Find("ConnectionLost")->Get<Tween>();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->property, "offset");
    EXPECT_FLOAT_EQ(lost->duration, 0.4f);
    EXPECT_EQ(lost->ease, Ease::OutBack);
    EXPECT_FLOAT_EQ(lost->delay, 0.1f);
    EXPECT_FLOAT_EQ(TweenPresets::Find("fade")->duration, 0.2f) << "a preset takes theme values";

    // One node, two tweens: one element each, not one merged into the other.
    auto tweens = s.Find("BuyConfirm")->GetAll<Tween>();
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_EQ(tweens[0]->id, "BuyConfirm");
    EXPECT_EQ(tweens[1]->id, "BuyConfirmOut");
    EXPECT_FLOAT_EQ(tweens[0]->duration, 0.25f);
    EXPECT_FLOAT_EQ(tweens[1]->duration, 0.15f);
    EXPECT_EQ(system.WithId("BuyConfirmOut").size(), 1u);
}

TEST_F(TweenContent, AnUnknownPresetIsAnErrorAtItsLine) {
    // The load fails as a whole and logs one error, which names the file, the line and the unknown
    // preset.
    test::ExpectErrors(1);
    EXPECT_FALSE(world->LoadSceneNow("Misspelt"));
    EXPECT_NE(Log::LastError().find("misspelt.xml:3"), std::string::npos) << Log::LastError();
    EXPECT_NE(Log::LastError().find("sparkle"), std::string::npos);
}

TEST_F(Tweens, DieWithTheirObjectAndTheirListenersWithTheirOwners) {
    Tweener& t = Slide();
    Node& listener = sc.CreateRoot("Listener");
    auto& owner = listener.Add<test::Swatch>();
    int heard = 0;
    t.onPlay.Add([&] { ++heard; }, &owner);
    Behaviour::Destroy(listener);
    // 0.6 s goes past the delay, when play would be reported to a listener whose owner still
    // lives.
    Step(6);
    EXPECT_EQ(heard, 0) << "a listener goes with its owner";

    ASSERT_EQ(system.WithId("Slide").size(), 1u);
    // Held so that the tween can still be asked after its component is gone.
    auto held = system.FirstWithId("Slide");
    Behaviour::Destroy(root);
    Step(1);
    EXPECT_FALSE(held->IsActive());
    EXPECT_TRUE(system.WithId("Slide").empty());
    held->Restart();
    EXPECT_FALSE(held->IsPlaying()) << "a killed tween cannot be played";
}

TEST_F(Tweens, EasesStartAtZeroEndAtOneAndKeepTheirShape) {
    // Walks the enum by number, so the eases must be numbered without gaps, and one added after
    // InOutBounce is not covered until this bound moves.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(Ease(e), 0), 0) << EnumNames<Ease>::names[e];
        EXPECT_NEAR(Evaluate(Ease(e), 1), 1, 1e-5) << EnumNames<Ease>::names[e];
    }
    EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-5);
    // Eased fractions can leave the range 0 to 1, so code that applies them must not count on it.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "back overshoots";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
}

} // namespace
} // namespace gf

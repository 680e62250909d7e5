/*
 * Drives tweens by id or by object through AnimatorUtilities and counts the frames that waiting
 * tasks take to end. Most tests share one slide of 0.5 s delay and 1 s play, stepped at 0.1 s, so
 * positions and frame counts can be worked out exactly. The exact counts depend on tasks running
 * before tweens within a frame. The last tests cover the components that switch a canvas and
 * replay a tween.
 */
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/CanvasDoTween.h"
#include "core/ui/DotPlayAll.h"
#include "engine/anim/AnimFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"

namespace gf {
namespace {

// An empty component whose only use is to own the tasks that the tests start.
class Runner : public Behaviour {};

struct Panels : test::AnimTest {
    Scene& sc = OpenScene();
    Runner& runner = sc.CreateRoot("Runner").Add<Runner>();

    // Moves x from 0 to 10 in one second after half a second.
    Tween& Slide(Node& n, const std::string& id, const std::string& extra = {}) {
        // The extra attributes go in last, so a test can add loops or keep the tween from playing
        // on start.
        return AddFrom<Tween>(n, R"(<Tween id=")" + id +
                                     R"(" property="position" from="0 0" to="10 0" duration="1" delay="0.5"
                                     ease="Linear" )" +
                                     extra + "/>");
    }
    // At 0.1 s a frame a slide waits 5 frames, then moves 1 unit a frame and completes in frame
    // 15.
    void Step(int frames = 1) { Frames(frames, 0.1); }
    // Frames until the task ends, at most `limit`.
    int FramesUntilDone(const TaskHandle& h, int limit = 100) {
        // Returns 0 for a task that has already ended, and `limit` for one that is still running
        // when the count gives up.
        int n = 0;
        while (h.Running() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
};

TEST_F(Panels, ShowingAGroupHalfWayBackRestartsEveryTweenAfterItsFullDelay) {
    Node& a = sc.CreateRoot("A");
    Node& b = sc.CreateRoot("B");
    Slide(a, "Store");
    Slide(b, "Store");
    Step(15);
    // Backwards from 10 the slide loses 1 unit a frame, which puts it at 5 after the five frames
    // below.
    AnimatorUtilities::AnimateElement("Store", false);
    Step(5);
    EXPECT_NEAR(a.localPosition.x, 5, 1e-4);
    // Showing jumps both nodes to their start within the call. The five frames after it are the
    // full delay again, and the next two move them to 2.
    AnimatorUtilities::AnimateElement("Store", true);
    EXPECT_FLOAT_EQ(a.localPosition.x, 0);
    EXPECT_FLOAT_EQ(b.localPosition.x, 0);
    Step(5);
    EXPECT_FLOAT_EQ(b.localPosition.x, 0);
    Step(2);
    EXPECT_NEAR(a.localPosition.x, 2, 1e-4);
    EXPECT_NEAR(b.localPosition.x, 2, 1e-4);
}

TEST_F(Panels, AWaitOnAFinishedGroupLastsOneFrameAndOnAnUnknownIdNone) {
    Slide(sc.CreateRoot("A"), "Store");
    Slide(sc.CreateRoot("B"), "Store");
    Step(20);
    // The wait yields once even when nothing plays. With no tween to look at, as below, it ends
    // inside StartTask and never reports as running.
    auto h = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Store"));
    EXPECT_TRUE(h.Running());
    EXPECT_EQ(FramesUntilDone(h), 1);

    auto none = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Nothing"));
    EXPECT_FALSE(none.Running());
    auto empty = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation(AnimatorUtilities::TweenList{}));
    EXPECT_FALSE(empty.Running());
}

TEST_F(Panels, AWaitOnAPausedForwardTweenHoldsUntilItCompletesOrIsKilled) {
    Node& a = sc.CreateRoot("A");
    Tween& t = Slide(a, "Store");
    Step(10);
    t.Instance()->Pause();
    auto h = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Store"));
    // Getting the limit back means that the wait was still holding after 30 frames.
    EXPECT_EQ(FramesUntilDone(h, 30), 30);
    // Paused after 10 frames, the slide stands at 5 and has five frames of play left.
    t.Instance()->Play();
    // Tasks look before tweens move: it completes in frame 5, the look of frame 6 finds nothing running,
    // and the wait ends in frame 7.
    EXPECT_EQ(FramesUntilDone(h), 7);

    Node& b = sc.CreateRoot("B");
    Tween& paused = Slide(b, "Bank");
    paused.Instance()->Pause();
    auto killed = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Bank"));
    Step(3);
    EXPECT_TRUE(killed.Running());
    Behaviour::Destroy(b); // killed at the end of the next frame
    // The same lag as after a completion: the tween goes at the end of frame 1, the look of frame
    // 2 finds nothing, and the wait ends in frame 3.
    EXPECT_EQ(FramesUntilDone(killed), 3);
}

TEST_F(Panels, APausedBackwardsTweenDoesNotHoldAWait) {
    Node& a = sc.CreateRoot("A");
    Slide(a, "Store");
    Tween& back = Slide(sc.CreateRoot("B"), "Store");
    Step(20);
    back.Instance()->PlayBackwards();
    Step(3);
    // Three frames back from 10 leave it near 7. A forward tween paused midway would hold the
    // wait; this one lets it go after a single frame, just like a finished group.
    back.Instance()->Pause();
    EXPECT_GT(back.node().localPosition.x, 0) << "it stands away from its start";
    auto h = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Store"));
    EXPECT_EQ(FramesUntilDone(h), 1);
}

TEST_F(Panels, APanelSwitchedOffWithItsScreenStillFinishesClosing) {
    Node& screen = sc.CreateRoot("Screen");
    Node& panel = screen.CreateChild("Panel");
    Slide(panel, "Store");
    Step(20);
    AnimatorUtilities::AnimateElement("Store", false);
    auto h = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Store"));
    // The tween keeps running while its node is inactive: back at the start in frame 10, seen in
    // frame 11, and the wait ends in frame 12.
    screen.SetActive(false);
    EXPECT_EQ(FramesUntilDone(h), 12);
    screen.SetActive(true);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 0) << "it does not slide out again when the screen comes back";
}

TEST_F(Panels, AWaitTakesItsListOnceAndIsOffTellsWhetherAnyPlays) {
    // An id without tweens counts as off.
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsOff("Store"));
    Node& a = sc.CreateRoot("A");
    Slide(a, "Store");
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsOff("Store")) << "a tween in its delay is playing";
    Step(15);
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsOff("Store"));
    AnimatorUtilities::AnimateElement("Store", false);
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsOff("Store")) << "backwards counts as playing";

    auto h = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation("Store"));
    Slide(sc.CreateRoot("Late"), "Store"); // joins after the wait took its list
    EXPECT_EQ(FramesUntilDone(h), 12);     // back at the start in frame 10
    // The late slide needs 15 frames and is still playing after 12, so the wait cannot have
    // included it.
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsOff("Store"));
}

TEST_F(Panels, QueriesReadTheFirstTweenOfAnIdAndUnknownIdsAreLeftAlone) {
    // The plus turns each lambda into a plain function pointer; lambdas of different types could
    // not share one list.
    for (auto call :
         {+[] { AnimatorUtilities::AnimateElement("None", true); },
          +[] { AnimatorUtilities::AnimateElement("None", false); }, +[] { AnimatorUtilities::ResetElement("None"); },
          +[] { AnimatorUtilities::DOTweenAnimationRewind("None"); },
          +[] { AnimatorUtilities::CompleteAnimateElementByTag("None"); },
          +[] { AnimatorUtilities::UpdateEndValue("None", "x"); },
          +[] { AnimatorUtilities::UpdateDuration("None", 2); }})
        call();
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsComplete("None"));
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsActive("None"));
    EXPECT_EQ(AnimatorUtilities::DOTweenAnimationTime("None"), 0);

    Node& a = sc.CreateRoot("A");
    Slide(a, "Coin", R"(loops="3" playOnStart="false")");
    // This second tween does play on start, so the answers below show that only the first one is
    // asked.
    Slide(sc.CreateRoot("B"), "Coin");
    // Three loops of one second. The delay of 0.5 s is not counted.
    EXPECT_FLOAT_EQ(AnimatorUtilities::DOTweenAnimationTime("Coin"), 3);
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsActive("Coin")) << "the first one never played";
    AnimatorUtilities::CompleteAnimateElementByTag("Coin");
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsComplete("Coin"));
    EXPECT_TRUE(AnimatorUtilities::DOTweenAnimationIsActive("Coin"));
    AnimatorUtilities::ResetElement("Coin");
    EXPECT_FLOAT_EQ(a.localPosition.x, 0);
    EXPECT_FALSE(AnimatorUtilities::DOTweenAnimationIsComplete("Coin"));

    AnimatorUtilities::UpdateDuration("Coin", 2);
    AnimatorUtilities::AnimateElement("Coin", true);
    // Five frames are 0.5 s, doubled to 1 s by the scale: half of it goes to the delay and the
    // other half moves the node to 5.
    Step(5);
    EXPECT_NEAR(a.localPosition.x, 5, 1e-4) << "a time scale of 2 halves the delay and the play";
}

TEST_F(Panels, ByObjectCallsTouchOnlyThatObject) {
    Node& a = sc.CreateRoot("A");
    Node& other = sc.CreateRoot("Other");
    // Two ids on one object and one of those ids again on another object, so that a call matching
    // by id alone or by object alone would show.
    Tween& open = Slide(a, "BuyConfirm", R"(playOnStart="false")");
    Tween& close = Slide(a, "BuyConfirmOut", R"(playOnStart="false")");
    Tween& elsewhere = Slide(other, "BuyConfirm", R"(playOnStart="false")");

    AnimatorUtilities::AnimateElementByObject(Ref<Node>(a), "BuyConfirm", true);
    EXPECT_TRUE(open.Instance()->IsPlaying());
    EXPECT_FALSE(close.Instance()->IsPlaying());
    EXPECT_FALSE(elsewhere.Instance()->IsPlaying());
    EXPECT_TRUE(AnimatorUtilities::IsPlayingAnimateElementByObject(Ref<Node>(a)));
    EXPECT_TRUE(AnimatorUtilities::IsInitializedAnimateElementByObject(Ref<Node>(a)));

    AnimatorUtilities::AnimateElementByObject(Ref<Node>(a), true);
    EXPECT_TRUE(close.Instance()->IsPlaying()) << "without an id every tween of the object";
    AnimatorUtilities::CompleteAnimateElementByObject(Ref<Node>(a));
    EXPECT_TRUE(open.Instance()->IsComplete());
    EXPECT_TRUE(close.Instance()->IsComplete());
    // The other object's tween has been left so untouched that it is not even initialised, which
    // the rewind check further down relies on.
    EXPECT_FALSE(elsewhere.Instance()->IsInitialized());

    std::vector<std::string> rewound;
    // The callbacks record the order in which tweens rewind, which their positions could not show
    // since they all move the same property.
    open.Instance()->onRewind.Add([&] { rewound.push_back("open"); });
    close.Instance()->onRewind.Add([&] { rewound.push_back("close"); });
    elsewhere.Instance()->onRewind.Add([&] { rewound.push_back("elsewhere"); });
    AnimatorUtilities::ResetElementByObject(Ref<Node>(a));
    EXPECT_EQ(rewound, (std::vector<std::string>{"close", "open"})) << "last component first";
    AnimatorUtilities::DOTweenAnimationRewindByObject(Ref<Node>(other));
    EXPECT_EQ(rewound.size(), 2u) << "a tween never initialised is not rewound";

    Node& bare = sc.CreateRoot("Bare");
    // An empty reference and an object without tweens behave alike: the calls do nothing, the
    // questions answer false and a wait ends at once.
    for (const Ref<Node>& obj : {Ref<Node>(), Ref<Node>(bare)}) {
        AnimatorUtilities::AnimateElementByObject(obj, true);
        AnimatorUtilities::AnimateElementByObject(obj, "BuyConfirm", false);
        AnimatorUtilities::ResetElementByObject(obj);
        AnimatorUtilities::CompleteAnimateElementByObject(obj);
        EXPECT_FALSE(AnimatorUtilities::IsPlayingAnimateElementByObject(obj));
        EXPECT_FALSE(AnimatorUtilities::IsInitializedAnimateElementByObject(obj));
        EXPECT_FALSE(runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation(obj)).Running());
    }
}

TEST_F(Panels, AWaitByObjectCoversAllItsTweens) {
    Node& a = sc.CreateRoot("A");
    Slide(a, "Short");
    Slide(a, "Long", R"(loops="2")");
    auto h = runner.StartTask(AnimatorUtilities::WaitForDOTweenAnimation(Ref<Node>(a)));
    // Two loops end after 0.5 + 2 x 1 = 2.5 s. The usual two frames of lag bring the wait to 27,
    // while the short slide alone would have given 17.
    EXPECT_EQ(FramesUntilDone(h), 27); // the longer one ends in frame 25
}

TEST_F(Panels, TypingAChangedTextThroughItsId) {
    Node& dialog = sc.CreateRoot("Dialog");
    auto& label = dialog.Add<test::Typewriter>();
    AddFrom<Tween>(dialog, R"(<Tween id="TutorialTextIn" property="text" from="" to="..." duration="1"
                              ease="Linear" playOnStart="false"/>)");
    // Shares the id with the text tween but moves a position, to show that the new end value
    // passes it by.
    Tween& slide = Slide(dialog, "TutorialTextIn", R"(playOnStart="false")");
    AnimatorUtilities::UpdateEndValue("TutorialTextIn", "Jump!");
    EXPECT_EQ(slide.Instance()->Settings().to.text, "10 0") << "only text tweens take the new end";
    AnimatorUtilities::AnimateElement("TutorialTextIn", true);
    Step(4);
    // Four of ten frames type two of the five letters; this tween has no delay.
    EXPECT_EQ(label.text, "Ju");
    Step(6);
    EXPECT_EQ(label.text, "Jump!");
}

TEST_F(Panels, WaitForAnimationEndsAtTheEndOfTheFirstPlayOfALoopingState) {
    Node& n = sc.CreateRoot("Target");
    auto& animator = AddFrom<Animator>(n, R"(<Animator><layers><item name="Base">
        <states><item name="Idle" length="1" loop="true"/></states></item></layers></Animator>)");
    auto h = runner.StartTask(AnimatorUtilities::WaitForAnimation(Ref<Animator>(animator), "Idle", 1));
    // The animator has no state of this name, so the wait holds even though the time it asks for
    // is 0.
    auto never = runner.StartTask(AnimatorUtilities::WaitForAnimation(Ref<Animator>(animator), "Jump", 0));
    // The state reaches 1 in the animation phase of frame 10; the task sees it in frame 11.
    EXPECT_EQ(FramesUntilDone(h), 11);
    EXPECT_GT(animator.GetCurrentState(0).normalizedTime, 1);
    Step(30);
    EXPECT_TRUE(never.Running());
}

TEST_F(Panels, ACanvasIsOnOnlyWhileItsPanelShowsOrAnimates) {
    Node& panel = sc.CreateRoot("Panel");
    auto* canvas = &panel.Add<Canvas>();
    Tween& t = AddFrom<Tween>(panel, R"(<Tween id="Settings" property="position" from="0 0" to="10 0"
                                       duration="0.5" delay="0.2" playOnStart="false"/>)");
    auto& switcher = panel.Add<CanvasDoTween>();
    // The switcher gets no canvas from the test; by the end of this first frame it has found the
    // one on its own node and hidden it.
    Step();
    EXPECT_EQ(switcher.canvas.Get(), canvas);
    EXPECT_FALSE(canvas->Visible()) << "a panel starts hidden";

    AnimatorUtilities::AnimateElement("Settings", true);
    Step();
    EXPECT_FALSE(canvas->Visible()) << "still in its delay";
    // The delay lasts two frames, so frame 3 is the first with movement.
    Step(2);
    EXPECT_TRUE(canvas->Visible());
    Step(10);
    AnimatorUtilities::AnimateElement("Settings", false);
    // The way back takes five frames: after four the canvas is still on, and after six it is off.
    Step(4);
    EXPECT_TRUE(canvas->Visible()) << "on while it animates back";
    Step(2);
    EXPECT_FALSE(t.Instance()->IsPlaying());
    EXPECT_FALSE(canvas->Visible()) << "off once back at the start";
}

TEST_F(Panels, DotPlayAllReplaysItsIdWhenSpaceGoesDown) {
    Node& n = sc.CreateRoot("A");
    Tween& t = Slide(n, "Store");
    AddFrom<DotPlayAll>(n, R"(<DotPlayAll myAnimation="Store"/>)");
    // A local object, so it is removed from the world before the test returns.
    InputSystem input;
    world->AddSubsystem(input);
    Step(20);
    EXPECT_TRUE(t.Instance()->IsComplete());
    // A tapped key is seen in the next frame, hence one step after each tap.
    input.TapKey("return");
    Step();
    EXPECT_TRUE(t.Instance()->IsComplete()) << "only space replays";
    input.TapKey("space");
    Step();
    EXPECT_FALSE(t.Instance()->IsComplete());
    EXPECT_TRUE(t.Instance()->IsPlaying());
    world->RemoveSubsystem(input);
}

} // namespace
} // namespace gf

/*
 * Runs an Animator over one XML state machine and checks its states, poses and events. The fixture
 * puts the Animator on a target node with a plate below it and collects event names into a list
 * that the tests compare. A test sets parameters or calls Play, steps time by tenths of a second,
 * then reads the state back. Frame counts matter: a transition enters its state at time 0 in the
 * frame that takes it, so the clip starts to move in the next one.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimFixture.h"
#include "engine/base/Log.h"

namespace gf {
namespace {

// A target that drops on a trigger and rises when the drop has played; a spin layer over it.
const char* popUpTarget = R"(<Animator>
  <parameters>
    <item name="Drop" type="Trigger"/>
    <item name="Armed" type="Bool" value="1"/>
    <item name="Speed" type="Float"/>
    <item name="Hits" type="Int"/>
  </parameters>
  <layers>
    <item name="Base" defaultState="Up">
      <states>
        <item name="Up" length="1" loop="true">
          <curves><item property="rotation" times="0" values="0"/></curves>
        </item>
        <item name="Down" length="0.5">
          <curves><item target="Plate" property="position" times="0;0.5" values="0 0;0 -10"/></curves>
          <events><item time="0" name="Clang"/><item time="0.5" name="Landed"/></events>
        </item>
        <item name="Fast" length="1" loop="true">
          <events><item time="0.25" name="Tick"/></events>
        </item>
        <item name="Broken" length="1"/>
      </states>
      <transitions>
        <item from="Up" to="Down">
          <conditions><item parameter="Drop"/><item parameter="Armed" mode="If"/></conditions>
        </item>
        <item from="Down" to="Up" exitTime="1"/>
        <item from="Up" to="Fast"><conditions><item parameter="Speed" mode="Greater" threshold="2"/></conditions></item>
        <item from="Fast" to="Up"><conditions><item parameter="Speed" mode="Less" threshold="1"/></conditions></item>
        <item to="Broken"><conditions><item parameter="Hits" mode="Equals" threshold="3"/></conditions></item>
      </transitions>
    </item>
    <item name="Wobble" weight="0.5">
      <states>
        <item name="Wobble" length="1" loop="true">
          <curves><item property="rotation" times="0;1" values="40;40"/></curves>
        </item>
      </states>
    </item>
  </layers>
</Animator>)";

struct Animators : test::AnimTest {
    Node& target = OpenScene().CreateRoot("Target");
    Node& plate = target.CreateChild("Plate");
    Animator& animator = AddFrom<Animator>(target, popUpTarget);
    std::vector<std::string> events;

    Animators() {
        animator.onEvent.Add([this](const std::string& e) { events.push_back(e); });
    }
    std::string State() const { return animator.GetCurrentState(0).name; }
    void Step(int frames = 1) { Frames(frames, 0.1); }
};

TEST_F(Animators, TriggersLatchUntilATransitionUsesThem) {
    animator.SetBool("Armed", false);
    animator.SetTrigger("Drop");
    Step(3);
    EXPECT_EQ(State(), "Up") << "the transition also needs Armed";
    animator.SetBool("Armed", true);
    Step();
    EXPECT_EQ(State(), "Down") << "the trigger waited, set";
    // Down was entered at time 0, so the fifth of these steps reaches 0.5 s and goes back to Up.
    // The sixth gives a trigger that was still set its chance to drop the target again, as Armed
    // is still true.
    Step(6);
    EXPECT_EQ(State(), "Up") << "spent by the transition that used it: no second drop";

    animator.SetTrigger("Drop");
    animator.ResetTrigger("Drop");
    // Armed is still true here, so the reset alone keeps the target up.
    Step(2);
    EXPECT_EQ(State(), "Up");
}

TEST_F(Animators, NormalisedTimeCountsPlaysPastOne) {
    Step(25);
    auto info = animator.GetCurrentState(0);
    EXPECT_EQ(info.name, "Up");
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4);
    EXPECT_TRUE(info.loop);

    animator.Play("Broken");
    Step(15);
    EXPECT_NEAR(animator.GetCurrentState(0).normalizedTime, 1.5f, 1e-4) << "also when it does not loop";
    animator.Play("Down", 0, 0.5f);
    EXPECT_NEAR(animator.GetCurrentState(0).normalizedTime, 0.5f, 1e-6);
    animator.speed = 2;
    // At speed 2 a frame of 0.1 s plays 0.2 s of the 0.5 s clip, which adds 0.4 to the 0.5. The
    // sum stays below 1, where Down would leave by its exit time.
    Step(1);
    EXPECT_NEAR(animator.GetCurrentState(0).normalizedTime, 0.9f, 1e-4);
}

TEST_F(Animators, ClipsPoseTheirNodesClampAtTheEndAndRaiseEvents) {
    animator.SetTrigger("Drop");
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Clang"}));
    Step(2);
    // Two steps after the entry are 0.2 s of 0.5 s: -10 * 0.4 = -4.
    EXPECT_NEAR(plate.localPosition.y, -4, 1e-4);
    Step(3);
    // Up has a curve for the target's rotation but none for the plate, so nothing writes over this
    // pose.
    EXPECT_NEAR(plate.localPosition.y, -10, 1e-4) << "the end pose holds once the state is left";
    EXPECT_EQ(events, (std::vector<std::string>{"Clang", "Landed"}));
    EXPECT_EQ(State(), "Up") << "left at its exit time";

    animator.SetFloat("Speed", 3);
    // The first step enters Fast at 0 and the other 24 play 2.4 s, passing 0.25, 1.25 and 2.25.
    Step(25);
    EXPECT_EQ(State(), "Fast");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tick"), 3) << "once in each play";
    animator.SetFloat("Speed", 0.5f);
    Step();
    EXPECT_EQ(State(), "Up");
    animator.SetInteger("Hits", 3);
    Step();
    EXPECT_EQ(State(), "Broken") << "from any state";
    Step(3);
    EXPECT_EQ(State(), "Broken") << "an any-state transition does not re-enter its own target";
}

TEST_F(Animators, UpperLayersBlendOverTheFirstByTheirWeight) {
    Step();
    // The base gives 0 and Wobble a steady 40, so weight 0.5 gives 0 + (40 - 0) * 0.5 = 20.
    EXPECT_NEAR(target.localRotation, 20, 1e-4);
    animator.SetLayerWeight(1, 1);
    Step();
    EXPECT_NEAR(target.localRotation, 40, 1e-4);
    animator.SetLayerWeight(1, 0);
    Step();
    EXPECT_NEAR(target.localRotation, 0, 1e-4);
    // A layer of weight 0 adds nothing to the pose but still reports its state.
    EXPECT_EQ(animator.GetCurrentState(1).name, "Wobble");
    EXPECT_EQ(animator.GetCurrentState(2).name, "") << "no such layer";
}

TEST_F(Animators, UnknownNamesAreErrors) {
    // One error each for the trigger, the bool, the state and the transition to a missing state.
    // The transition comes last, because the check below reads the last error logged.
    test::ExpectErrors(4);
    animator.SetTrigger("Jump");
    animator.SetBool("Speed", true); // a number, not a bool
    animator.Play("Flying");
    AddFrom<Animator>(OpenScene().CreateRoot("Other"), R"(<Animator><layers><item name="Base">
        <states><item name="A"/></states>
        <transitions><item from="A" to="B"/></transitions></item></layers></Animator>)");
    EXPECT_NE(Log::LastError().find("'B'"), std::string::npos) << Log::LastError();
}

} // namespace
} // namespace gf

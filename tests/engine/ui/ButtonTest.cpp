/*
 * Sends pointer events through the interface and checks which control receives them and what it
 * does in answer. The fixture places one button in the middle of a canvas and writes its press,
 * release and click events to a log, so most tests compare one string that holds both the events
 * and their order. Input is queued and takes effect when a frame runs. Other tests ask the hit
 * test directly, or follow the button's scale while it is held. The press sound and the time scale
 * are global, and tests that change them put them back.
 */
#include "engine/ui/Button.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace gf {
namespace {

// Stands in for a panel that a button can close; counting the calls shows which of several panels
// was chosen.
class ClosablePanel : public Behaviour {
public:
    int closed = 0;
    void Close() { ++closed; }
};
// Registers the method under "ClosablePanel.Close", the name by which a button's click finds it.
GF_OPERATION(ClosablePanel, Close);

// The button is 200 by 100 around (640, 360), so it covers 540 to 740 across and 310 to 410 up.
// The points in the tests are chosen against these limits.
struct Buttons : test::UiTest {
    Buttons() : canvas(MakeCanvas()) {
        Node& n = Place(canvas.node(), "Retry", "center", "0 0", "200 100");
        n.Add<Graphic>();
        button = &n.Add<Button>();
        // The listeners belong to the button's own node and live as long as it does.
        button->onPress.Listen(n, [this] { log += "press "; });
        button->onRelease.Listen(n, [this] { log += "release "; });
        button->onClick.Listen(n, [this] { log += "click "; });
    }
    Canvas& canvas;
    Button* button;
    std::string log;
};

TEST_F(Buttons, PressAndReleaseAreSeparateAndTheReleaseFindsThePressedButtonAnywhere) {
    input.PointerDown(3, {640, 360});
    Frames(1);
    EXPECT_EQ(log, "press ");
    EXPECT_TRUE(button->Pressed());
    // The point (100, 100) lies off the button, but the pointer that pressed it stays tied to it
    // until it is let go.
    input.PointerMove(3, {100, 100});
    Frames(1);
    input.PointerUp(3, {100, 100});
    Frames(1);
    EXPECT_EQ(log, "press release ") << "a release off the button reaches it but does not click";
    EXPECT_FALSE(button->Pressed());

    log.clear();
    input.PointerDown(3, {600, 350});
    Frames(1);
    // The pointer moves between press and release, yet both points are inside the button, which is
    // enough for a click.
    input.PointerUp(3, {700, 380});
    Frames(1);
    EXPECT_EQ(log, "press release click ");

    // A release elsewhere cannot click a button that the pointer did not press.
    log.clear();
    input.PointerDown(1, {50, 50});
    input.PointerUp(1, {640, 360});
    Frames(1);
    EXPECT_EQ(log, "");
}

TEST_F(Buttons, TwoFingersPressIndependently) {
    input.PointerDown(1, {640, 360});
    input.PointerDown(2, {620, 340});
    Frames(1);
    // The first finger lifts over the button and clicks, though the second still holds it. The
    // second lifts at (0, 0), which is off the button, so it adds a release and no click.
    input.PointerUp(1, {640, 360});
    Frames(1);
    EXPECT_TRUE(button->Pressed()) << "the second finger still holds it";
    input.PointerUp(2, {0, 0});
    Frames(1);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(log, "press press release click release ");
}

TEST_F(Buttons, CoveredHiddenOrDisabledButtonsCannotBeTapped) {
    Vec2 centre{640, 360};
    EXPECT_EQ(ui.HitTest(centre).control, &button->node());

    // Each row makes the button unreachable in one way and then undoes it, so the rows can share
    // one scene. A row that failed to clean up would break the next.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    // Kept outside the row because undo has to destroy what apply created.
    Node* cover = nullptr;
    const Case cases[] = {
        {"a later sibling covers it",
         [&] {
             cover = &Place(canvas.node(), "Cover", "stretch", "0 0", "0 0");
             cover->Add<Graphic>();
         },
         [&] { Behaviour::Destroy(*cover); }},
        {"its node is inactive", [&] { button->node().SetActive(false); }, [&] { button->node().SetActive(true); }},
        {"its canvas is hidden", [&] { canvas.SetVisible(false); }, [&] { canvas.SetVisible(true); }},
        {"it is not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); }},
        {"a group above is not interactable", [&] { canvas.node().Add<CanvasGroup>().interactable = false; },
         [&] { Behaviour::Destroy(*canvas.node().Get<CanvasGroup>()); }},
        {"a canvas sorted above covers it",
         [&] {
             Canvas& top = MakeCanvas("Overlay", 5);
             Place(top.node(), "Veil", "stretch", "0 0", "0 0").Add<Graphic>();
         },
         [&] { Behaviour::Destroy(world->ActiveScene()->Find("Overlay")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.apply();
        // The hit test must see the change straight away, before a frame has run.
        EXPECT_EQ(ui.HitTest(centre).control, nullptr);
        Tap(centre);
        EXPECT_EQ(log, "");
        c.undo();
        Frames(1);
        Tap(centre);
        EXPECT_EQ(log, "press release click ") << "and it works again once that is undone";
    }
}

TEST_F(Buttons, GroupsThatDoNotBlockAndCanvasesSortedBelowLetTapsThrough) {
    Node& glass = Place(canvas.node(), "Glass", "stretch", "0 0", "0 0");
    glass.Add<Graphic>();
    // The glass covers the whole canvas and comes after the button, so it would take the tap if
    // its group did not let pointers through.
    glass.Add<CanvasGroup>().blocksRaycasts = false;
    Canvas& below = MakeCanvas("Backdrop", -5);
    Place(below.node(), "Fill", "stretch", "0 0", "0 0").Add<Graphic>();
    Tap({640, 360});
    EXPECT_EQ(log, "press release click ");
    // The point (10, 10) is off the button, so the hit falls through the glass to the lower
    // canvas. The fill is a target but no control, since it has nothing to press.
    EXPECT_EQ(ui.HitTest({10, 10}).target, below.node().Find("Fill"));
    EXPECT_EQ(ui.HitTest({10, 10}).control, nullptr);
}

TEST_F(Buttons, AMaskClipsWhatCanBeTapped) {
    // The mask shows 340 to 380 in height, while the inner button reaches from 260 to 460. At 400
    // the inner one is cut off and the outer one answers; at 360 the inner one lies on top.
    Node& window = Place(canvas.node(), "Window", "center", "0 0", "200 40");
    window.Add<Mask>();
    Node& inner = Place(window, "Inner", "center", "0 0", "200 200");
    inner.Add<Graphic>();
    auto& innerButton = inner.Add<Button>();
    // No frame has run since the nodes were placed, so the layout is brought up to date by hand.
    ui.LayoutAll();
    // The outer button lies under the masked-off part of the inner one.
    EXPECT_EQ(ui.HitTest({640, 400}).control, &button->node());
    EXPECT_EQ(ui.HitTest({640, 360}).control, &innerButton.node());
}

TEST_F(Buttons, AVeilShownByAClickBlocksTheNextTapOfTheSameFrame) {
    Node& veil = Place(canvas.node(), "Veil", "stretch", "0 0", "0 0");
    veil.Add<Graphic>();
    veil.SetActive(false);
    button->onClick.Listen(button->node(), [&] { veil.SetActive(true); });
    // Both taps wait in the same frame. The second must be tested after the first one's click has
    // run, or it would go through the veil that click opened.
    input.Tap({640, 360});
    input.Tap({640, 360});
    Frames(1);
    EXPECT_EQ(log, "press release click ");
}

TEST_F(Buttons, AClickCallsTheNamedOperationOnTheNearestParentThenInTheScene) {
    Node& elsewhere = world->ActiveScene()->CreateRoot("Elsewhere");
    auto& scenePanel = elsewhere.Add<ClosablePanel>();
    // The panel stands under another root, so the search through the parents finds nothing and the
    // scene is searched next.
    button->click = {"ClosablePanel.Close", Registry::FindOperation("ClosablePanel.Close")};
    Tap({640, 360});
    EXPECT_EQ(scenePanel.closed, 1);

    // The canvas is above the button, so its panel is found first, and the count of the other
    // stays at 1.
    auto& parentPanel = canvas.node().Add<ClosablePanel>();
    Tap({640, 360});
    EXPECT_EQ(parentPanel.closed, 1);
    EXPECT_EQ(scenePanel.closed, 1);

    Behaviour::Destroy(parentPanel);
    Behaviour::Destroy(elsewhere);
    Frames(1);
    // With both panels gone the click has nothing to call, which must be logged as an error naming
    // the missing type.
    test::ExpectErrors(1);
    Tap({640, 360});
    EXPECT_NE(Log::LastError().find("found no ClosablePanel"), std::string::npos) << Log::LastError();
}

TEST(ButtonContent, AnUnknownOperationIsAContentErrorWithItsLine) {
    ContentContext context("menu.xml", "<Node>\n  <Button click=\"Pause.Nope\"/>\n</Node>\n");
    pugi::xml_document doc;
    doc.load_string("<Node>\n  <Button click=\"Pause.Nope\"/>\n</Node>\n", pugi::parse_default | pugi::parse_ws_pcdata);
    auto node = std::make_shared<Node>("Node");
    OperationName name;
    // The parser is called directly with the place of the attribute, so no scene has to be loaded.
    FieldParse where{context, doc.child("Node").child("Button"), node.get()};
    FieldTraits<OperationName>::Parse("Pause.Nope", name, where);
    ASSERT_EQ(context.Errors().size(), 1u);
    EXPECT_NE(context.Errors()[0].find("Pause.Nope"), std::string::npos) << context.Errors()[0];
    // A failed parse leaves the name empty, and the good one after it fills it without adding an
    // error.
    EXPECT_FALSE(name);
    FieldTraits<OperationName>::Parse("ClosablePanel.Close", name, where);
    EXPECT_TRUE(name);
    EXPECT_EQ(context.Errors().size(), 1u);
}

TEST_F(Buttons, ListenersDieWithTheirOwners) {
    Node& panel = canvas.node().CreateChild("Panel");
    int heard = 0;
    // This listener belongs to the panel although it listens to the button. Destroying the panel
    // must remove it and leave the fixture's own listeners working.
    button->onClick.Listen(panel, [&] { ++heard; });
    Tap({640, 360});
    EXPECT_EQ(heard, 1);
    Behaviour::Destroy(panel);
    Tap({640, 360});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log, "press release click press release click ");
}

TEST_F(Buttons, APressClicksAndSinksTheButtonOnRealTimeAndTheReleaseGivesItsOwnScaleBack) {
    int clicks = 0;
    // The hook is static and captures a local by reference, so it has to be cleared before the
    // test ends.
    Selectable::pressSound = [&] { ++clicks; };
    Node& n = button->node();
    // Starting from 1.5 shows that the press multiplies the button's own scale instead of setting
    // a fixed one.
    n.localScale = {1.5f, 1.5f, 1};
    Time::SetTimeScale(0); // a paused race's menu still answers

    input.PointerDown(1, {640, 360});
    Frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(n.localScale.x, 1.5f * button->pressScale, 1e-4f);
    EXPECT_EQ(n.localScale.z, 1);
    input.PointerUp(1, {640, 360});
    // Three frames are enough to see it rise, and twenty more let it arrive at exactly 1.5.
    Frames(3);
    EXPECT_GT(n.localScale.x, 1.5f * button->pressScale) << "it rises as soon as it is let go";
    Frames(20);
    EXPECT_EQ(n.localScale, Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(log, "press release click ");

    // A scale set while held (a tween's) is the one it comes back to.
    input.PointerDown(1, {640, 360});
    Frames(2);
    // The value written during the press becomes the new base, so the release ends at 2 and not at
    // the 1.5 from before.
    n.localScale = {2, 2, 1};
    Frames(2);
    input.PointerUp(1, {640, 360});
    Frames(30);
    EXPECT_EQ(n.localScale, Vec3(2, 2, 1));

    // Switched off while held, it does not stay pressed in.
    input.PointerDown(1, {640, 360});
    Frames(10);
    // The scale is given back as the node is switched off, with no frame in between, since an
    // inactive button could not finish rising by itself.
    n.SetActive(false);
    EXPECT_EQ(n.localScale, Vec3(2, 2, 1));
    input.PointerUp(1, {640, 360});
    Frames(1);
    n.SetActive(true);
    Frames(1);

    // A quiet, still button (a race control held down) neither clicks nor moves.
    button->quiet = true;
    button->pressScale = 1;
    input.PointerDown(1, {640, 360});
    Frames(10);
    EXPECT_EQ(n.localScale, Vec3(2, 2, 1));
    input.PointerUp(1, {640, 360});
    Frames(1);
    // Three loud presses were made: the first, the one rescaled while held and the one switched
    // off. The quiet press adds none.
    EXPECT_EQ(clicks, 3);
    Time::SetTimeScale(1);
    Selectable::pressSound = nullptr;
}

TEST_F(Buttons, TogglesAnswerAPressAsButtonsDoAndSlidersStayStillAndQuiet) {
    int clicks = 0;
    Selectable::pressSound = [&] { ++clicks; };
    // The fixture's button is out of the way from here on, and its pointer must not be used again.
    Behaviour::Destroy(button->node());
    // An offset of 300 from the centre at 640 puts the toggle at 340 and the slider at 940, where
    // the pointers go down.
    Node& sw = Place(canvas.node(), "Switch", "center", "-300 0", "100 60");
    sw.Add<Graphic>();
    sw.Add<Toggle>();
    Node& bar = Place(canvas.node(), "Volume", "center", "300 0", "300 40");
    bar.Add<Graphic>();
    bar.Add<Slider>();
    Frames(1);

    input.PointerDown(1, {340, 360});
    Frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(sw.localScale.x, 1);
    input.PointerUp(1, {340, 360});
    input.PointerDown(2, {940, 360});
    Frames(30);
    EXPECT_EQ(sw.localScale, Vec3(1, 1, 1));
    EXPECT_EQ(bar.localScale, Vec3(1, 1, 1)) << "a slider held down does not shrink under the thumb";
    // The count still stands at the toggle's one press, so the slider was pressed without a sound.
    EXPECT_EQ(clicks, 1);
    input.PointerUp(2, {940, 360});
    Frames(1);
    Selectable::pressSound = nullptr;
}

TEST_F(Buttons, TheDriverSeesTappableControlsWithTheirRectanglesAndWhetherTheyAreCovered) {
    Node& other = Place(canvas.node(), "Settings", "top-right", "-60 -60", "80 80");
    other.Add<Graphic>();
    other.Add<Button>();
    Node& hidden = Place(canvas.node(), "Hidden", "bottom-left", "60 60", "80 80");
    hidden.Add<Button>();
    // An inactive button is left out of the list altogether, which is why two remain and not
    // three.
    hidden.SetActive(false);
    // A half-transparent tooltip over the retry button's middle.
    Place(canvas.node(), "Tip", "center", "0 0", "40 40").Add<Graphic>();
    auto list = ui.Tappables();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].control, &other);
    EXPECT_TRUE(list[0].reachable);
    // The button's centre is 60 in from the right edge of a screen 1280 wide, and half its width
    // is 40: 1280 - 60 - 40 = 1180.
    EXPECT_NEAR(list[0].screenRect.x, 1180, 0.01f);
    EXPECT_EQ(list[1].control, &button->node());
    // The tip covers the button's middle, so the button is still listed but marked as out of
    // reach.
    EXPECT_FALSE(list[1].reachable);
}

} // namespace
} // namespace gf

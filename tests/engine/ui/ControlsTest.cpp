/*
 * Drives the interface controls with simulated pointer, wheel and key input and checks their
 * values, events and screen rectangles. Tests build a canvas in code, give a control the child
 * nodes it moves or switches, and let a frame pass between sending input and reading the outcome.
 * Expected positions are pixels of a 1280 x 720 screen with y upwards, so a node centred without
 * an offset has its middle at (640, 360). Two fixtures share a set-up among several tests: one
 * holds a scrolling list of buttons, the other a text field that already has the focus.
 */
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace gf {
namespace {

using test::UiTest;

TEST_F(UiTest, ASliderFollowsPressAndDragAndMovesItsFillAndHandle) {
    Canvas& canvas = MakeCanvas();
    // 400 wide, from x 440 to 840.
    Node& n = Place(canvas.node(), "Volume", "center", "0 0", "400 40");
    n.Add<Graphic>();
    Node& fill = Place(n, "Fill", "stretch", "0 0", "0 0");
    Node& handle = Place(n, "Handle", "left", "0 0", "20 40");
    auto& slider = n.Add<Slider>();
    slider.fill = fill.Get<RectTransform>();
    slider.handle = handle.Get<RectTransform>();
    std::vector<float> heard;
    slider.onValueChanged.Listen(n, [&](float v) { heard.push_back(v); });
    Frames(1);

    // The value is the pointer's share of the width: (740 - 440) / 400 = 0.75.
    input.PointerDown(1, {740, 360});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // y 300 is below the control, which spans 340 to 380, yet the drag goes on: a slider once
    // pressed keeps its pointer. (540 - 440) / 400 = 0.25.
    input.PointerMove(1, {540, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    // Left of the track the value clamps to 0. The release at the same place changes nothing more,
    // so the listener hears 0 once.
    input.PointerMove(1, {100, 300});
    input.PointerUp(1, {100, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_EQ(heard, (std::vector<float>{0.75f, 0.25f, 0}));

    slider.SetValue(0.5f);
    // The rectangles are read without a frame in between, so the layout is run by hand. Half of
    // 400 gives a fill of 200 and a handle centred at 440 + 200.
    ui.LayoutAll();
    EXPECT_NEAR(fill.Get<RectTransform>()->ScreenRect().width, 200, 0.01f);
    EXPECT_NEAR(handle.Get<RectTransform>()->ScreenRect().Center().x, 640, 0.01f);

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // The false keeps this set from the listener, which the count at the end relies on.
    slider.SetValue(3.5f, false);
    EXPECT_FLOAT_EQ(slider.Value(), 4) << "halves go to even";
    slider.SetValue(-3);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // NaN must neither become the value nor reach the listener.
    slider.SetValue(NAN);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // Three from the drag, one for 0.5 and one for -3, which clamps from 4 to 0. The quiet set and
    // NaN add none.
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(UiTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    Canvas& canvas = MakeCanvas();
    auto& group = canvas.node().Add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The offsets from the left edge are 100, 300 and 500, with gaps of 100 between the boxes,
        // so a tap meets one toggle at most.
        Node& n = Place(canvas.node(), "Mode" + std::to_string(i), "left",
                        std::to_string(100 + 200 * i).append(" 0").c_str(), "100 100");
        n.Add<Graphic>();
        Node& check = n.CreateChild("Check");
        auto& t = n.Add<Toggle>();
        t.checkmark = check;
        toggles.push_back(&t);
    }
    Node& alone = Place(canvas.node(), "Sound", "top", "0 -100", "100 100");
    auto& sound = alone.Add<Toggle>();
    std::vector<bool> heard;
    sound.onValueChanged.Listen(alone, [&](bool on) { heard.push_back(on); });
    Frames(1);

    Tap({640, 620});
    Tap({640, 620});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    sound.SetIsOn(true, false);
    EXPECT_EQ(heard.size(), 2u) << "a quiet set tells nobody";

    // From here on the three toggles exclude one another; sound stays outside the group and keeps
    // its own state.
    for (auto* t : toggles) t->SetGroup(&group);
    Tap({100, 360});
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->node().Find("Check")->ActiveSelf());
    // Switching the third on switches the first off without a tap of its own, and the checkmark
    // node follows each state.
    Tap({500, 360});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->node().Find("Check")->ActiveSelf());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group.Active(), toggles[2]);
    Tap({500, 360});
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one that is on stays on without allowSwitchOff";
}

// A list ready to scroll. The window spans x 440 to 840 and y 210 to 510. At rest Row0 covers y
// 410 to 510, Row1 310 to 410 and Row2 210 to 310, which tells the tests which button a pointer
// position meets.
struct Scrolling : UiTest {
    Scrolling() {
        Canvas& canvas = MakeCanvas();
        // A 400 x 300 window over a column of ten 100-high rows; the rows are buttons.
        Node& view = Place(canvas.node(), "List", "center", "0 0", "400 300");
        view.Add<Graphic>();
        view.Add<Mask>();
        Node& content = Place(view, "Content", "stretch-top", "0 0", "0 0");
        // With the pivot at the top edge, content that grows extends downwards and its top stays
        // where it was.
        content.Get<RectTransform>()->pivot = {0.5f, 1};
        content.Add<Column>().crossAlign = LayoutAlign::stretch;
        // The content is placed with no height of its own; the fitter takes it from the rows, 10 x
        // 100 = 1000.
        content.Add<ContentFitter>();
        for (int i = 0; i < 10; ++i) {
            Node& row = Place(content, "Row" + std::to_string(i), "center", "0 0", "400 100");
            row.Add<Graphic>();
            row.Add<Button>().onClick.Listen(row, [this, i] { clicked.push_back(i); });
        }
        scroll = &view.Add<ScrollView>();
        scroll->content = content.Get<RectTransform>();
        Frames(1);
    }
    // The content's top edge in screen pixels: 510 at rest, larger the further down the list is
    // scrolled. Tests also read it right after setting a position, with no frame in between.
    float ContentTop() { return ScreenRectOf(*scroll->content->node().Parent()->Find("Content")).Max().y; }

    ScrollView* scroll;
    std::vector<int> clicked;
};

TEST_F(Scrolling, ADragMovesTheContentAndCancelsTheClickOfTheButtonItStartedOn) {
    EXPECT_FLOAT_EQ(ContentTop(), 510);
    Tap({640, 480});
    EXPECT_EQ(clicked, std::vector<int>{0});

    auto* row0 = scroll->content->node().Find("Row0")->Get<Button>();
    // The press lands on Row0's button first, and only movement shows that a scroll was meant.
    // Five steps of 20 pixels lift the content by 100, from 510 to 610.
    input.PointerDown(1, {640, 480});
    Frames(1);
    EXPECT_TRUE(row0->Pressed());
    for (int i = 1; i <= 5; ++i) {
        input.PointerMove(1, {640, 480 + 20.0f * float(i)});
        Frames(1);
    }
    EXPECT_FALSE(row0->Pressed()) << "the scroll view took the gesture";
    EXPECT_NEAR(ContentTop(), 610, 0.01f) << "the content follows the finger exactly";
    input.PointerUp(1, {640, 580});
    Frames(1);
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_GT(scroll->Velocity().y, 0) << "released while moving, it glides on";
    // Three seconds are enough for the glide to die out. It must have carried the content at least
    // 90 pixels beyond the 610 where the finger left it.
    RunFor(3);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    EXPECT_GT(ContentTop(), 700);

    // A tap on gliding content stops it; a plain tap still clicks.
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(ContentTop(), 510);
    // With the list back at the top, y 380 lies in Row1.
    Tap({640, 380});
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
}

TEST_F(Scrolling, PositionsAreNormalisedAndClampedAndTheWheelScrolls) {
    // The vertical position is 1 at the top of the list and 0 at the bottom.
    EXPECT_EQ(scroll->NormalizedPosition(), Vec2(0, 1));
    scroll->SetNormalizedPosition({0, 0});
    // 1000 high in a 300 window: the bottom shows when the content's top is 700 above the window's top.
    EXPECT_NEAR(ContentTop(), 1210, 0.01f);
    // Half of the 700 pixel range: 510 + 350 = 860.
    scroll->SetVerticalPosition(0.5f);
    EXPECT_NEAR(ContentTop(), 860, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-5f);

    scroll->SetNormalizedPosition({0, 1});
    // A negative wheel step moves down the list, so the content rises by wheelStep for each of the
    // two steps.
    input.Wheel({640, 360}, {0, -2});
    Frames(1);
    EXPECT_NEAR(ContentTop(), 510 + 2 * scroll->wheelStep, 0.01f);
    input.Wheel({640, 360}, {0, 10});
    Frames(1);
    EXPECT_NEAR(ContentTop(), 510, 0.01f) << "it stops at the top";

    // Dragged past the end, the content stays within its range.
    input.PointerDown(1, {640, 360});
    // The press was on Row1, and the moves carry the pointer down and off the screen within one
    // frame. That is still a drag, so no click may follow the release.
    input.PointerMove(1, {640, 100});
    input.PointerMove(1, {640, -400});
    input.PointerUp(1, {640, -400});
    Frames(1);
    EXPECT_NEAR(ContentTop(), 510, 0.01f);
    EXPECT_EQ(clicked, std::vector<int>{});
}

TEST_F(Scrolling, APositionSetRightAfterFillingTheListCountsTheNewRows) {
    Node& content = scroll->content->node();
    // No frame runs between adding the rows and setting the position, so the scroll range has to
    // be worked out from the new rows and not from the last layout.
    for (int i = 10; i < 20; ++i) Place(content, "Row" + std::to_string(i), "center", "0 0", "400 100");
    scroll->SetNormalizedPosition({0, 0});
    // 2000 high now: the bottom shows when the content's top is 1700 above the window's top.
    EXPECT_NEAR(ContentTop(), 2210, 0.01f);
    // The frame's own layout must agree with the position already set and leave the content where
    // it is.
    Frames(1);
    EXPECT_NEAR(ContentTop(), 2210, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-5f);
}

TEST_F(Scrolling, AContentDrawnAtHalfSizeScrollsByWhatItShows) {
    scroll->content->node().localScale = {0.5f, 0.5f, 1};
    Frames(1);
    // The pivot lies on the top edge, so scaling leaves the top in place and draws the bottom in.
    EXPECT_NEAR(ContentTop(), 510, 0.01f);
    // 1000 high drawn as 500 in a 300 window: the bottom shows 200 further on, not 700.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ContentTop(), 710, 0.01f);
    // The last row ends exactly on the window's lower edge: 710 - 500 = 210.
    EXPECT_NEAR(ScreenRectOf(*scroll->content->node().Find("Row9")).Min().y, 210, 0.01f);
    scroll->SetNormalizedPosition({0, 1});
    input.PointerDown(1, {640, 360});
    // The pointer travels 1040 pixels up in all, far beyond the 200 there are to scroll.
    input.PointerMove(1, {640, 600});
    input.PointerMove(1, {640, 1400});
    input.PointerUp(1, {640, 1400});
    Frames(1);
    EXPECT_NEAR(ContentTop(), 710, 0.01f) << "dragged past the end, it stops at the scaled end";
}

// One empty text field, tapped in the constructor so that a test can type at once. Each report of
// onChanged is kept in order, which lets tests count edits as well as read the text.
struct Typing : UiTest {
    Typing() {
        Canvas& canvas = MakeCanvas();
        Node& n = Place(canvas.node(), "Name", "center", "0 0", "400 60");
        n.Add<Graphic>();
        field = &n.Add<TextInput>();
        field->onChanged.Listen(n, [this](const std::string& t) { changes.push_back(t); });
        Frames(1);
        Tap({640, 360});
    }
    TextInput* field;
    std::vector<std::string> changes;
};

TEST_F(Typing, UnicodeTextEditsByCharacterNotByByte) {
    ASSERT_TRUE(field->Focused());
    EXPECT_TRUE(input.TextInputOn()) << "a focused field asks for the keyboard";
    input.TypeText("Zoë");
    input.TypeText("🚗");
    Frames(1);
    EXPECT_EQ(field->Text(), "Zoë🚗");
    // The caret counts characters: four here, although the text takes eight bytes.
    EXPECT_EQ(field->Caret(), 4);
    input.TapKey("backspace");
    Frames(1);
    EXPECT_EQ(field->Text(), "Zoë");
    // Left, then backspace removes the two-byte ë as one character; typing lands at the caret.
    input.TapKey("left");
    // The caret moved from 3 to 2, so backspace takes the o and é goes in its place. After end,
    // the exclamation mark completes Zéë!.
    input.TapKey("backspace");
    input.TypeText("é");
    input.TapKey("end");
    input.TypeText("!");
    Frames(1);
    EXPECT_EQ(field->Text(), "Zéë!");
    input.TapKey("home");
    input.TapKey("delete");
    Frames(1);
    EXPECT_EQ(field->Text(), "éë!");
    EXPECT_EQ(changes.back(), "éë!");
    // One report for each change of the text: two typed pieces, a backspace, another backspace, é,
    // the exclamation mark and the delete. Moves of the caret report nothing.
    EXPECT_EQ(changes.size(), 7u);

    std::string submitted;
    field->onSubmit.Listen(field->node(), [&](const std::string& t) { submitted = t; });
    input.TapKey("return");
    Frames(1);
    EXPECT_EQ(submitted, "éë!");
}

TEST_F(Typing, PasteLimitsMaskingAndFocus) {
    field->characterLimit = 6;
    // What remains is abcdéfgh. The limit counts characters, so é takes one place of the six
    // although it has two bytes, and g and h are cut.
    input.Paste("ab\ncd\x01"
                "\xff"
                "éfgh");
    Frames(1);
    EXPECT_EQ(field->Text(), "abcdéf") << "line breaks, control and broken bytes dropped; cut at the limit";
    input.TypeText("x");
    Frames(1);
    EXPECT_EQ(field->Text(), "abcdéf");

    field->masked = true;
    // One dot for each character, not for each byte.
    EXPECT_EQ(field->DisplayText(), "••••••");
    field->SetText("");
    field->placeholder = "Password";
    // The field is still masked, but the placeholder is shown as written.
    EXPECT_EQ(field->DisplayText(), "Password");

    // A press elsewhere lets go of the field: typing then goes nowhere.
    Tap({10, 10});
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(input.TextInputOn());
    input.TypeText("lost");
    Frames(1);
    EXPECT_EQ(field->Text(), "");

    // Hiding the field's canvas lets go of it too: a hidden canvas takes no typing.
    Tap({640, 360});
    ASSERT_TRUE(field->Focused());
    field->node().GetInParent<Canvas>()->SetVisible(false);
    // Sent before any frame has run since the canvas was hidden, so the field must refuse it
    // although it had the focus a moment ago.
    input.TypeText("hidden");
    Frames(1);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(input.TextInputOn());
}

TEST(Utf8Helpers, CountAndCleanMalformedText) {
    // One, two and four bytes: seven bytes, three characters.
    EXPECT_EQ(Utf8::CountCodePoints("a\xC3\xA9\xF0\x9F\x9A\x97"), 3);
    EXPECT_EQ(Utf8::CountCodePoints("\xC3"), 1) << "a cut sequence counts as one";
    // Turns a character index into a byte index: a takes one byte and é two, so the third
    // character starts at byte 3.
    EXPECT_EQ(Utf8::Offset("a\xC3\xA9z", 2), 3u);
    EXPECT_EQ(Utf8::Clean("ok\xC0\xAF\xED\xA0\x80!"), "ok!") << "overlong forms and surrogates are dropped";
    // With true, line breaks are kept, a carriage return and line feed becoming one line feed,
    // while the tab is dropped.
    EXPECT_EQ(Utf8::Clean("a\r\nb\tc", true), "a\nbc");
}

} // namespace
} // namespace gf

namespace gf {
namespace {

TEST_F(UiTest, ADropdownOpensOverEverythingAndATapOutsideClosesItUnchanged) {
    TextSystem text;
    world->AddSubsystem(text);
    Canvas& canvas = MakeCanvas();
    Node& below = Place(canvas.node(), "Behind", "stretch", "0 0", "0 0");
    below.Add<Graphic>();
    int belowClicks = 0;
    // This button fills the canvas, so a tap that gets past the list or misses it would be counted
    // here.
    below.Add<Button>().onClick.Listen(below, [&] { ++belowClicks; });
    Node& n = Place(canvas.node(), "Quality", "center", "0 200", "300 60");
    n.Add<Graphic>();
    Node& caption = Place(n, "Caption", "stretch", "0 0", "0 0");
    auto& label = caption.Add<Label>();
    Node& listNode = Place(n, "List", "bottom", "0 0", "300 0");
    // Anchored to the control's bottom edge with its pivot at the top, the list grows downwards
    // from y 530.
    listNode.Get<RectTransform>()->pivot = {0.5f, 1};
    auto& dropdown = n.Add<Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    dropdown.caption = label;
    dropdown.list = listNode;
    std::vector<int> heard;
    dropdown.onValueChanged.Listen(n, [&](int v) { heard.push_back(v); });
    Frames(1);
    // One frame is enough for the dropdown to write the first option into the caption and hide its
    // list.
    EXPECT_EQ(label.Text(), "Low");
    EXPECT_FALSE(listNode.ActiveSelf());

    // The list hangs below the control: rows of 60 from y 530 down.
    Tap({640, 560});
    ASSERT_TRUE(dropdown.IsOpen());
    EXPECT_TRUE(listNode.ActiveSelf());
    Node* high = listNode.Find("Option2");
    ASSERT_NE(high, nullptr);
    // Rows of 60 put the middles of the options at y 500, 440 and 380.
    EXPECT_EQ(ui.HitTest({640, 380}).control, high);
    Tap({640, 380});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(label.Text(), "High");
    EXPECT_EQ(heard, std::vector<int>{2});
    Frames(1);
    EXPECT_EQ(listNode.Find("Option2"), nullptr) << "rows are made afresh on each opening";

    // A locked option shows but cannot be chosen; the game may rename rows as they show.
    dropdown.SetOptionInteractable(1, false);
    dropdown.onItemShown.Listen(n, [](int i, Node& row) {
        if (i == 0) row.Find("Label")->Get<Label>()->SetText("Low (battery)");
    });
    Tap({640, 560});
    EXPECT_TRUE(dropdown.IsOpen());
    EXPECT_EQ(listNode.Find("Option0/Label")->Get<Label>()->Text(), "Low (battery)");
    // The tap on a locked row neither chooses it nor counts as a tap outside, so the list stays
    // open.
    EXPECT_EQ(ui.HitTest({640, 440}).control, nullptr);
    Tap({640, 440});
    EXPECT_TRUE(dropdown.IsOpen());
    // Unlocking works on the row already shown, without opening the list again.
    dropdown.SetOptionInteractable(1, true);
    EXPECT_EQ(ui.HitTest({640, 440}).control, dropdown.Item(1));
    Tap({100, 100});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(belowClicks, 0) << "the tap that closed the list reached nothing below";
    // With the list closed, the same spot reaches the button behind.
    Tap({100, 100});
    EXPECT_EQ(belowClicks, 1);
    world->RemoveSubsystem(text);
}

TEST_F(UiTest, AVeilFillsItsCanvasAndBlocksFromTheFrameItIsShown) {
    Canvas& canvas = MakeCanvas();
    Node& b = Place(canvas.node(), "Play", "center", "0 0", "200 100");
    b.Add<Graphic>();
    int clicks = 0;
    b.Add<Button>().onClick.Listen(b, [&] { ++clicks; });
    Node& veilNode = canvas.node().CreateChild("Veil");
    // The veil is added while its node is inactive, so that the later SetActive is the moment it
    // first shows.
    veilNode.SetActive(false);
    veilNode.Add<Veil>();
    veilNode.SetActive(true);
    // No frame has run since the veil was shown: hit testing must see it at once, or a quick tap
    // would reach the button below.
    EXPECT_EQ(ui.HitTest({640, 360}).target, &veilNode);
    // The node was given no size, so the veil itself must stretch to the canvas's corners.
    EXPECT_EQ(ui.HitTest({5, 5}).target, &veilNode);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    veilNode.SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace gf

namespace gf {
namespace {

TEST_F(UiTest, AnEmptyTextInputWithoutAPlaceholderShowsACaretOnlyWhenFocusedAtItsLeftEdge) {
    TextSystem text;
    world->AddSubsystem(text);
    Canvas& canvas = MakeCanvas();
    // Builds a field with a label and a caret bar and hands the bar back through the last
    // parameter. The bar starts in the middle of the text node, so finding it at the left edge
    // later proves that the field moved it.
    auto field = [&](const char* name, const char* at, Node*& bar) -> TextInput& {
        Node& n = Place(canvas.node(), name, "center", at, "400 60");
        n.Add<Graphic>();
        Node& shown = Place(n, "Text", "stretch", "0 0", "-20 0");
        auto& label = shown.Add<Label>();
        label.align = TextAlign::Left;
        bar = &Place(shown, "Caret", "center", "0 0", "3 30");
        bar->Add<Image>();
        auto& input = n.Add<TextInput>();
        input.label = label;
        input.caretBar = bar->Get<RectTransform>();
        return input;
    };
    Node *first = nullptr, *second = nullptr;
    field("Email", "0 100", first);
    field("Password", "0 -100", second);
    Frames(1);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf()) << "two empty fields, neither focused, show no caret";

    Tap({640, 460});
    Frames(1);
    // Two steps up from the bar, past the text node, is the field itself.
    EXPECT_EQ(ui.Focused(), first->Parent()->Parent()->Get<TextInput>());
    ASSERT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    // The field starts at 440 and the text node is 20 narrower, 10 on each side, so text begins at
    // 450.
    EXPECT_NEAR(ScreenRectOf(*first).Center().x, 450, 1) << "where the first character will go";
}

TEST_F(UiTest, ATextInputShowsItsTextLiterallyWithACaretThatFollowsEditing) {
    TextSystem text;
    world->AddSubsystem(text);
    Canvas& canvas = MakeCanvas();
    Node& n = Place(canvas.node(), "Name", "center", "0 0", "400 60");
    n.Add<Graphic>();
    Node& shown = Place(n, "Text", "stretch", "0 0", "-20 0");
    auto& label = shown.Add<Label>();
    label.align = TextAlign::Left;
    // Without wrapping, a long text stays on one line, which the sliding checks below depend on.
    label.wrap = false;
    Node& bar = Place(shown, "Caret", "top-left", "0 0", "3 30");
    bar.Add<Image>();
    auto& field = n.Add<TextInput>();
    field.label = label;
    field.caretBar = bar.Get<RectTransform>();
    field.placeholder = "Your name";
    Frames(1);
    EXPECT_EQ(label.Text(), "Your name");
    EXPECT_FALSE(bar.ActiveSelf()) << "no caret until focused";

    Tap({640, 360});
    input.TypeText("<b>Ann</b>");
    Frames(1);
    EXPECT_EQ(label.Text(), "<b>Ann</b>");
    EXPECT_TRUE(label.literal) << "what a player types is never read as tags";
    ASSERT_TRUE(bar.ActiveSelf());
    float atEnd = ScreenRectOf(bar).Center().x;
    input.TapKey("home");
    Frames(1);
    float atStart = ScreenRectOf(bar).Center().x;
    EXPECT_NEAR(atStart, 450, 1) << "the start of the left-aligned text";
    EXPECT_GT(atEnd, atStart + 100);

    // A line longer than the field slides so that the caret stays inside it, and slides back at the start.
    input.TapKey("end");
    input.TypeText(" rides the long gravel road out of the dunes and on past the old rail yard");
    Frames(2);
    Rect well = ScreenRectOf(n);
    ASSERT_GT(label.CurrentLayout().lines.front().width, well.width) << "the line is longer than the field";
    float caretX = ScreenRectOf(bar).Center().x;
    EXPECT_GT(caretX, well.x);
    // The text area ends 10 inside the field's right edge; the last 1 is tolerance.
    EXPECT_LE(caretX, well.x + well.width - 10 + 1) << "the caret at the end is still in sight";
    // The text node itself moves, and the caret bar, being its child, moves along with it.
    EXPECT_LT(ScreenRectOf(shown).x, well.x) << "the start slid out to the left";
    input.TapKey("home");
    Frames(2);
    EXPECT_NEAR(ScreenRectOf(bar).Center().x, 450, 1) << "back at the start, nothing slid";

    field.masked = true;
    field.SetText("secret");
    EXPECT_EQ(label.Text(), "••••••");
    // Long enough after the last edit for the blink to be in its hidden phase.
    RunFor(0.6);
    EXPECT_FALSE(bar.ActiveSelf()) << "the caret blinks";
    world->RemoveSubsystem(text);
}

} // namespace
} // namespace gf

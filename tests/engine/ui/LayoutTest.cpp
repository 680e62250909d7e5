/*
 * Checks the rectangles that layout computes against positions worked out by hand, in screen
 * pixels with y growing upward. The tests on the UiTest fixture build a canvas and nodes, run a
 * pass through Frames, ScreenRectOf or ForceRebuild, and only then read the result. The two
 * LayoutAttributes tests need no world and check attribute text directly.
 */
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

namespace gf {
namespace {

using test::UiTest;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// One screen size with the rectangles expected there, each given as x, y, width and height from
// the bottom-left corner.
struct Screen {
    Vec2 size;
    Rect bottomButton, topLeftBadge, insetPanel, rightColumn;
};

TEST_F(UiTest, AnchorsKeepToTheirEdgesFromFourThreeToTwentyOneNine) {
    Canvas& canvas = MakeCanvas();
    Node& root = canvas.node();
    // Offsets and sizes are in canvas units. At 1024 x 768 the scale is the smaller of 1024/1280
    // and 768/720, so 0.8: the button's centre is 96 * 0.8 = 76.8 up, its height 70.4, and its
    // bottom 76.8 - 35.2 = 41.6.
    Node& button = Place(root, "Retry", "bottom", "0 96", "320 88");
    Node& badge = Place(root, "Badge", "top-left", "20 -20", "100 50");
    badge.Get<RectTransform>()->pivot = {0, 1};
    // On a stretched axis the size is added to the parent's length: 1280 - 40 = 1240, which leaves
    // 20 on each side.
    Node& panel = Place(root, "Panel", "stretch", "0 0", "-40 -40");
    Node& column = Place(root, "Side", "stretch-right", "-10 0", "200 0");
    column.Get<RectTransform>()->pivot = {1, 0.5f};

    // The canvas keeps the whole 1280 x 720 reference on screen: 4:3 gains height, 21:9 gains width.
    const Screen screens[] = {
        {{1280, 720}, {480, 52, 320, 88}, {20, 650, 100, 50}, {20, 20, 1240, 680}, {1070, 0, 200, 720}},
        {{1024, 768}, {384, 41.6f, 256, 70.4f}, {16, 712, 80, 40}, {16, 16, 992, 736}, {856, 0, 160, 768}},
        {{2560, 1080}, {1040, 78, 480, 132}, {30, 975, 150, 75}, {30, 30, 2500, 1020}, {2245, 0, 300, 1080}},
        {{1280, 720}, {480, 52, 320, 88}, {20, 650, 100, 50}, {20, 20, 1240, 680}, {1070, 0, 200, 720}},
    };
    // The last size repeats the first, so anything kept from the sizes in between would show up as
    // a wrong rectangle.
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.size.x << "x" << s.size.y);
        ui.SetScreenSize(s.size);
        Frames(1);
        auto expect = [&](Node& n, const Rect& r) {
            ExpectRect(n.Get<RectTransform>()->ScreenRect(), r.x, r.y, r.width, r.height);
        };
        expect(button, s.bottomButton);
        expect(badge, s.topLeftBadge);
        expect(panel, s.insetPanel);
        expect(column, s.rightColumn);
    }
}

TEST_F(UiTest, MatchByOneSideScalesByThatSide) {
    Canvas& canvas = MakeCanvas();
    Node& panel = Place(canvas.node(), "Panel", "stretch", "0 0", "0 0");
    ui.SetScreenSize({1024, 768});
    canvas.match = CanvasMatch::height;
    ExpectRect(ScreenRectOf(panel), 0, 0, 1024, 768);
    EXPECT_NEAR(canvas.ScaleFactor(), 768.0f / 720.0f, 1e-5f);
    // Matching by height gives a scale of 768/720, so the canvas is 1024 * 720 / 768 = 960 units
    // wide.
    EXPECT_NEAR(canvas.Size().x, 960, 0.01f);
    canvas.match = CanvasMatch::width;
    // The rectangle is ignored; the call runs a layout pass with the new match before the scale is
    // read.
    ScreenRectOf(panel);
    EXPECT_NEAR(canvas.ScaleFactor(), 0.8f, 1e-5f);
}

TEST_F(UiTest, NestedRectanglesFollowTheirParentsPivotAndScale) {
    Canvas& canvas = MakeCanvas();
    Node& panel = Place(canvas.node(), "Panel", "center", "100 0", "400 200");
    panel.localScale = {0.5f, 0.5f, 1};
    Node& close = Place(panel, "Close", "top-right", "-10 -10", "40 40");
    close.Get<RectTransform>()->pivot = {1, 1};
    // The panel spans 540..940 x 260..460 at scale 1; halved about its centre (740, 360).
    ExpectRect(ScreenRectOf(panel), 640, 310, 200, 100);
    // The parent's scale halves the offset as well as the size. The panel's top-right corner is
    // (840, 410), less 5 each way gives (835, 405), and the 20 pixel square hangs from there by
    // its top-right pivot.
    ExpectRect(ScreenRectOf(close), 815, 385, 20, 20);
}

TEST(LayoutAttributes, AnchorPresetsAndNumbers) {
    struct Case {
        const char* text;
        bool ok;
        Vec2 min, max;
    } cases[] = {
        {"bottom", true, {0.5f, 0}, {0.5f, 0}},
        {"top-left", true, {0, 1}, {0, 1}},
        {"bottom-right", true, {1, 0}, {1, 0}},
        {"stretch", true, {0, 0}, {1, 1}},
        {"stretch-top", true, {0, 1}, {1, 1}},
        {"stretch-left", true, {0, 0}, {0, 1}},
        {"0.25 0.75", true, {0.25f, 0.75f}, {0.25f, 0.75f}},
        {"0 0.5 1 0.5", true, {0, 0.5f}, {1, 0.5f}},
        {"topleft", false, {}, {}},
        {"0.5", false, {}, {}},
        {"1 2 3", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from -1, a value no case expects, exposes a parse that reports success without
        // writing both corners.
        Vec2 lo{-1, -1}, hi{-1, -1};
        EXPECT_EQ(ParseAnchor(c.text, lo, hi), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
    }
}

TEST(LayoutAttributes, ApplyingAddsARectangleAndRejectsMalformedValues) {
    auto node = std::make_shared<Node>("Retry");
    std::string error;
    EXPECT_TRUE(ApplyLayoutAttribute(*node, "pivot", "0 1", error));
    ASSERT_NE(node->Get<RectTransform>(), nullptr);
    EXPECT_EQ(node->Get<RectTransform>()->pivot, Vec2(0, 1));
    EXPECT_TRUE(ApplyLayoutAttribute(*node, "size", "320, 88", error));
    EXPECT_EQ(node->Get<RectTransform>()->size, Vec2(320, 88));
    for (auto [name, value] : {std::pair{"size", "320"}, {"at", "1 2 3"}, {"anchor", "somewhere"}, {"colour", "1 1"}}) {
        // Clearing first ensures that a message found below comes from this case and not from the
        // one before.
        error.clear();
        EXPECT_FALSE(ApplyLayoutAttribute(*node, name, value, error)) << name << "=" << value;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(IsLayoutAttribute("colour"));
    EXPECT_TRUE(IsLayoutAttribute("at"));
}

TEST_F(UiTest, ColumnsAndRowsPlaceChildrenAndAFitterFollowsForcedRebuilds) {
    Canvas& canvas = MakeCanvas();
    Node& list = Place(canvas.node(), "List", "top-left", "0 0", "300 0");
    list.Get<RectTransform>()->pivot = {0, 1};
    auto& column = list.Add<Column>();
    // The fitted height is three items of 50, two gaps of 10 and padding of 5 at both ends: 180.
    // Stretching across replaces each item's width of 100 with 300 - 10 = 290.
    column.padding = 5;
    column.spacing = 10;
    column.crossAlign = LayoutAlign::stretch;
    list.Add<ContentFitter>();
    for (int i = 0; i < 3; ++i) Place(list, "Item" + std::to_string(i), "center", "0 0", "100 50");
    Frames(1);
    ExpectRect(ScreenRectOf(list), 0, 720 - 180, 300, 180);
    ExpectRect(ScreenRectOf(*list.Find("Item0")), 5, 720 - 55, 290, 50);
    ExpectRect(ScreenRectOf(*list.Find("Item2")), 5, 720 - 175, 290, 50);

    // Code that adds a row and reads rectangles in the same frame forces the layout.
    Node& added = Place(list, "Item3", "center", "0 0", "100 30");
    // The rebuild is asked for on the new child, yet it has to reach the list: its height grows by
    // 10 + 30 to 220.
    UiLayout::ForceRebuild(added);
    // Read through ScreenRect and not ScreenRectOf, which would run a full layout and hide a
    // rebuild that did nothing.
    EXPECT_NEAR(list.Get<RectTransform>()->ScreenRect().height, 220, 0.01f);
    EXPECT_NEAR(added.Get<RectTransform>()->ScreenRect().y, 720 - 215, 0.01f);

    // Inactive children leave no gap.
    list.Find("Item1")->SetActive(false);
    // Item2 moves up by one item and one gap, 50 + 10, so its bottom goes from 175 to 115 below
    // the top.
    ExpectRect(ScreenRectOf(*list.Find("Item2")), 5, 720 - 115, 290, 50);

    Node& bar = Place(canvas.node(), "Bar", "bottom", "0 0", "400 60");
    bar.Get<RectTransform>()->pivot = {0.5f, 0};
    auto& row = bar.Add<Row>();
    row.spacing = 20;
    row.align = LayoutAlign::center;
    Place(bar, "A", "center", "0 0", "100 40");
    Place(bar, "B", "center", "0 0", "60 20");
    // 180 wide in all, centred in 400: from 550; across, centred in the 60 high bar.
    ExpectRect(ScreenRectOf(*bar.Find("A")), 550, 10, 100, 40);
    // B starts after A and the gap, 550 + 100 + 20 = 670, and its bottom is (60 - 20) / 2 = 20.
    ExpectRect(ScreenRectOf(*bar.Find("B")), 670, 20, 60, 20);
}

TEST_F(UiTest, GridsWrapIntoRowsAndFitTheirContent) {
    Canvas& canvas = MakeCanvas();
    Node& grid = Place(canvas.node(), "Cars", "top-left", "0 0", "0 0");
    grid.Get<RectTransform>()->pivot = {0, 1};
    auto& g = grid.Add<Grid>();
    g.cellSize = {100, 80};
    g.cellSpacing = {10, 20};
    g.columns = 2;
    auto& fit = grid.Add<ContentFitter>();
    // The grid starts with no size, so both axes must be fitted: 2 * 100 + 10 = 210 wide and 2 *
    // 80 + 20 = 180 high. The cell size replaces the children's own 10 x 10.
    fit.fitWidth = true;
    for (int i = 0; i < 3; ++i) Place(grid, "Car" + std::to_string(i), "center", "0 0", "10 10");
    ExpectRect(ScreenRectOf(grid), 0, 720 - 180, 210, 180);
    ExpectRect(ScreenRectOf(*grid.Find("Car1")), 110, 640, 100, 80);
    // The third child wraps to the second row, whose bottom is 720 - 80 - 20 - 80 = 540.
    ExpectRect(ScreenRectOf(*grid.Find("Car2")), 0, 540, 100, 80);
}

TEST_F(UiTest, LayoutLeavesAMovedNodeAloneUntilItsRectangleChanges) {
    Canvas& canvas = MakeCanvas();
    Node& panel = Place(canvas.node(), "Panel", "center", "0 0", "100 100");
    Frames(1);
    // A tween slides the panel; layout must not snap it back every frame.
    panel.localPosition.y -= 50;
    Frames(2);
    EXPECT_FLOAT_EQ(panel.localPosition.y, -50);
    panel.Get<RectTransform>()->at = {0, 20};
    Frames(1);
    // The new offset replaces the slide and is not added to it, which would give -30.
    EXPECT_FLOAT_EQ(panel.localPosition.y, 20);
}

} // namespace
} // namespace gf

/*
 * Draws labels into a draw list and measures the vertices that come out: counts, positions,
 * colours and sort keys. Make places a label with a known size and box, and Draw turns it into
 * vertices while checking the commands behind them. Vertices come in fours, so quad n starts at
 * index 4n, and several tests compare two draws of one label with a setting changed in between.
 * The area provider is static state shared by labels, so the test that sets it has to clear it
 * again.
 */
#include "engine/text/Label.h"
#include "TextFixture.h"

namespace gf {
namespace {

struct Labels : test::TextTest {
    // Puts the label at (400, 300) with a 600 by 200 box, so the box spans 100 to 700 across and
    // 200 to 400 up when the node is unscaled.
    Label& Make(std::string value) {
        Scene& s = OpenScene();
        Node& n = s.CreateRoot("Title");
        n.localPosition = {400, 300, 0};
        auto& label = n.Add<Label>();
        label.text = std::move(value);
        label.fontSize = 32;
        label.box = {600, 200};
        return label;
    }
    // Returns the vertices of the whole list, so callers can count quads without caring how they
    // were split into commands. The checks inside hold for labels without an area provider, which
    // land on the "Interface" layer.
    std::vector<Vertex> Draw(Label& label) {
        DrawList list;
        label.SubmitDraws(list);
        for (auto& c : list.Commands()) {
            EXPECT_EQ(c.space, DrawSpace::Screen);
            EXPECT_EQ(c.key.layer, SortingLayers::IndexOf("Interface"));
            EXPECT_NE(c.texture, nullptr);
        }
        return list.Vertices();
    }
    // Corner 0 is bottom-left and corner 3 top-left, so their difference in y is the height, even
    // when a slant moves the top sideways.
    static float Height(const std::vector<Vertex>& v, int quad) {
        return v[quad * 4 + 3].position.y - v[quad * 4].position.y;
    }
};

TEST_F(Labels, DrawsOneQuadPerVisibleGlyphWithOutlinesUnderneath) {
    Label& label = Make("Hi there");
    auto plain = Draw(label);
    // Eight characters less the space leave seven quads.
    EXPECT_EQ(plain.size(), 7u * 4) << "the space draws nothing";
    // The atlas holds real coverage where the quads point.
    const Texture& page = text.Atlas().Page(0);
    // The mean of two opposite corners is the middle of the quad, which for an "H" falls on its
    // crossbar.
    Vec2 uv = (plain[0].uv + plain[2].uv) * 0.5f;
    int x = int(uv.x * float(page.Width())), y = int(uv.y * float(page.Height()));
    // This is the last byte of texel (x, y): one past the texel in bytes, minus one. With four
    // bytes per texel, texel 0 gives byte 3.
    EXPECT_GT(page.Pixels()[std::size_t(y * page.Width() + x + 1) * std::size_t(page.BytesPerTexel()) - 1], 0);

    label.outlineWidth = 2;
    label.outlineColor = Color(0, 0, 0, 1);
    auto outlined = Draw(label);
    // Seven outline quads come first and the seven glyphs follow, so the glyphs paint over them.
    // Quad 0 is therefore the outline of "H", and quad 7 is "H" itself.
    ASSERT_EQ(outlined.size(), 14u * 4);
    EXPECT_EQ(outlined[0].color, Color(0, 0, 0, 1).PackPremultiplied());
    EXPECT_EQ(outlined[7 * 4].color, Color(1, 1, 1, 1).PackPremultiplied());
    EXPECT_GT(Height(outlined, 0), Height(outlined, 7)) << "the outline reaches beyond its glyph";
}

TEST_F(Labels, TypedProgressShowsTheFirstCharactersWithoutMovingThem) {
    Label& label = Make("<size=50%>Go</size> now");
    // Tags do not count but the space does: "Go now" is six characters.
    EXPECT_EQ(label.CharacterCount(), 6);
    auto all = Draw(label);
    label.SetTypedProgress(0.5f); // "Go " of "Go now"
    auto part = Draw(label);
    // Half of six is three characters, and the space among them makes no quad, which leaves two.
    ASSERT_EQ(part.size(), 2u * 4);
    // Equal positions show that hidden characters still take part in the layout, so text does not
    // shift while it is being typed.
    for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i].position, all[i].position);
    // Zero hides the whole text, unlike -1, and progress 1 brings it back.
    label.visibleCharacters = 0;
    EXPECT_TRUE(Draw(label).empty());
    label.SetTypedProgress(1);
    EXPECT_EQ(Draw(label).size(), all.size());
}

TEST_F(Labels, RasterisesAtTheDrawnPixelSize) {
    Label& label = Make("H");
    auto small = Draw(label);
    text.SetInterfaceScale(3); // a 4K screen showing the same interface
    auto large = Draw(label);
    ASSERT_EQ(small.size(), 4u);
    ASSERT_EQ(large.size(), 4u);
    EXPECT_NEAR(Height(large, 0), 3 * Height(small, 0), 2);
    // A bitmap three times as tall, not the small one stretched.
    auto& atlas = text.Atlas();
    auto face = text.DefaultFont();
    uint32_t h = face->GlyphIndex('H');
    // Size 32 at interface scale 3 asks the atlas for 96 pixels. The tolerance covers rounding to
    // whole pixels.
    EXPECT_NEAR(float(atlas.Get(*face, h, 96).height), 3.0f * float(atlas.Get(*face, h, 32).height), 2);
    EXPECT_NEAR(Height(large, 0), float(atlas.Get(*face, h, 96).height), 0.5f);
}

TEST_F(Labels, GradientSlantAndTagColours) {
    Label& label = Make("I<color=#ff0000>I");
    label.gradient = true;
    label.gradientTop = Color(1, 1, 0);
    label.gradientBottom = Color(1, 0, 0);
    label.slant = 12;
    auto v = Draw(label);
    ASSERT_EQ(v.size(), 8u);
    // Corners: bottom-left, bottom-right, top-right, top-left.
    EXPECT_NE(v[0].color, v[3].color);
    EXPECT_EQ(v[0].color, v[1].color);
    // In the packed colour green is the second byte; it separates yellow from red, which share
    // full red.
    auto green = [](uint32_t c) { return (c >> 8) & 0xff; };
    EXPECT_GT(green(v[3].color), green(v[0].color)) << "yellow at the top, red at the bottom";
    // The left edge's sideways shift over its height is the tangent of the slant: about 0.213 for
    // 12 degrees.
    float lean = (v[3].position.x - v[0].position.x) / (v[3].position.y - v[0].position.y);
    EXPECT_NEAR(lean, std::tan(12 * Deg2Rad), 1e-3f);
    // A colour tag wins over the gradient.
    EXPECT_EQ(v[4].color, Color(1, 0, 0).PackPremultiplied());
    EXPECT_EQ(v[7].color, Color(1, 0, 0).PackPremultiplied());
}

TEST_F(Labels, LiteralTextShowsItsTags) {
    Label& label = Make("<color=red>x");
    EXPECT_EQ(label.CharacterCount(), 1);
    label.literal = true;
    // The tag is eleven characters and the "x" makes twelve; none is a space, so each gets a quad.
    EXPECT_EQ(label.CharacterCount(), 12);
    EXPECT_EQ(Draw(label).size(), 12u * 4);
}

TEST_F(Labels, CentresItsBoxOnTheNodeAndScalesWithIt) {
    Label& label = Make("HHHH");
    auto plain = Draw(label);
    label.node().localScale = {2, 2, 1};
    auto doubled = Draw(label);
    ASSERT_EQ(doubled.size(), plain.size());
    EXPECT_NEAR(Height(doubled, 0), 2 * Height(plain, 0), 2);
    // The distance between the first two glyphs must double along with their height, or the text
    // would grow without spreading.
    EXPECT_NEAR(doubled[4].position.x - doubled[0].position.x, 2 * (plain[4].position.x - plain[0].position.x), 2);
    label.align = TextAlign::Center;
    label.verticalAlign = TextVerticalAlign::Middle;
    auto v = Draw(label);
    // The limits start far outside the screen, so the first vertex replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
    }
    EXPECT_NEAR((minX + maxX) / 2, 400, 3);
    EXPECT_NEAR((minY + maxY) / 2, 300, 8) << "capitals sit a little above the line's middle";
}

TEST_F(Labels, TheInterfacePlacesSortsFadesAndClipsIt) {
    Label& label = Make("HH");
    label.align = TextAlign::Left;
    label.verticalAlign = TextVerticalAlign::Top;
    SortKey canvasKey;
    canvasKey.layer = uint8_t(SortingLayers::IndexOf("Overlay"));
    canvasKey.order = 7;
    // The provider answers for this label's node and declines for others. Its area replaces the
    // node's position, the label's box, the scale and the sort key.
    Label::SetAreaProvider([&](const Node& n) -> std::optional<ScreenArea> {
        if (&n != &label.node()) return std::nullopt;
        ScreenArea a;
        a.min = {100, 500};
        a.max = {700, 700};
        a.pixelsPerUnit = 2;
        a.key = canvasKey;
        a.alpha = 0.5f;
        a.clip = PixelRect{0, 0, 400, 400};
        return a;
    });
    DrawList list;
    label.SubmitDraws(list);
    std::vector<GlyphQuad> painted;
    // Quads can also be built straight from an area without a draw list, which is the way in for
    // an interface that paints the label itself.
    label.BuildQuads(label.Area(), painted);
    EXPECT_EQ(painted.size(), 2u);
    Label::SetAreaProvider([](const Node&) {
        ScreenArea a;
        a.max = {600, 200};
        a.interfaceDraws = true;
        return std::optional<ScreenArea>(a);
    });
    DrawList none;
    label.SubmitDraws(none);
    EXPECT_TRUE(none.Commands().empty()) << "the interface paints it in its own order";
    // The provider is static and would outlive this test, so it is cleared before the first ASSERT
    // that could leave early.
    Label::SetAreaProvider({});
    ASSERT_EQ(list.Commands().size(), 2u);
    for (auto& c : list.Commands()) {
        EXPECT_EQ(c.key.layer, canvasKey.layer);
        EXPECT_EQ(c.key.order, 7);
        EXPECT_TRUE(c.clipped);
        EXPECT_EQ(c.clip, (PixelRect{0, 0, 400, 400}));
    }
    auto& v = list.Vertices();
    // Two pixels per unit make size 32 into 64 pixels; the tolerance of 9.6 leaves room for the
    // blank margin before the "H".
    EXPECT_NEAR(v[0].position.x, 100, 2 * 32 * 0.15f) << "left-aligned in the given area";
    EXPECT_LT(v[3].position.y, 700);
    // Screen y grows upwards, so top-aligned text lies under 700 but within one text size, 64
    // pixels, of it.
    EXPECT_GT(v[3].position.y, 700 - 2 * 32);
    // Alpha is the top byte: half of 255 is 127.5, which rounds up to 0x80.
    EXPECT_EQ(v[0].color >> 24, 0x80u) << "the group's fade";
    // Layout coordinates count from the box's own left edge, so the line starts at 0 wherever the
    // box stands on screen.
    EXPECT_NEAR(label.CurrentLayout().lines[0].x, 0, 1e-4f);
}

} // namespace
} // namespace gf

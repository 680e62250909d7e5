/*
 * Lays out text without a label or any drawing, and checks lines, glyph positions, sizes and
 * faces. Lay parses markup, shapes it with a font and the fallback, and lays it out with the given
 * settings, so a test varies just the settings or the markup. Positions count from the top left of
 * the box with y growing downwards. Expected values are worked out from the fonts' own metrics or
 * from the result's line widths, so they do not depend on exact glyph shapes.
 */
#include "engine/text/TextLayout.h"
#include "TextFixture.h"

namespace gf {
namespace {

struct TextLayouts : test::TextTest {
    // Shapes the text anew on each call, which makes its result the reference for the test that
    // reuses a shaped text.
    TextLayoutResult Lay(std::string_view markup, TextLayoutSettings s, const char* font = "body") {
        ShapedText shaped(RichText::Parse(markup), text.FindFont(font), text.FallbackFont());
        return shaped.Layout(s);
    }
    // A line covers the characters from first up to but not including end. The cast to char keeps
    // this helper to plain ASCII text.
    static std::string LineText(const TextLayoutResult& r, int line) {
        auto& l = r.lines[std::size_t(line)];
        std::string out;
        for (int i = l.first; i < l.end; ++i) out += char(r.text[std::size_t(i)]);
        return out;
    }
};

TEST_F(TextLayouts, WrapsAtSpacesWithinTheBox) {
    TextLayoutSettings s;
    s.size = 20;
    s.box = {150, 400};
    auto r = Lay("The quick brown fox jumps over the lazy dog", s);
    ASSERT_GT(r.lines.size(), 2u);
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        EXPECT_LE(r.lines[i].width, s.box.x) << "line " << i;
        std::string line = LineText(r, int(i));
        // The space at which a line breaks must not move down to the next line, where it would
        // indent the text.
        EXPECT_NE(line.front(), ' ') << "a wrapped line starts with a space: '" << line << "'";
    }
    // A word is never split while it fits on a line of its own.
    EXPECT_EQ(LineText(r, 0).substr(0, 4), "The ");
    for (auto& g : r.glyphs) {
        EXPECT_GE(g.pen.x, 0);
        EXPECT_LE(g.pen.x, s.box.x);
    }
    // Lines go down the box one line height apart.
    float pitch = r.lines[1].baseline - r.lines[0].baseline;
    // The font gives its line height for size 1, so it is multiplied by the size, here 20.
    EXPECT_NEAR(pitch, text.FindFont("body")->LineHeight() * s.size, 0.01f);
    EXPECT_NEAR(r.lines[2].baseline - r.lines[1].baseline, pitch, 0.01f);
}

TEST_F(TextLayouts, BreaksAWordWiderThanTheBoxAndHonoursNewlines) {
    TextLayoutSettings s;
    s.size = 20;
    // At size 20 the long word cannot fit into 60 units, so it has to break inside. Two pieces or
    // more, plus "ok" after the newline, make at least three lines.
    s.box = {60, 400};
    auto r = Lay("Supercalifragilistic\nok", s);
    ASSERT_GE(r.lines.size(), 3u);
    for (auto& l : r.lines) EXPECT_LE(l.width, s.box.x);
    EXPECT_EQ(LineText(r, int(r.lines.size()) - 1), "ok");

    // Without wrapping just the newline ends a line, and the first line may run past the box.
    s.wrap = false;
    auto unwrapped = Lay("Supercalifragilistic\nok", s);
    ASSERT_EQ(unwrapped.lines.size(), 2u);
    EXPECT_GT(unwrapped.lines[0].width, s.box.x);
}

TEST_F(TextLayouts, AlignsLinesAndTheBlock) {
    TextLayoutSettings s;
    s.size = 20;
    s.box = {400, 200};
    struct Row {
        TextAlign align;
        TextVerticalAlign vertical;
    };
    for (Row row : {Row{TextAlign::Left, TextVerticalAlign::Top}, Row{TextAlign::Center, TextVerticalAlign::Middle},
                    Row{TextAlign::Right, TextVerticalAlign::Bottom}}) {
        s.align = row.align;
        s.verticalAlign = row.vertical;
        auto r = Lay("Short\nA longer line", s);
        ASSERT_EQ(r.lines.size(), 2u);
        for (auto& l : r.lines) {
            float expected = row.align == TextAlign::Left     ? 0
                             : row.align == TextAlign::Center ? (s.box.x - l.width) / 2
                                                              : s.box.x - l.width;
            EXPECT_NEAR(l.x, expected, 0.01f) << int(row.align);
        }
        float top = r.lines[0].top;
        // The same rule applies to the height, but for the block of lines as a whole: its extent
        // is placed, not each line.
        float expectedTop = row.vertical == TextVerticalAlign::Top      ? 0
                            : row.vertical == TextVerticalAlign::Middle ? (s.box.y - r.extent.y) / 2
                                                                        : s.box.y - r.extent.y;
        EXPECT_NEAR(top, expectedTop, 0.01f) << int(row.vertical);
    }
}

TEST_F(TextLayouts, LineSpacingScalesThePitch) {
    TextLayoutSettings s;
    s.size = 20;
    auto single = Lay("a\nb", s);
    // Spacing multiplies the distance between baselines, so 2 doubles it at an unchanged text
    // size.
    s.lineSpacing = 2;
    auto twice = Lay("a\nb", s);
    float one = single.lines[1].baseline - single.lines[0].baseline;
    EXPECT_NEAR(twice.lines[1].baseline - twice.lines[0].baseline, 2 * one, 0.01f);
}

TEST_F(TextLayouts, FittingShrinksUntilTheTextFitsAndNeverGrows) {
    TextLayoutSettings s;
    s.size = 40;
    s.box = {200, 60};
    s.fit = true;
    s.minSize = 4;
    auto r = Lay("Connection lost. Check your connection and try again.", s);
    // The result gives the shrinking as a factor on the asked size; below 1 means that 40 was too
    // large for this box.
    EXPECT_LT(r.scale, 1);
    EXPECT_FALSE(r.overflows);
    EXPECT_LE(r.extent.y, s.box.y + 0.01f);
    for (auto& l : r.lines) EXPECT_LE(l.width, s.box.x + 0.01f);
    // Near the best fit: a little larger would not fit.
    s.fit = false;
    // With fitting off, a size 5% above the one found must be too tall. This fails if the search
    // stops much too early.
    s.size = 40 * r.scale * 1.05f;
    EXPECT_GT(Lay("Connection lost. Check your connection and try again.", s).extent.y, s.box.y);

    s.fit = true;
    s.size = 10;
    // Short text has room to spare at size 10, yet the factor stays exactly 1.
    EXPECT_EQ(Lay("OK", s).scale, 1);

    s.size = 40;
    // The text needs less than 30 here, so shrinking stops at 30 of 40, a factor of 0.75, and the
    // result reports that it overflows.
    s.minSize = 30;
    auto stuck = Lay("Connection lost. Check your connection and try again.", s);
    EXPECT_TRUE(stuck.overflows);
    EXPECT_NEAR(stuck.scale, 30.0f / 40.0f, 1e-4f);
}

TEST_F(TextLayouts, SizeTagsScaleTheirGlyphs) {
    TextLayoutSettings s;
    s.size = 50;
    // 60% of 50 is 30, while a plain 20 is taken as it is. Glyphs 1 and 2 are "st", and glyph 3 is
    // the "x".
    auto r = Lay("1<size=60%>st</size><size=20>x", s);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(r.glyphs[0].size, 50);
    EXPECT_FLOAT_EQ(r.glyphs[1].size, 30);
    EXPECT_FLOAT_EQ(r.glyphs[3].size, 20);
    // Glyphs share the baseline and advance left to right.
    EXPECT_FLOAT_EQ(r.glyphs[1].pen.y, r.glyphs[0].pen.y);
    EXPECT_GT(r.glyphs[1].pen.x, r.glyphs[0].pen.x);
}

TEST_F(TextLayouts, MissingCharactersComeFromTheFallbackFont) {
    auto heading = text.FindFont("heading");
    ASSERT_TRUE(heading);
    char32_t star = U'★';
    // The test means nothing if the heading font has the star, so this stops it when a font update
    // adds one.
    ASSERT_FALSE(heading->HasGlyph(star)) << "pick a character the heading font lacks";
    TextLayoutSettings s;
    auto r = Lay("GO ★", s, "heading");
    // The space leaves no glyph, so the star is glyph 2 although it is character 3.
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].face, heading.get());
    EXPECT_EQ(r.glyphs[2].face, text.FallbackFont().get());
    // Glyph 0 is what a font shows for a missing character, so the fallback must supply a real
    // one.
    EXPECT_NE(r.glyphs[2].glyph, 0u);
}

TEST_F(TextLayouts, TextShapedAgainInPlaceLaysOutAsFreshlyShapedText) {
    TextLayoutSettings s;
    s.size = 24;
    s.box = {200, 300};
    auto heading = text.FindFont("heading");
    // The first text is long, wraps, changes size and uses the fallback font, so whatever Reshape
    // left behind would show up in the shorter texts after it.
    ShapedText reused(RichText::Parse("DOUBLE KILL ★ <size=150%>STREAK</size> and a long tail to wrap"), heading,
                      text.FallbackFont());
    reused.Layout(s);
    // The empty text belongs here too: it must clear the earlier glyphs and lines.
    for (std::string_view markup : {"GO ★", "", "<size=50%>small</size> BIG", "TRIPLE\nKILL"}) {
        reused.Reshape(RichText::Parse(markup), heading, text.FallbackFont());
        auto again = reused.Layout(s);
        auto fresh = Lay(markup, s, "heading");
        ASSERT_EQ(again.glyphs.size(), fresh.glyphs.size()) << markup;
        for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
            EXPECT_EQ(again.glyphs[i].glyph, fresh.glyphs[i].glyph) << markup << " glyph " << i;
            EXPECT_EQ(again.glyphs[i].face, fresh.glyphs[i].face) << markup << " glyph " << i;
            // Positions are compared exactly, because the same text and settings must take the
            // same path through the layout.
            EXPECT_EQ(again.glyphs[i].pen, fresh.glyphs[i].pen) << markup << " glyph " << i;
        }
        EXPECT_EQ(again.extent, fresh.extent) << markup;
        EXPECT_EQ(again.lines.size(), fresh.lines.size()) << markup;
    }
}

TEST_F(TextLayouts, UnknownFontsAreErrors) {
    test::ExpectErrors(1);
    EXPECT_EQ(text.FindFont("Comic Whatever"), nullptr);
    for (const char* role : {"heading", "numbers", "button", "body", "fallback"})
        EXPECT_TRUE(text.FindFont(role)) << role;
    // Both names must give the same font object, not merely equal ones, since the pointers are
    // compared.
    EXPECT_EQ(text.FindFont("Bebas Neue"), text.FindFont("heading"));
}

} // namespace
} // namespace gf

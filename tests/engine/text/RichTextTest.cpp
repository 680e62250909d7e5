/*
 * Checks how markup is split into spans of text with a size and a colour, and how UTF-8 is decoded
 * beneath it. The parser cases are rows in a table run by one parameterised test, so a new rule
 * needs just a new row. Separate tests cover literal text, the stripping of tags and broken byte
 * sequences.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// An empty size or colour means that no tag applies to the span. In a size the flag tells absolute
// from relative: {true, 40} is size 40, and {false, 0.7f} is 70%.
struct Expected {
    std::string text;
    TextSize size;
    std::optional<Color> color;
};

// The name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
struct Case {
    const char* name;
    const char* markup;
    std::vector<Expected> spans;
};

const Color gold = Color::Hex("#ffcc00");
const Color red{1, 0, 0};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, SplitsIntoSpans) {
    const Case& c = GetParam();
    auto spans = RichText::Parse(c.markup);
    // The counts must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.markup;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(Utf8::Encode(spans[i].text), c.spans[i].text) << c.markup << " span " << i;
        EXPECT_EQ(spans[i].size, c.spans[i].size) << c.markup << " span " << i;
        EXPECT_EQ(spans[i].color, c.spans[i].color) << c.markup << " span " << i;
    }
}

// Malformed values of known tags vanish and the text around them joins: three bad sizes leave one
// span, "abcd". Unknown tags stay as text. An unfinished end such as "s</si" shows just "s", while
// "<b" stays because it begins no known tag. Closing a colour leaves an open size in force.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        Case{"plain", "Plain text", {{"Plain text", {}, {}}}},
        Case{"closedSize",
             "Win <size=70%>x2</size> now",
             {{"Win ", {}, {}}, {"x2", {false, 0.7f}, {}}, {" now", {}, {}}}},
        Case{"unclosedSize", "1<size=60%>st", {{"1", {}, {}}, {"st", {false, 0.6f}, {}}}},
        Case{"absoluteSize", "<size=40>BIG", {{"BIG", {true, 40}, {}}}},
        Case{"malformedSizeDropped", "a<size=huge>b<size=>c<size=-3>d", {{"abcd", {}, {}}}},
        Case{"malformedInsideValid", "<size=50%>a<size=x>b</size>c", {{"ab", {false, 0.5f}, {}}, {"c", {}, {}}}},
        Case{"nestedColour",
             "<color=#ffcc00>gold <color=red>hot</color> again</color> plain",
             {{"gold ", {}, gold}, {"hot", {}, red}, {" again", {}, gold}, {" plain", {}, {}}}},
        Case{"unclosedColour", "x <color=#ffcc00>y", {{"x ", {}, {}}, {"y", {}, gold}}},
        Case{"colourAndSize",
             "<color=red>a<size=50%>b</color>c",
             {{"a", {}, red}, {"b", {false, 0.5f}, red}, {"c", {false, 0.5f}, {}}}},
        Case{"strayCloseIgnored", "a</size></color>b", {{"ab", {}, {}}}},
        Case{"unknownTagsShown",
             "<3 and <b>bold</b> and <color=nope>",
             {{"<3 and <b>bold</b> and <color=nope>", {}, {}}}},
        Case{"bracketNotClosed", "a < b <size=50%>c", {{"a < b ", {}, {}}, {"c", {false, 0.5f}, {}}}},
        Case{"tagBeingTyped", "1<size=60%>s</si", {{"1", {}, {}}, {"s", {false, 0.6f}, {}}}},
        Case{"valueBeingTyped", "go <color=#ff", {{"go ", {}, {}}}},
        Case{"notATagAtTheEnd", "3 < 4 <b", {{"3 < 4 <b", {}, {}}}},
        Case{"utf8", "¡Máx <size=80%>🏁", {{"¡Máx ", {}, {}}, {"🏁", {false, 0.8f}, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, LiteralTextKeepsItsTags) {
    auto spans = RichText::Literal("<size=300>Hacker<color=red>");
    // One span without size or colour shows that literal text skips the tag rules entirely.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(Utf8::Encode(spans[0].text), "<size=300>Hacker<color=red>");
    EXPECT_EQ(spans[0].size, TextSize{});
    EXPECT_FALSE(spans[0].color);
}

TEST(RichText, StripTagsLeavesWhatIsShown) {
    // Known tags go and unknown ones stay, just as the parser would show them.
    EXPECT_EQ(RichText::StripTags("3<size=60%>rd</size> <b>place"), "3rd <b>place");
}

TEST(Utf8, BrokenBytesBecomeReplacementCharacters) {
    // The literal is split because "\xffb" would be read as a single hex escape.
    EXPECT_EQ(Utf8::Decode("a\xff"
                           "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Utf8::Decode("\xe2\x82"), U"\uFFFD"); // cut short
    // Both bytes of the overlong form collapse into one replacement character rather than decoding
    // to "/".
    EXPECT_EQ(Utf8::Decode("\xc0\xaf"), U"\uFFFD"); // overlong
    // Code points are counted, not bytes: these three take 1, 2 and 4 bytes. Prefix cuts by the
    // same count, so it cannot split a character.
    EXPECT_EQ(Utf8::CountCodePoints("añ🏁"), 3);
    EXPECT_EQ(Utf8::Prefix("añ🏁x", 3), "añ🏁");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("¡Máx 🏁!")), "¡Máx 🏁!");
}

} // namespace
} // namespace gf

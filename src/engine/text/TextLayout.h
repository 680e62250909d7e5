#pragma once
// Lays out rich text in a box: wrapping, alignment, line spacing and shrinking to fit. Positions are in the
// label's units with y down from the box's top-left; sizes are em sizes in the same units.

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <memory>
#include <vector>

namespace gf {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
    float size = 32; // units per em
    Vec2 box{0, 0};  // width and height; a width of 0 never wraps
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float lineSpacing = 1; // a factor of the font's line height
    bool wrap = true;
    bool fit = false;  // shrink (never grow) until the text fits the box
    float minSize = 8; // the smallest size fitting may reach
};

struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    Vec2 pen{0, 0}; // the glyph's origin on its baseline
    float size = 0;
    int character = 0; // index among the text's code points, for typed text
    int line = 0;
    std::optional<Color> color;
};

struct TextLine {
    int first = 0, end = 0; // code points [first, end)
    float width = 0, top = 0, baseline = 0, ascent = 0, descent = 0;
    float x = 0; // left edge after alignment
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    std::u32string text;    // every code point, tags removed
    float scale = 1;        // what fitting applied to every size
    Vec2 extent{0, 0};      // the widest line, the height of all lines
    bool overflows = false; // does not fit the box even at the smallest size
};

/// Shapes once and lays out at any size. Keep it while the text and fonts stay the same.
class ShapedText {
public:
    /// Characters the primary font lacks are drawn with the fallback (when it has them).
    ShapedText(const std::vector<TextSpan>& spans, std::shared_ptr<FontFace> primary,
               std::shared_ptr<FontFace> fallback);
    /// Shapes new text in place of the old, in the storage the old one used: a label whose text changes
    /// while racing allocates nothing once it has shown its longest text.
    void Reshape(const std::vector<TextSpan>& spans, std::shared_ptr<FontFace> primary,
                 std::shared_ptr<FontFace> fallback);
    TextLayoutResult Layout(const TextLayoutSettings& settings) const {
        TextLayoutResult out;
        Layout(settings, out);
        return out;
    }
    /// The same into a result whose storage is reused: a label laid out again allocates nothing.
    void Layout(const TextLayoutSettings& settings, TextLayoutResult& out) const;
    int CharacterCount() const { return int(text.size()); }

private:
    struct Char {
        char32_t code = 0;
        float size = 1; // span size, as a factor of the label's size or absolute
        bool absolute = false;
        std::optional<Color> color;
        FontFace* face = nullptr;
        float advance = 0; // ems, of all glyphs of this code point
    };
    struct Glyph {
        ShapedGlyph shaped;
        FontFace* face = nullptr;
    };
    void LayoutAt(const TextLayoutSettings& s, float scale, TextLayoutResult& out) const;
    float SizeOf(const Char& c, float base) const { return c.absolute ? c.size : c.size * base; }

    std::u32string text;
    std::vector<Char> chars;
    std::vector<Glyph> glyphs;    // in shaping order
    std::vector<ShapedGlyph> run; // one run's glyphs as the font gives them
    std::shared_ptr<FontFace> primary, fallback;
    // Working storage of the layouts, kept between them.
    mutable std::vector<std::pair<int, int>> ranges;
    mutable std::vector<int> lineOf;
    mutable std::vector<float> pens;
    mutable TextLayoutResult trial;
};

} // namespace gf

GF_ENUM_NAMES(gf::TextAlign, Left, Center, Right);
GF_ENUM_NAMES(gf::TextVerticalAlign, Top, Middle, Bottom);

#pragma once
// Rich text markup: <size=…> and <color=…> tags, each closed by </size> or </color> or left open to the end.
//
//   "Win <size=70%>x2</size> <color=#ffcc00>gold"
//
// A size is a percentage of the label's size ("70%") or a size in interface units ("40"); a size tag whose
// value is neither is dropped. Colours are "#rrggbb", "#rrggbbaa" or a plain name ("red"). Anything else that
// looks like a tag is shown as typed, except a tag cut short at the very end, which a typing tween is
// still writing. Text from players or servers is never parsed: see `literal` on Label.

#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

struct TextSize {
    bool absolute = false;
    float value = 1; // a factor of the base size, or units when absolute
    float Resolve(float base) const { return absolute ? value : base * value; }
    bool operator==(const TextSize&) const = default;
};

/// A stretch of text with one size and colour.
struct TextSpan {
    std::u32string text;
    TextSize size;
    std::optional<Color> color; // none: the label's own colour or gradient
    bool operator==(const TextSpan&) const = default;
};

namespace RichText {

/// Splits marked-up UTF-8 into spans, dropping the tags it understands.
std::vector<TextSpan> Parse(std::string_view text);
/// One span holding the text exactly as given.
std::vector<TextSpan> Literal(std::string_view text);
/// The text without its tags, as Parse reads it.
std::string StripTags(std::string_view text);

} // namespace RichText
} // namespace gf

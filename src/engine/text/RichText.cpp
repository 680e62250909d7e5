/*
 * Turns marked-up UTF-8 into spans of one size and colour. Parse collects characters in `pending`;
 * a tag that changes the style first flushes them as a span in the old one. Sizes and colours sit
 * on separate stacks, so the two kinds of tag may overlap without nesting.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <charconv>

namespace gf::RichText {
namespace {

// Lets values be quoted, as in size="70%".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

// "70%" gives a factor of 0.7 and "40" an absolute 40. The whole value must be a number, so "40px"
// fails, as do zero, negative and non-finite sizes.
std::optional<TextSize> ParseSize(std::string_view v) {
    v = Trim(v);
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.empty()) return std::nullopt;
    float n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(n) || n <= 0) return std::nullopt;
    if (percent) return TextSize{false, n / 100.0f};
    return TextSize{true, n};
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Trim(v);
    Color c;
    if (Color::Parse(v, c)) return c;
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named named[] = {
        {"white", {1, 1, 1}},     {"black", {0, 0, 0}},         {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},     {"blue", {0, 0, 1}},          {"yellow", {1, 1, 0}},
        {"orange", {1, 0.5f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
    };
    for (auto& n : named)
        if (n.name == v) return n.color;
    return std::nullopt;
}

struct Parser {
    std::vector<TextSpan> spans;
    std::vector<TextSize> sizes;
    std::vector<Color> colors;
    std::u32string pending;

    void Flush() {
        if (pending.empty()) return;
        // With no open tag the span gets the default size, a factor of 1, and no colour.
        TextSpan s{std::move(pending), sizes.empty() ? TextSize{} : sizes.back(), std::nullopt};
        if (!colors.empty()) s.color = colors.back();
        // A moved-from string has no promised content, so it is emptied before reuse.
        pending.clear();
        // Tags that change nothing leave one span, so equal neighbours merge.
        if (!spans.empty() && spans.back().size == s.size && spans.back().color == s.color)
            spans.back().text += s.text;
        else
            spans.push_back(std::move(s));
    }

    // True when the tag was understood (and so is not shown).
    bool Tag(std::string_view tag) {
        if (tag == "/size") {
            // The characters so far belong to the style before the tag, so they go out before the
            // stack changes.
            Flush();
            // A closing tag with nothing open is dropped without effect.
            if (!sizes.empty()) sizes.pop_back();
            return true;
        }
        if (tag == "/color") {
            Flush();
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (tag.starts_with("size=")) {
            // A size that does not read is dropped with its tag; the text keeps its size.
            if (auto s = ParseSize(tag.substr(5))) {
                Flush();
                sizes.push_back(*s);
            }
            return true;
        }
        if (tag.starts_with("color=")) {
            // Unlike a size, a colour that does not read falls through to false, and its tag is
            // shown as typed.
            if (auto c = ParseColor(tag.substr(6))) {
                Flush();
                colors.push_back(*c);
                return true;
            }
        }
        return false;
    }
};

// Typing tweens cut the markup anywhere: a tag begun at the very end is not shown until it is whole.
bool IsTagCutShort(std::string_view rest) {
    // A lone '<' at the end leaves `rest` empty and counts as cut short, as do "si" and "size=7";
    // "size 7" does not, because of its space.
    if (rest.find_first_of(" <") != std::string_view::npos) return false;
    for (std::string_view tag : {"size=", "/size", "color=", "/color"}) {
        if (tag.starts_with(rest)) return true;
        if (tag.back() == '=' && rest.starts_with(tag)) return true; // the value is being typed
    }
    return false;
}

} // namespace

std::vector<TextSpan> Parse(std::string_view text) {
    Parser p;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            auto close = text.find('>', at + 1);
            if (close == std::string_view::npos && IsTagCutShort(text.substr(at + 1))) break;
            // Another '<' before the '>' makes this one plain text, as with the first in "a < b
            // <size=40>".
            auto reopen = text.find('<', at + 1);
            if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
                p.Tag(text.substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
        }
        // Next moves `at` past the character, which the loop relies on to end.
        p.pending.push_back(Utf8::Next(text, at));
    }
    p.Flush();
    // A member of a local is not moved by a plain return, hence the explicit move.
    return std::move(p.spans);
}

std::vector<TextSpan> Literal(std::string_view text) {
    std::vector<TextSpan> out;
    if (!text.empty()) out.push_back({Utf8::Decode(text), {}, std::nullopt});
    return out;
}

std::string StripTags(std::string_view text) {
    std::string out;
    for (auto& s : Parse(text)) out += Utf8::Encode(s.text);
    return out;
}

} // namespace gf::RichText

/*
 * Shapes styled text once and lays it out as often as needed. Reshape picks a face per character
 * and stores glyph advances relative to the font size, so LayoutAt can try any scale without
 * shaping again. Layout calls LayoutAt at full size and, when asked to fit, searches for a smaller
 * scale. `text` and `chars` run in parallel, and a glyph's cluster is an index into both.
 */
#include "engine/text/TextLayout.h"

namespace gf {
namespace {

// A newline is not a space here; LayoutAt ends the line on it separately.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
bool IsWide(char32_t c) {
    // Scripts written without spaces may break between any two characters.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
bool BreaksAfter(char32_t c) {
    return IsSpace(c) || c == '-' || c == 0x2013 || c == 0x2014 || c == '/' || IsWide(c);
}

} // namespace

ShapedText::ShapedText(const std::vector<TextSpan>& spans, std::shared_ptr<FontFace> primaryFace,
                       std::shared_ptr<FontFace> fallbackFace) {
    Reshape(spans, std::move(primaryFace), std::move(fallbackFace));
}

void ShapedText::Reshape(const std::vector<TextSpan>& spans, std::shared_ptr<FontFace> primaryFace,
                         std::shared_ptr<FontFace> fallbackFace) {
    // These members keep the faces alive, since `chars` and `glyphs` hold plain pointers to them.
    primary = std::move(primaryFace);
    fallback = std::move(fallbackFace);
    text.clear();
    chars.clear();
    glyphs.clear();
    for (auto& span : spans)
        for (char32_t c : span.text) {
            text.push_back(c);
            Char ch{c, span.size.value, span.size.absolute, span.color, primary.get(), 0};
            // The fallback face is used only when it has a glyph the primary lacks; a character
            // neither has stays with the primary.
            if (primary && fallback && c != '\n' && !primary->HasGlyph(c) && fallback->HasGlyph(c))
                ch.face = fallback.get();
            chars.push_back(ch);
        }
    // Shape each run of one font and one size; kerning and ligatures stay within a run.
    for (std::size_t start = 0; start < chars.size();) {
        std::size_t end = start + 1;
        // Colour is not compared, so a change of colour alone does not break kerning or a
        // ligature.
        auto same = [&](const Char& a, const Char& b) {
            return a.face == b.face && a.size == b.size && a.absolute == b.absolute && b.code != '\n' && a.code != '\n';
        };
        while (end < chars.size() && same(chars[start], chars[end])) ++end;
        if (chars[start].face && chars[start].code != '\n') {
            run.clear();
            chars[start].face->Shape(text, start, end - start, run);
            for (auto& g : run) {
                // Dropping clusters out of range here lets LayoutAt index by cluster without
                // checking.
                if (g.cluster >= chars.size()) continue;
                // Summed, because several glyphs may belong to one character.
                chars[g.cluster].advance += g.advance;
                glyphs.push_back({g, chars[start].face});
            }
        }
        start = end;
    }
}

void ShapedText::Layout(const TextLayoutSettings& s, TextLayoutResult& r) const {
    LayoutAt(s, 1, r);
    if (!s.fit || text.empty()) return;
    auto fits = [&](const TextLayoutResult& t) {
        const float slack = 1e-3f;
        // The height must always fit, the width only when the box has one.
        return t.extent.y <= s.box.y + slack && (s.box.x <= 0 || t.extent.x <= s.box.x + slack);
    };
    if (fits(r)) return;
    // The smallest scale allowed: size 40 with minSize 20 gives 0.5. If even that does not fit,
    // its layout is kept and marked as overflowing.
    float low = s.size > 0 ? std::min(1.0f, s.minSize / s.size) : 1;
    LayoutAt(s, low, r);
    if (!fits(r)) {
        r.overflows = true;
        return;
    }
    // The trials take turns with the best so far in two results that keep their storage.
    float high = 1;
    // From here `r` holds a fitting layout at scale `low`, while `high` is known not to fit.
    // Between 0.5 and 1 the first trial is 0.75, and the gap falls below 0.001 after nine rounds.
    for (int i = 0; i < 12 && high - low > 1e-3f; ++i) {
        float mid = (low + high) / 2;
        LayoutAt(s, mid, trial);
        if (fits(trial)) {
            low = mid;
            std::swap(r, trial);
        } else {
            high = mid;
        }
    }
}

void ShapedText::LayoutAt(const TextLayoutSettings& s, float scale, TextLayoutResult& r) const {
    r.glyphs.clear();
    r.lines.clear();
    r.text = text;
    r.scale = scale;
    r.extent = {0, 0};
    r.overflows = false;
    const float base = s.size * scale;
    // `base` already carries the scale for relative sizes; absolute ones are multiplied here so
    // that they shrink too.
    auto size = [&](const Char& c) { return SizeOf(c, base) * (c.absolute ? scale : 1); };
    auto advance = [&](int i) { return chars[std::size_t(i)].advance * size(chars[std::size_t(i)]); };
    const int n = int(chars.size());
    const bool wrapping = s.wrap && s.box.x > 0;

    // Greedy breaking: at the last opportunity before the edge, or mid-word when a word is wider than the box.
    ranges.clear();
    int lineStart = 0, lastBreak = -1;
    float width = 0;
    for (int i = 0; i < n; ++i) {
        char32_t c = chars[std::size_t(i)].code;
        if (c == '\n') {
            ranges.emplace_back(lineStart, i);
            lineStart = i + 1;
            width = 0;
            lastBreak = -1;
            continue;
        }
        float a = advance(i);
        // A space never starts a new line, so it may hang over the edge, and `i > lineStart` gives
        // each line at least one character. With advances of 10 and a box of 40, "ab cd" overflows
        // at 'd' (40 + 10) and breaks after the space, giving "ab " and "cd".
        if (wrapping && !IsSpace(c) && i > lineStart && width + a > s.box.x) {
            int end = lastBreak >= lineStart ? lastBreak + 1 : i;
            ranges.emplace_back(lineStart, end);
            lineStart = end;
            while (lineStart < i && IsSpace(chars[std::size_t(lineStart)].code)) ++lineStart;
            width = 0;
            // The characters carried over already belong to the new line, so their width is
            // counted again.
            for (int j = lineStart; j < i; ++j) width += advance(j);
            // The carried characters all come after the last opportunity, so none is left among
            // them.
            lastBreak = -1;
        }
        width += a;
        if (BreaksAfter(c)) lastBreak = i;
    }
    // Added even when empty, so text ending in a newline gets a last blank line.
    if (n > 0) ranges.emplace_back(lineStart, n);

    float top = 0;
    for (auto [first, end] : ranges) {
        TextLine line;
        line.first = first;
        line.end = end;
        float height = 0;
        for (int i = first; i < end; ++i) {
            const Char& c = chars[std::size_t(i)];
            if (!c.face) continue;
            float em = size(c);
            line.ascent = std::max(line.ascent, c.face->Ascent() * em);
            line.descent = std::max(line.descent, c.face->Descent() * em);
            height = std::max(height, c.face->LineHeight() * em);
        }
        if (height == 0 && primary) { // an empty line keeps the label's own height
            line.ascent = primary->Ascent() * base;
            line.descent = primary->Descent() * base;
            height = primary->LineHeight() * base;
        }
        int visibleEnd = end;
        while (visibleEnd > first && IsSpace(chars[std::size_t(visibleEnd - 1)].code)) --visibleEnd;
        // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
        // lines.
        for (int i = first; i < visibleEnd; ++i) line.width += advance(i);
        line.top = top;
        // Spare height is split evenly above and below: height 50, ascent 36 and descent 10 leave
        // 4, so the baseline lies 38 below the top.
        line.baseline = top + line.ascent + (height - line.ascent - line.descent) / 2;
        r.extent.x = std::max(r.extent.x, line.width);
        // Line spacing counts between lines but not after the last: two lines of 50 at spacing 1.2
        // have tops 0 and 60 and an extent of 110.
        r.extent.y = top + height;
        top += height * s.lineSpacing;
        r.lines.push_back(line);
    }

    float offsetY = 0;
    if (s.verticalAlign == TextVerticalAlign::Middle) offsetY = (s.box.y - r.extent.y) / 2;
    if (s.verticalAlign == TextVerticalAlign::Bottom) offsetY = s.box.y - r.extent.y;
    lineOf.assign(std::size_t(n), -1);
    for (std::size_t l = 0; l < r.lines.size(); ++l) {
        TextLine& line = r.lines[l];
        line.top += offsetY;
        line.baseline += offsetY;
        // Negative for a line wider than the box. With a box width of 0, a centred line of width
        // 80 starts at -40, centred on the origin.
        float room = s.box.x - line.width;
        line.x = s.align == TextAlign::Left ? 0 : s.align == TextAlign::Center ? room / 2 : room;
        for (int i = line.first; i < line.end; ++i) lineOf[std::size_t(i)] = int(l);
    }

    // One pen per line, so each glyph continues its own line wherever the runs were split.
    pens.clear();
    for (auto& line : r.lines) pens.push_back(line.x);
    for (auto& g : glyphs) {
        int ci = int(g.shaped.cluster);
        int l = lineOf[std::size_t(ci)];
        if (l < 0) continue; // a space swallowed by a wrap
        const Char& c = chars[std::size_t(ci)];
        float em = size(c);
        float& pen = pens[std::size_t(l)];
        if (!IsSpace(c.code))
            r.glyphs.push_back({g.face,
                                g.shaped.glyph,
                                {pen + g.shaped.offsetX * em, r.lines[std::size_t(l)].baseline - g.shaped.offsetY * em},
                                em,
                                ci,
                                l,
                                c.color});
        // Spaces emit no glyph but still move the pen.
        pen += g.shaped.advance * em;
    }
}

} // namespace gf

/*
 * Turns a label's text into textured quads. Shown picks the string, either the label's own or a
 * string table entry; Refresh shapes it and lays it out, keeping both results until what they were
 * made from changes; BuildQuads places the visible glyphs, with bitmaps from the glyph atlas. Area
 * supplies the rectangle and scale that layout and drawing share. SubmitDraws runs this path for
 * labels that draw themselves, while CurrentLayout, CharacterCount and the typing methods refresh
 * the same cache outside drawing.
 */
#include "engine/text/Label.h"

#include "engine/anim/TweenProperty.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(Label);

namespace {

// Built on first use, so it can be set or read whatever order static objects are initialised in.
Label::AreaProvider& Provider() {
    static Label::AreaProvider provider;
    return provider;
}

// Reveals a label's characters without moving them, markup and all, unlike "text", which writes the text.
struct Typed : TweenProperty {
    std::string Missing(const Node& n) const override { return n.Get<Label>() ? "" : "the node has no label"; }
    glm::vec4 Read(Node& n) const override { return {n.Get<Label>()->TypedProgress(), 0, 0, 0}; }
    void Write(Node& n, glm::vec4 v) const override { n.Get<Label>()->SetTypedProgress(v.x); }
};

// The constant exists to run the registration while static objects are initialised, before any
// tween asks for "typed".
const bool typedRegistered = [] {
    TweenProperties::Add("typed", std::make_unique<Typed>());
    return true;
}();

} // namespace

void Label::SetAreaProvider(AreaProvider provider) {
    Provider() = std::move(provider);
}

void Label::OnEnable() {
    DrawSource::Register(*this);
}

void Label::OnDisable() {
    DrawSource::Unregister(*this);
}

ScreenArea Label::Area() const {
    // An area from the provider is taken whole. Otherwise, as when no provider is set, the label
    // works out its own from the node.
    if (auto& provider = Provider())
        if (auto area = provider(node())) return *area;
    ScreenArea a;
    auto* system = TextSystem::Current();
    float worldToPixels = system ? system->InterfaceScale() : 1;
    // The node's scale (a canvas's, a tween's pop) grows the text, which is then rasterised larger.
    float scale = std::abs(node().LossyScale().x);
    // A mirrored node counts by the size of its scale, and a scale of 0 becomes 1 so that Settings
    // does not divide by zero. With an interface scale of 1.5 and a node scale of 2 this is 3, and
    // a box of 200 by 50 covers 600 by 150 pixels.
    a.pixelsPerUnit = worldToPixels * (scale > 0 ? scale : 1);
    // The position is already in world space, so only the interface scale applies to it, not the
    // node's.
    Vec2 centre = Vec2(node().Position()) * worldToPixels;
    Vec2 half = box * a.pixelsPerUnit * 0.5f;
    a.min = centre - half;
    a.max = centre + half;
    return a;
}

TextLayoutSettings Label::Settings(const ScreenArea& area) const {
    TextLayoutSettings s;
    s.size = fontSize;
    // Dividing by the scale brings the box back to the units of fontSize, so line breaks do not
    // depend on the screen's resolution.
    s.box = (area.max - area.min) / area.pixelsPerUnit;
    s.align = align;
    s.verticalAlign = verticalAlign;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    s.fit = fit;
    s.minSize = minFontSize;
    return s;
}

// The first slash splits table from key, so "A/b/c" is key "b/c" of table "A". A space, a tag, a
// brace or a line break marks ordinary text, as does a table that is not known, so "and/or" shows
// as written unless a table "and" exists.
std::optional<StringRef> Label::Entry() const {
    auto* l = Localization::Current();
    if (literal || !l) return std::nullopt;
    auto slash = text.find('/');
    if (slash == std::string::npos || text.find_first_of(" <{\n") != std::string::npos) return std::nullopt;
    StringRef entry{text.substr(0, slash), text.substr(slash + 1)};
    if (!l->HasTable(entry.table) || entry.key.empty()) return std::nullopt;
    return entry;
}

// The reference points to a member and changes with the next lookup or text change; Refresh keeps
// its own copy to compare against.
const std::string& Label::Shown() {
    if (auto entry = Entry()) {
        // Looked up every time: a new language or a table that arrives shows at once.
        shownEntry = Localization::Current()->LookupOrKey(entry->table, entry->key);
        return shownEntry;
    }
    return text;
}

void Label::Awake() {
    if (auto entry = Entry()) {
        // An entry with a problem is only logged here; Shown still looks it up on each refresh.
        std::string problem = Localization::Current()->CheckEntry(entry->table, entry->key);
        if (!problem.empty()) Log::Error("{}: {}", DebugPath(), problem);
    }
}

// Works in two stages: a new string, literal flag or font shapes again, while a change of size,
// box or alignment only repeats the layout. The face is resolved on every call, so a label without
// its own font follows a change of the default.
void Label::Refresh(const ScreenArea& area) {
    auto* system = TextSystem::Current();
    std::shared_ptr<FontFace> face = font.face;
    if (!face && system) face = system->DefaultFont();
    const std::string& source = Shown();
    if (!shaped || shapedText != source || shapedLiteral != literal || shapedFont != face) {
        // Literal text skips the tag parser, so markup in it appears as plain characters.
        auto spans = literal ? RichText::Literal(source) : RichText::Parse(source);
        auto fallback = system ? system->FallbackFont() : nullptr;
        if (shaped)
            shaped->Reshape(spans, face, std::move(fallback));
        else
            shaped = std::make_unique<ShapedText>(spans, face, std::move(fallback));
        shapedText = source;
        shapedLiteral = literal;
        shapedFont = face;
        // The old layout came from the old shaping, so it must be made again even when the
        // settings are equal.
        laidOut = false;
    }
    TextLayoutSettings s = Settings(area);
    // The box comes back from pixels over a scale that a tween may move, so it wobbles in the last bits from
    // frame to frame; a hundredth of a unit is no change to the text's layout.
    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    auto same = [&](const TextLayoutSettings& a, const TextLayoutSettings& b) {
        return a.size == b.size && near(a.box, b.box) && a.align == b.align && a.verticalAlign == b.verticalAlign &&
               a.lineSpacing == b.lineSpacing && a.wrap == b.wrap && a.fit == b.fit && a.minSize == b.minSize;
    };
    // The comparison is with the settings last laid out, not those of the last frame, so a slow
    // drift of the box still adds up to a new layout.
    if (!laidOut || !same(s, laidOutWith)) {
        shaped->Layout(s, layout);
        laidOutWith = s;
        laidOut = true;
    }
}

const TextLayoutResult& Label::CurrentLayout() {
    Refresh(Area());
    return layout;
}

int Label::CharacterCount() {
    Refresh(Area());
    return shaped->CharacterCount();
}

void Label::SetTypedProgress(float fraction) {
    int count = CharacterCount();
    // With 10 characters, 0.3 shows 3 and 0 shows none. A full reveal is stored as -1 and not as
    // the count, so text that grows later stays fully visible.
    visibleCharacters = fraction >= 1 ? -1 : std::max(0, RoundToInt(Clamp01(fraction) * float(count)));
}

float Label::TypedProgress() {
    int count = CharacterCount();
    // A text without characters counts as fully typed, which also avoids dividing by zero. The cap
    // below covers a limit left over from a longer text.
    if (visibleCharacters < 0 || count == 0) return 1;
    return std::min(1.0f, float(visibleCharacters) / float(count));
}

void Label::SubmitDraws(DrawList& list) {
    if (!TextSystem::Current() || text.empty()) return;
    ScreenArea area = Area();
    if (area.hidden || area.interfaceDraws || area.alpha <= 0) return;
    static std::vector<GlyphQuad> quads; // kept from label to label and frame to frame
    quads.clear();
    BuildQuads(area, quads);
    DrawList::Style style;
    style.space = DrawSpace::Screen;
    if (area.key) {
        style.key = *area.key;
    } else {
        int layer = SortingLayers::IndexOf(sortingLayer);
        // An unknown sorting layer falls back to "Interface".
        style.key.layer = uint8_t(layer < 0 ? SortingLayers::IndexOf("Interface") : layer);
        // The order is clamped before it is narrowed to 16 bits; 40000 would otherwise wrap to a
        // negative number and sort first.
        style.key.order = int16_t(std::clamp(order, -32768, 32767));
        style.key.depth = node().Position().z;
    }
    // The style points into the local area, which has to outlive the AddQuad calls below.
    if (area.clip) style.clip = &*area.clip;
    for (auto& q : quads) {
        style.texture = q.texture;
        list.AddQuad(style, q.corners);
    }
}

void Label::BuildQuads(const ScreenArea& area, std::vector<GlyphQuad>& out) {
    auto* system = TextSystem::Current();
    if (!system || text.empty()) return;
    Refresh(area);
    const float ppu = area.pixelsPerUnit;
    // Text whose scale changes from frame to frame (a pop, a zoom) draws from bitmaps a size step apart and
    // scales them, rather than rasterising every size it passes through into pages that keep them all.
    // Text at rest is rasterised at its exact size.
    if (int64_t frame = Time::FrameCount(); frame != drawnFrame) {
        // The first draw has no earlier scale to compare with, so it counts as text at rest. Once
        // the scale holds still for a frame, this turns false and the exact size is used.
        scaling = drawnFrame >= 0 && ppu != drawnPixelsPerUnit;
        drawnFrame = frame;
        drawnPixelsPerUnit = ppu;
    } else if (ppu != drawnPixelsPerUnit) {
        // Drawn twice in one frame at different scales, the label also uses stepped sizes.
        scaling = true;
    }
    // Steps are an eighth of a doubling, about 9 percent apart. A scale of 1.5 has log2 0.585,
    // times 8 is 4.68, rounded 5, and 2 to the power 5/8 gives 1.542.
    const float rasterPpu = scaling && ppu > 0 ? std::exp2(std::round(std::log2(ppu) * 8) / 8) : ppu;
    const float lean = std::tan(slant * Deg2Rad);
    const int outlinePixels = RoundToInt(outlineWidth * rasterPpu);
    const float fade = area.alpha;

    auto quad = [&](const PlacedGlyph& g, const AtlasGlyph& a, Color fill, bool outline) {
        if (!a.texture || !g.face) return;
        const TextLine& line = layout.lines[std::size_t(g.line)];
        int pixels = std::max(1, RoundToInt(g.size * rasterPpu));
        // In that example a size of 32 is rasterised at 49 pixels and drawn at 48, so k is about
        // 0.98.
        float k = g.size * ppu / float(pixels); // the bitmap's pixels to drawn pixels, 1 unless fitting or scaling
        // Layout runs down from the top of the box and the screen runs up, so y is taken from
        // area.max.y. The pen is rounded to whole pixels so that, with k at 1, texels fall exactly
        // on pixels.
        Vec2 pen{std::round(area.min.x + g.pen.x * ppu), std::round(area.max.y - g.pen.y * ppu)};
        float left = pen.x + float(a.left) * k, right = left + float(a.width) * k;
        float top = pen.y + float(a.top) * k, bottom = top - float(a.height) * k;
        float lineTop = area.max.y - line.top * ppu;
        float lineBottom = area.max.y - (line.baseline + line.descent) * ppu;
        auto colourAt = [&](float y) {
            Color c = fill;
            // The gradient fills the letters; their outline keeps its own colour.
            if (gradient && !g.color && !outline) {
                // The gradient spans the line, not the glyph, so neighbouring letters match. With
                // a line from 100 down to 60, a glyph top at 90 gets t 0.25. Colours are taken at
                // the quad's top and bottom edges and blended between them.
                float t = lineTop > lineBottom ? (lineTop - y) / (lineTop - lineBottom) : 0;
                c = Color::Lerp(gradientTop, gradientBottom, t) * Color(1, 1, 1, fill.a);
            }
            c.a *= fade;
            return c.PackPremultiplied();
        };
        auto corner = [&](float x, float y, float u, float v, uint32_t c) {
            // The slant shifts x in proportion to the height above the baseline, so the baseline
            // stays in place and descenders move the other way.
            return Vertex{{x + (y - pen.y) * lean, y, 0}, {u, v}, c, 0};
        };
        uint32_t cb = colourAt(bottom), ct = colourAt(top);
        // Texture y runs down the page, so the bottom corners take uvMax.y.
        out.push_back({a.texture,
                       {corner(left, bottom, a.uvMin.x, a.uvMax.y, cb), corner(right, bottom, a.uvMax.x, a.uvMax.y, cb),
                        corner(right, top, a.uvMax.x, a.uvMin.y, ct), corner(left, top, a.uvMin.x, a.uvMin.y, ct)}});
    };
    auto shown = [&](const PlacedGlyph& g) { return visibleCharacters < 0 || g.character < visibleCharacters; };
    auto& atlas = system->Atlas();
    // Outlines first, so every fill lies over every outline.
    if (outlinePixels > 0)
        for (auto& g : layout.glyphs)
            if (shown(g)) {
                Color c = outlineColor;
                // The outline fades with its letter: the alpha of a markup colour and that of the
                // label both apply.
                c.a *= (g.color ? g.color->a : 1) * color.a;
                quad(g, atlas.Get(*g.face, g.glyph, std::max(1, RoundToInt(g.size * rasterPpu)), outlinePixels), c,
                     true);
            }
    for (auto& g : layout.glyphs)
        if (shown(g)) {
            // A markup colour replaces the label's colour but keeps its alpha, so fading the label
            // fades coloured words too.
            Color c = g.color ? Color(g.color->r, g.color->g, g.color->b, g.color->a * color.a) : color;
            quad(g, atlas.Get(*g.face, g.glyph, std::max(1, RoundToInt(g.size * rasterPpu))), c, false);
        }
}

} // namespace gf

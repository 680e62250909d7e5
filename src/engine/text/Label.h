#pragma once
// A text on an interface node, drawn in screen space: font, size, colour or a top-to-bottom gradient, outline,
// slant, alignment, wrapping, line spacing and shrinking to fit. Rich text tags are read unless `literal` is set,
// which every text typed by a player or sent by a server must use.
//
// A text of the form "Table/key" naming a string table shows that entry in the selected language:
//   <Label text="Presentation/retry" font="button"/>
// An entry with variables takes a LocalizedLabel beside the label.
//
// The label fills the rectangle that the interface layout gives its node (see SetAreaProvider); without one it
// centres a box of `box` units on the node, scaled with the node.

#include "engine/anim/TweenTargets.h"
#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Localization.h"
#include "engine/text/TextLayout.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

/// Where a label lies on screen and how it draws there.
struct ScreenArea {
    Vec2 min{0, 0}, max{0, 0}; // drawable pixels, y up
    /// Drawable pixels per interface unit: sizes scale by it, and glyphs are rasterised at the result.
    float pixelsPerUnit = 1;
    std::optional<SortKey> key; // the interface's sort key; none: the label's own layer and order
    float alpha = 1;            // fades of the groups above
    std::optional<PixelRect> clip;
    bool hidden = false; // under a hidden canvas
    /// The interface paints the label itself, in its tree order, through BuildQuads; the label then submits
    /// nothing of its own.
    bool interfaceDraws = false;
};

/// One glyph's quad, corners bottom-left, bottom-right, top-right, top-left.
struct GlyphQuad {
    const Texture* texture = nullptr;
    std::array<Vertex, 4> corners;
};

/// Tweens move its colour ("color", "alpha"), type its text ("text") or reveal it character by character
/// ("typed", 0 to 1).
class Label : public Behaviour, public DrawSource, public ColorTweenTarget, public TextTweenTarget {
public:
    std::string text;
    bool literal = false;
    Font font; // none: the body font
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    bool gradient = false;
    Color gradientTop{1, 1, 1, 1}, gradientBottom{1, 1, 1, 1};
    float outlineWidth = 0; // interface units
    Color outlineColor{0, 0, 0, 1};
    float slant = 0; // degrees; positive leans right
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    float lineSpacing = 1;
    bool wrap = true;
    bool fit = false;
    float minFontSize = 10;
    Vec2 box{200, 50};
    std::string sortingLayer = "Interface";
    int order = 0;
    /// Typed text: only the first N characters show (-1: all). The layout stays put while it grows.
    int visibleCharacters = -1;
    FIELDS(text, literal, font, fontSize, color, gradient, gradientTop, gradientBottom, outlineWidth, outlineColor,
           slant, align, verticalAlign, lineSpacing, wrap, fit, minFontSize, box, sortingLayer, order,
           visibleCharacters)

    void SetText(std::string value) { text = std::move(value); }
    const std::string& Text() const { return text; }
    /// Characters of the text as shown, tags excluded: the end of a typing tween.
    int CharacterCount();
    /// Shows the first round(fraction x count) characters; 1 or more shows all.
    void SetTypedProgress(float fraction);

    /// The layout as it would be drawn now, in units of the label's area.
    const TextLayoutResult& CurrentLayout();
    ScreenArea Area() const;
    /// The glyphs as drawn in an area: outlines first, then fills; hidden typed characters left out.
    void BuildQuads(const ScreenArea& area, std::vector<GlyphQuad>& out);

    void SubmitDraws(DrawList& list) override;

    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    std::string TweenText() const override { return text; }
    void SetTweenText(std::string t) override { text = std::move(t); }
    /// The typed fraction shown, 1 when all is.
    float TypedProgress();

    /// Installed once by the interface module: the area of a node it lays out, none for other nodes.
    using AreaProvider = std::function<std::optional<ScreenArea>(const Node&)>;
    static void SetAreaProvider(AreaProvider provider);

    /// The string table entry the text names, if it names one.
    std::optional<StringRef> Entry() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(const ScreenArea& area);
    const std::string& Shown();
    TextLayoutSettings Settings(const ScreenArea& area) const;

    std::string shownEntry; // the entry the text names, as last looked up
    // What the cached shaping and layout were made from.
    std::string shapedText;
    bool shapedLiteral = false;
    std::shared_ptr<FontFace> shapedFont;
    std::unique_ptr<ShapedText> shaped;
    TextLayoutSettings laidOutWith;
    TextLayoutResult layout;
    bool laidOut = false;
    // The scale it was last drawn at, to tell text that is growing or shrinking from text at rest.
    float drawnPixelsPerUnit = 0;
    int64_t drawnFrame = -1;
    bool scaling = false;
};

} // namespace gf

#pragma once
// The root of an interface: a screen-space rectangle that scales with the window.
//
// The canvas has a reference resolution (1280 x 720 by default) and a match rule. "expand" keeps the whole
// reference rectangle on screen: a 4:3 window matches by width and gains height, a 21:9 window matches by height
// and gains width, so anchored edges keep to the screen's edges on both. "width" and "height" match one side.
//
// A canvas draws on its own sorting layer and order, shared with the world's sprites. A hidden canvas neither
// draws nor takes input, but its behaviours keep running. A canvas below another canvas only sorts its subtree
// on its own layer and order; it is laid out by its parent.

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiPainter.h"

#include <string>
#include <vector>

namespace gf {

enum class CanvasMatch : uint8_t { expand, width, height };

class Canvas final : public Behaviour, public DrawSource {
public:
    ~Canvas() override;

    Vec2 referenceResolution{1280, 720};
    CanvasMatch match = CanvasMatch::expand;
    std::string sortingLayer = "Interface";
    int sortingOrder = 0;
    bool visible = true;
    FIELDS(referenceResolution, match, sortingLayer, sortingOrder, visible)

    bool Visible() const { return visible; }
    void SetVisible(bool show) { visible = show; }

    /// False when it or a canvas above it is hidden.
    bool ShownInHierarchy() const;
    /// True when no canvas is above this one.
    bool IsRoot() const;
    /// Drawable pixels per canvas unit, for a screen of the given size.
    float ScaleFor(Vec2 screen) const;
    /// The scale of the last layout.
    float ScaleFactor() const { return scale; }
    /// The canvas rectangle in canvas units, from the last layout.
    Vec2 Size() const { return canvasSize; }
    SortKey Key() const;

    /// Every canvas that is active now, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    /// Engine use: sizes a root canvas to the screen.
    void FitScreen(Vec2 screen);
    void SubmitDraws(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiPainter painter;
    float scale = 1;
    Vec2 canvasSize{1280, 720};
};

/// Fades and switches off input for a whole subtree. Alphas multiply down the tree.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    /// False: the controls below still cover what lies under them but ignore pointers.
    bool interactable = true;
    /// False: pointers pass through the subtree as if it were not there.
    bool blocksRaycasts = true;
    FIELDS(alpha, interactable, blocksRaycasts)
};

/// Clips the drawing and hit-testing of its children to its rectangle.
class Mask final : public Behaviour {};

} // namespace gf

GF_ENUM_NAMES(gf::CanvasMatch, expand, width, height);

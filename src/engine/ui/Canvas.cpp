/*
 * Paints trees of interface nodes into the frame's draw list. In SubmitDraws a root canvas first
 * has UiLayout lay it out for the view's size; then each shown canvas walks its own subtree with
 * PaintTree, which fills its painter, and passes the batches on under its sort key. Fade and clip
 * travel down the walk by value, so one branch cannot affect its siblings, and a nested canvas
 * gathers them from its ancestors instead. Canvases are listed and registered as draw sources only
 * while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/text/Label.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace gf {
namespace {

// Filled by OnEnable and emptied by OnDisable; the destructor erases as well, so no pointer
// outlives its canvas.
std::vector<Canvas*> canvases;

float PixelsPerUnit(const Node& n) {
    // Subtracting the transformed origin removes the translation, and taking the length removes
    // the rotation, leaving the scale along x.
    return glm::length(n.TransformPoint({1, 0}) - n.TransformPoint({0, 0}));
}

ScreenArea AreaOf(const RectTransform& rt, float alpha, const std::optional<Rect>& clip);

/// What Node::Get would still find.
bool Painted(const Behaviour& b) {
    return !b.IsDestroyed();
}

void PaintLabel(Label& label, const RectTransform& rt, UiPainter& painter) {
    if (!TextSystem::Current() || label.Text().empty()) return;
    // Kept from label to label and frame to frame.
    static std::vector<GlyphQuad> quads;
    quads.clear();
    label.BuildQuads(AreaOf(rt, painter.alpha, painter.clip), quads);
    for (const GlyphQuad& q : quads) painter.Quad(q.texture, q.corners);
}

// Paints particles, then graphics, then labels, then children, so a node's text lies over its own
// graphics and children lie over both. Alphas multiply on the way down: a group at 0.5 inside
// another at 0.5 paints at 0.25. `top` marks the canvas being painted, which would otherwise stop
// the walk at itself.
void PaintTree(Node& n, UiPainter& painter, float alpha, std::optional<Rect> clip, bool top) {
    if (!n.ActiveInHierarchy()) return;
    if (!top && n.Get<Canvas>()) return; // a canvas below draws itself on its own sort key
    if (auto* g = n.Get<CanvasGroup>(); g && g->Enabled()) alpha *= Clamp01(g->alpha);
    // A switched-off control fades whole, its label with it.
    if (auto* s = n.Get<Selectable>(); s && s->Enabled() && !s->interactable) alpha *= Clamp01(s->disabledTint.a);
    // Every factor is clamped to 0..1, so nothing further down could become visible again.
    if (alpha <= 0) return;
    painter.alpha = alpha;
    painter.clip = clip;
    // The node's behaviours walked in place: a list of each kind every frame would be the painting's heap traffic.
    for (auto& b : n.Behaviours())
        if (auto* p = dynamic_cast<ParticleSystem*>(b.get()); p && Painted(*b) && p->IsActiveAndEnabled())
            p->Paint(painter);
    auto* rt = n.Get<RectTransform>();
    if (rt) {
        // Set again so that nothing a particle system left in the painter carries over to the
        // graphics.
        painter.alpha = alpha;
        painter.clip = clip;
        for (auto& b : n.Behaviours())
            if (auto* g = dynamic_cast<Graphic*>(b.get()); g && Painted(*b) && g->Enabled()) g->Paint(painter, *rt);
        for (auto& b : n.Behaviours())
            if (auto* l = dynamic_cast<Label*>(b.get()); l && Painted(*b) && l->Enabled()) PaintLabel(*l, *rt, painter);
        if (auto* m = n.Get<Mask>(); m && m->Enabled()) {
            // Narrowed only after the node itself has painted, so a mask clips its children but
            // not its own graphics. Nested masks intersect.
            Rect r = rt->ScreenRect();
            clip = clip ? clip->Intersect(r) : r;
        }
    }
    for (auto& c : n.Children()) PaintTree(*c, painter, alpha, clip, false);
}

// Rounds outward so partly covered pixels stay inside: x from 10.4 to 20.2 becomes 10 to 21, a
// width of 11. Negative sizes become 0.
PixelRect ToPixels(const Rect& r) {
    int x0 = FloorToInt(r.x), y0 = FloorToInt(r.y);
    int x1 = CeilToInt(r.x + r.width), y1 = CeilToInt(r.y + r.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

ScreenArea AreaOf(const RectTransform& rt, float alpha, const std::optional<Rect>& clip) {
    ScreenArea a;
    Rect r = rt.ScreenRect();
    a.min = r.Min();
    a.max = r.Max();
    a.pixelsPerUnit = PixelsPerUnit(rt.node());
    a.alpha = alpha;
    if (clip) a.clip = ToPixels(*clip);
    if (auto* c = rt.node().GetInParent<Canvas>()) a.key = c->Key();
    return a;
}

/// What a label under a canvas lays out in. Its canvas draws it in tree order, so it never draws itself.
std::optional<ScreenArea> InterfaceArea(const Node& n) {
    auto* rt = n.Get<RectTransform>();
    if (!rt || !n.GetInParent<Canvas>()) return std::nullopt;
    // Full alpha and no clip, because PaintLabel builds its own area with the real values when it
    // draws.
    ScreenArea a = AreaOf(*rt, 1, std::nullopt);
    a.hidden = true;
    return a;
}

} // namespace

Canvas::~Canvas() {
    std::erase(canvases, this);
}

const std::vector<Canvas*>& Canvas::All() {
    return canvases;
}

bool Canvas::IsRoot() const {
    for (Node* n = node().Parent(); n; n = n->Parent())
        if (n->Get<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFor(Vec2 screen) const {
    // At least 1 on each side, so the divisions below never meet a zero. With the default 1280 x
    // 720 on a 1024 x 768 screen the ratios are 0.8 and about 1.07; expand takes 0.8, which makes
    // the canvas 1280 x 960 units.
    Vec2 ref = glm::max(referenceResolution, Vec2(1, 1));
    float byWidth = screen.x / ref.x, byHeight = screen.y / ref.y;
    switch (match) {
    case CanvasMatch::width:
        return byWidth;
    case CanvasMatch::height:
        return byHeight;
    case CanvasMatch::expand:
        break;
    }
    return std::min(byWidth, byHeight);
}

SortKey Canvas::Key() const {
    SortKey key;
    int layer = SortingLayers::IndexOf(sortingLayer);
    key.layer = uint8_t(layer < 0 ? SortingLayers::IndexOf("Interface") : layer);
    // Clamped before narrowing to 16 bits: 40000 becomes 32767 instead of wrapping to a negative
    // order.
    key.order = int16_t(std::clamp(sortingOrder, -32768, 32767));
    return key;
}

void Canvas::FitScreen(Vec2 screen) {
    scale = ScaleFor(screen);
    // Written as a negation so that NaN falls back to 1 as well as zero and negative scales; the
    // next lines divide by it.
    if (!(scale > 0)) scale = 1;
    if (auto* text = TextSystem::Current()) text->SetInterfaceScale(scale);
    canvasSize = screen / scale;
    Node& n = node();
    n.localScale = {scale, scale, 1};
    n.localRotation = 0;
    auto* rt = n.Get<RectTransform>();
    if (!rt) rt = &n.Add<RectTransform>();
    // The pivot goes to its own share of the screen: (0.5, 0.5) on 1920 x 1080 gives (960, 540).
    rt->PlaceRoot(canvasSize, rt->pivot * screen);
}

void Canvas::OnEnable() {
    // Labels ask the interface for their area; installed here so it is in place whenever a canvas is.
    Label::SetAreaProvider(InterfaceArea);
    if (SortingLayers::IndexOf(sortingLayer) < 0)
        Log::Error("{}: no sorting layer '{}'; the canvas draws on \"Interface\"", DebugPath(), sortingLayer);
    if (!node().Get<RectTransform>()) node().Add<RectTransform>();
    canvases.push_back(this);
    DrawSource::Register(*this);
}

void Canvas::OnDisable() {
    std::erase(canvases, this);
    DrawSource::Unregister(*this);
}

bool Canvas::ShownInHierarchy() const {
    for (Node* n = &node(); n; n = n->Parent())
        if (auto* c = n->Get<Canvas>(); c && !c->visible) return false;
    return true;
}

void Canvas::SubmitDraws(DrawList& list) {
    if (!ShownInHierarchy()) return;
    float alpha = 1;
    std::optional<Rect> clip;
    if (IsRoot()) {
        UiLayout::SetScreenSize({float(list.view.width), float(list.view.height)});
        UiLayout::LayoutCanvas(*this, UiLayout::ScreenSize());
    } else {
        // What the canvases and groups above would have applied.
        for (Node* n = node().Parent(); n; n = n->Parent()) {
            // The walk starts at the parent because PaintTree applies this node's own group;
            // counting it here too would turn a fade of 0.5 into 0.25.
            if (auto* g = n->Get<CanvasGroup>(); g && g->Enabled()) alpha *= Clamp01(g->alpha);
            auto* m = n->Get<Mask>();
            auto* rt = n->Get<RectTransform>();
            if (m && m->Enabled() && rt) clip = clip ? clip->Intersect(rt->ScreenRect()) : rt->ScreenRect();
        }
    }
    // The painter is a member that lives across frames, so the last frame's batches have to go
    // first.
    painter.Clear();
    PaintTree(node(), painter, alpha, clip, true);

    DrawList::Style style;
    style.key = Key();
    style.space = DrawSpace::Screen;
    for (const UiBatch& b : painter.Batches()) {
        style.texture = b.texture;
        PixelRect pixels;
        if (b.clip) pixels = ToPixels(*b.clip);
        // Assigned for every batch, null included, since `style` is shared by the loop and
        // `pixels` lasts for one pass only; an unclipped batch would otherwise keep the previous
        // one's pointer.
        style.clip = b.clip ? &pixels : nullptr;
        list.Add(style, b.vertices, b.indices);
    }
}

GF_BEHAVIOUR(Canvas);
GF_BEHAVIOUR(CanvasGroup);
GF_BEHAVIOUR(Mask);

} // namespace gf

/*
 * Works out the places and sizes of interface nodes, from a canvas root downward. LayoutCanvas
 * fits the root, LayoutChildren lets a node's group arrange its children, and LayoutNode places
 * the others by their anchors before it enters each subtree, so a parent's rectangle is settled
 * before its children read it. Sizes flow the other way: PreferredSize asks a group, which asks
 * its children in turn. Parts caches component lookups per RectTransform, and Scratch lends out
 * static lists without locks, so layouts must not run on two threads at once.
 */
#include "engine/ui/Layout.h"

#include "engine/content/Registry.h"
#include "engine/text/Label.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"

#include <memory>

namespace gf {
namespace {

// ForceRebuild lays out with this size, as its callers pass none.
Vec2 screenSize{1280, 720};

// The share of free space that goes before the content. Stretch gives 0 like start; callers handle
// the growing themselves.
float Pick(LayoutAlign a) {
    return a == LayoutAlign::center ? 0.5f : a == LayoutAlign::end ? 1.0f : 0.0f;
}

bool TakesPart(const Node& child) {
    if (!child.ActiveInHierarchy()) return false;
    auto* rt = child.Get<RectTransform>();
    if (!rt) return false;
    auto* e = rt->Parts().element.Get();
    return !(e && e->ignoreLayout);
}

/// A list whose storage is kept for the next layout, which runs every frame. Nested uses (a preferred size
/// asked while arranging) each take the list of their depth, so none of them allocates once warm.
template <class T>
class Scratch {
public:
    // Depth is counted per element type: the outermost user takes list 0, one nested inside it
    // list 1. This relies on scratches ending in reverse order, as local variables do.
    Scratch() : depth(Depth()++) {
        auto& pool = Pool();
        while (pool.size() <= depth) pool.push_back(std::make_unique<std::vector<T>>());
        items = pool[depth].get();
        items->clear();
    }
    ~Scratch() { --Depth(); }
    // A copy would lower the depth twice.
    Scratch(const Scratch&) = delete;
    std::vector<T>& operator*() { return *items; }

private:
    // Each list sits behind its own pointer, so a growing pool does not move one that an outer
    // user still holds.
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    std::size_t depth;
    std::vector<T>* items = nullptr;
};

void LaidChildren(const Node& n, std::vector<RectTransform*>& out) {
    for (auto& c : n.Children())
        if (TakesPart(*c)) out.push_back(c->Get<RectTransform>());
}

/// Places the children of a node: those its layout group arranges, then each one's own subtree.
void LayoutChildren(Node& n, RectTransform* rt, const Rect& own);

LayoutGroup* GroupOf(const Node& n, const RectTransform* rt) {
    auto* g = rt ? rt->Parts().group.Get() : n.Get<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

Rect Inset(const Rect& r, float p) {
    // Padding larger than the rectangle leaves a size of 0, never a negative one: 10 wide with
    // padding 8 gives 0.
    return {r.x + p, r.y + p, std::max(0.0f, r.width - 2 * p), std::max(0.0f, r.height - 2 * p)};
}

// `placed` means that the parent's group has already set this node's rectangle, so neither its
// fitter nor its anchors may change it here.
void LayoutNode(Node& n, const Rect& parentRect, bool placed) {
    if (!n.ActiveInHierarchy()) return;
    auto* rt = n.Get<RectTransform>();
    Rect own;
    if (rt) {
        if (!placed) {
            if (auto* fit = rt->Parts().fitter.Get(); fit && fit->Enabled()) {
                Vec2 want = UiLayout::PreferredSize(n);
                // Size counts on top of the span between the anchors: in a parent 400 wide with
                // anchors 0 and 1, a wanted width of 250 gives size.x = -150.
                Vec2 anchored = (rt->anchorMax - rt->anchorMin) * parentRect.Size();
                if (fit->fitWidth) rt->size.x = want.x - anchored.x;
                if (fit->fitHeight) rt->size.y = want.y - anchored.y;
            }
            rt->Place(parentRect);
        }
        own = rt->LocalRect();
    } else {
        // A plain grouping node fills its parent.
        own = parentRect;
        // Children are placed in this node's own space, so the parent's rectangle is shifted back
        // by the node's position.
        own.x -= n.localPosition.x;
        own.y -= n.localPosition.y;
    }
    LayoutChildren(n, rt, own);
}

void LayoutChildren(Node& n, RectTransform* rt, const Rect& own) {
    bool grouped = false;
    if (auto* g = GroupOf(n, rt); g && rt) {
        // The list is given back at the end of this block, before the descent, so deep trees do
        // not hold one per level.
        Scratch<RectTransform*> arranged;
        LaidChildren(n, *arranged);
        g->Arrange(*arranged, own);
        grouped = true;
    }
    // The group placed exactly the children that take part.
    for (auto& c : n.Children()) LayoutNode(*c, own, grouped && TakesPart(*c));
}

} // namespace

// Sums the children along the axis and takes the largest across it. A row of 100x40 and 50x60 with
// spacing 10 and padding 5 wants 170x70.
Vec2 LayoutGroup::Preferred(const std::vector<RectTransform*>& children) const {
    int a = Axis(), c = 1 - a;
    Vec2 out{0, 0};
    for (auto* child : children) {
        Vec2 p = UiLayout::PreferredSize(child->node());
        out[a] += p[a];
        out[c] = std::max(out[c], p[c]);
    }
    if (children.size() > 1) out[a] += spacing * float(children.size() - 1);
    return out + Vec2(2 * padding);
}

void LayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Rect& own) const {
    if (children.empty()) return;
    int a = Axis(), c = 1 - a;
    Rect inner = Inset(own, padding);
    Scratch<Vec2> scratch;
    std::vector<Vec2>& sizes = *scratch;
    float total = spacing * float(children.size() - 1);
    for (auto* child : children) {
        sizes.push_back(UiLayout::PreferredSize(child->node()));
        total += sizes.back()[a];
    }
    // Negative when the children overflow: centred ones then spill out on both sides, while
    // stretch leaves them at their preferred size. With 300 inside, two children of 100 and
    // spacing 20, 80 is free: stretch adds 40 to each, center starts at 40.
    float free = inner.Size()[a] - total;
    float extra = 0, lead = 0;
    if (align == LayoutAlign::stretch)
        extra = std::max(0.0f, free) / float(children.size());
    else
        lead = free * Pick(align);
    // Rows run left to right, columns top to bottom; across, "start" is the top of a row and the left of a column.
    float cursor = lead;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        s[a] += extra;
        float across = inner.Size()[c];
        if (crossAlign == LayoutAlign::stretch) s[c] = across;
        float crossOffset = (across - s[c]) * Pick(crossAlign);
        Vec2 min;
        if (a == 0) {
            // y grows upward, so offsets from the top are subtracted, and the child's height too,
            // to reach its lower corner.
            min = {inner.x + cursor, inner.y + inner.height - crossOffset - s.y};
        } else {
            min = {inner.x + crossOffset, inner.y + inner.height - cursor - s.y};
        }
        children[i]->PlaceAt(own, min, s);
        cursor += s[a] + spacing;
    }
}

int Grid::ColumnsFor(float width, size_t count) const {
    if (columns > 0) return columns;
    float inner = width - 2 * padding;
    // The last column needs no gap, so one is added to the width: three cells of 100 with gaps of
    // 10 take 320, and 330 / 110 is 3. The small term keeps rounding from dropping a column that
    // fits exactly.
    int fit = int(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x) + 1e-4f));
    return std::max(1, std::min(fit, int(std::max<size_t>(count, 1))));
}

Vec2 Grid::Preferred(const std::vector<RectTransform*>& children) const {
    size_t n = children.size();
    int cols = columns > 0 ? columns : int(std::max<size_t>(n, 1));
    // With a free column count, the height wanted depends on the width the rectangle has now.
    // Without a rectangle all cells count as one row.
    if (columns <= 0 && node().Get<RectTransform>())
        cols = ColumnsFor(node().Get<RectTransform>()->LocalRect().width, n);
    // Rounded up: 7 children in 3 columns need 3 rows.
    int rows = n == 0 ? 0 : int((n + size_t(cols) - 1) / size_t(cols));
    int usedCols = int(std::min<size_t>(n, size_t(cols)));
    Vec2 out{usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x,
             rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
    return out + Vec2(2 * padding);
}

void Grid::Arrange(const std::vector<RectTransform*>& children, const Rect& own) const {
    if (children.empty()) return;
    int cols = ColumnsFor(own.width, children.size());
    int usedCols = int(std::min<size_t>(children.size(), size_t(cols)));
    Rect inner = Inset(own, padding);
    float runWidth = usedCols * cellSize.x + (usedCols - 1) * cellSpacing.x;
    // Taken from the widest row, so a shorter last row lines up with the columns above instead of
    // being aligned by itself.
    float lead = (inner.width - runWidth) * Pick(align);
    for (size_t i = 0; i < children.size(); ++i) {
        int col = int(i % size_t(cols)), row = int(i / size_t(cols));
        Vec2 min{inner.x + lead + col * (cellSize.x + cellSpacing.x),
                 inner.y + inner.height - (row + 1) * cellSize.y - row * cellSpacing.y};
        children[i]->PlaceAt(own, min, cellSize);
    }
}

// Returns the cached parts, and scans the behaviours again when a part found earlier is gone,
// their number has changed or the last one is another. The bits in partsFound tell a part that was
// lost from one that was never there.
const LayoutParts& RectTransform::Parts() const {
    const auto& all = node().Behaviours();
    // Compares ownership, not addresses, so a new behaviour at a reused address is not taken for
    // the old one.
    auto sameOwner = [](const std::weak_ptr<Behaviour>& w, const std::shared_ptr<Behaviour>& b) {
        return !w.owner_before(b) && !b.owner_before(w);
    };
    // A part destroyed since reads null: another of its kind may stand behind it.
    bool lost =
        (parts.element.Get() == nullptr) != !(partsFound & 1) || (parts.group.Get() == nullptr) != !(partsFound & 2) ||
        (parts.fitter.Get() == nullptr) != !(partsFound & 4) || (parts.label.Get() == nullptr) != !(partsFound & 8) ||
        (parts.sourceBehaviour.Get() == nullptr) != !(partsFound & 16);
    if (!lost && all.size() == partsCount && (all.empty() || sameOwner(partsLast, all.back()))) return parts;
    parts = {};
    for (auto& b : all) {
        if (b->IsDestroyed()) continue;
        // The first of each kind wins. The tests are independent because one behaviour may fill
        // several parts.
        if (!parts.element)
            if (auto* e = dynamic_cast<LayoutElement*>(b.get())) parts.element = e;
        if (!parts.group)
            if (auto* g = dynamic_cast<LayoutGroup*>(b.get())) parts.group = g;
        if (!parts.fitter)
            if (auto* f = dynamic_cast<ContentFitter*>(b.get())) parts.fitter = f;
        if (!parts.label)
            if (auto* l = dynamic_cast<Label*>(b.get())) parts.label = l;
        if (!parts.sourceBehaviour)
            if (auto* s = dynamic_cast<LayoutSource*>(b.get())) {
                // `source` is used only after this reference has shown that the behaviour still
                // exists.
                parts.sourceBehaviour = b.get();
                parts.source = s;
            }
    }
    partsFound = uint8_t((parts.element ? 1 : 0) | (parts.group ? 2 : 0) | (parts.fitter ? 4 : 0) |
                         (parts.label ? 8 : 0) | (parts.sourceBehaviour ? 16 : 0));
    partsCount = all.size();
    partsLast = all.empty() ? std::weak_ptr<Behaviour>() : std::weak_ptr<Behaviour>(all.back());
    return parts;
}

namespace UiLayout {

// Each axis is settled by itself: an enabled element's size counts unless negative, and the rest
// comes from the first of group, source, label or rectangle that applies. An element of 200 by -1
// on a label of 150x30 gives 200x30.
Vec2 PreferredSize(const Node& n) {
    Vec2 out{-1, -1};
    auto* own = n.Get<RectTransform>();
    const LayoutParts* parts = own ? &own->Parts() : nullptr;
    auto* element = parts ? parts->element.Get() : n.Get<LayoutElement>();
    if (element && element->Enabled()) out = element->preferredSize;
    Vec2 fallback{0, 0};
    LayoutSource* source = !parts ? n.Get<LayoutSource>() : parts->sourceBehaviour ? parts->source : nullptr;
    Label* text = parts ? parts->label.Get() : n.Get<Label>();
    if (auto* g = GroupOf(n, own)) {
        Scratch<RectTransform*> children;
        LaidChildren(n, *children);
        fallback = g->Preferred(*children);
    } else if (source) {
        fallback = source->PreferredSize();
        // A source may leave an axis open with a negative value; the present rectangle then fills
        // it.
        for (int i = 0; i < 2; ++i)
            if (fallback[i] < 0) fallback[i] = own ? own->LocalRect().Size()[i] : 0;
    } else if (text && TextSystem::Current()) {
        fallback = text->CurrentLayout().extent;
    } else if (auto* rt = own) {
        // A fixed axis wants its size; a stretched one keeps what it was given.
        for (int i = 0; i < 2; ++i)
            fallback[i] = rt->anchorMin[i] == rt->anchorMax[i] ? rt->size[i] : rt->LocalRect().Size()[i];
    }
    for (int i = 0; i < 2; ++i)
        if (out[i] < 0) out[i] = fallback[i];
    return out;
}

void LayoutCanvas(Canvas& canvas, Vec2 screen) {
    Node& root = canvas.node();
    if (!root.ActiveInHierarchy()) return;
    // Must come before the root's rectangle is read, as everything below is placed within it.
    canvas.FitScreen(screen);
    auto* rt = root.Get<RectTransform>();
    Rect own = rt ? rt->LocalRect() : Rect{0, 0, canvas.Size().x, canvas.Size().y};
    LayoutChildren(root, rt, own);
}

// Starts at the outermost canvas, since a node's place depends on its ancestors. Without a canvas
// above it nothing happens.
void ForceRebuild(Node& node) {
    Canvas* top = nullptr;
    for (Node* n = &node; n; n = n->Parent())
        if (auto* c = n->Get<Canvas>()) top = c;
    if (top) LayoutCanvas(*top, screenSize);
}

// Only remembers the size; nothing is laid out until the next layout call.
void SetScreenSize(Vec2 screen) {
    screenSize = screen;
}
Vec2 ScreenSize() {
    return screenSize;
}

} // namespace UiLayout

GF_BEHAVIOUR(LayoutElement);
GF_BEHAVIOUR(Row);
GF_BEHAVIOUR(Column);
GF_BEHAVIOUR(Grid);
GF_BEHAVIOUR(ContentFitter);

} // namespace gf

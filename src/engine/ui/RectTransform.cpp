/*
 * Turns anchors, pivot, offset and size into a rectangle around the node's pivot plus a local
 * position, and reads those settings from content attributes. The three placing methods each set
 * `rect` first and then hand the pivot's position to Apply, which moves the node. Screen queries
 * go through the node's transform, so they reflect the latest placement and any later movement of
 * the node.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/Content.h"
#include "engine/content/ContentReader.h"
#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

// Raising `hi` to at least `lo` keeps the size from going negative: spans 0 to 10 and 20 to 30
// give lo 20, hi 20, width 0.
Rect Rect::Intersect(const Rect& o) const {
    Vec2 lo = glm::max(Min(), o.Min());
    Vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
    return FromMinMax(lo, hi);
}

void RectTransform::Awake() {
    // Content's node attribute `at` lands in the node's position before this rectangle exists; on an
    // interface node it means the offset from the anchor.
    Vec3& pos = node().localPosition;
    // An offset already set wins over the node's position. Clearing x and y moves the value rather
    // than copying it; z stays.
    if (at == Vec2(0, 0) && (pos.x != 0 || pos.y != 0)) {
        at = {pos.x, pos.y};
        pos.x = pos.y = 0;
    }
}

Rect RectTransform::ScreenRect() const {
    auto c = ScreenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const Node& n = node();
    return {n.TransformPoint(rect.Min()), n.TransformPoint({rect.x + rect.width, rect.y}), n.TransformPoint(rect.Max()),
            n.TransformPoint({rect.x, rect.y + rect.height})};
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    // Contains counts the edges as inside, so without the size checks an empty rectangle would
    // still be hit at its pivot.
    return rect.width > 0 && rect.height > 0 && rect.Contains(ScreenToLocal(point));
}

Vec2 RectTransform::ScreenToLocal(Vec2 point) const {
    return node().InverseTransformPoint(point);
}

// With a parent spanning -100 to 100, anchors 0 and 1, size -20 and pivot 0.5, the length is 200 -
// 20 = 180 and the pivot lands at 0, so the node covers -90 to 90. A negative total is cut to
// zero.
void RectTransform::Place(const Rect& p) {
    Vec2 a0 = p.Min() + anchorMin * p.Size();
    Vec2 a1 = p.Min() + anchorMax * p.Size();
    Vec2 laid = glm::max(a1 - a0 + size, Vec2(0, 0));
    rect = {-pivot.x * laid.x, -pivot.y * laid.y, laid.x, laid.y};
    Apply(a0 + (a1 - a0) * pivot + at);
}

// Anchors and `at` play no part here. With min 10, size 40 and pivot 0.5, the rectangle starts at
// -20 and the pivot goes to 30.
void RectTransform::PlaceAt(const Rect&, Vec2 min, Vec2 laidOutSize) {
    Vec2 laid = glm::max(laidOutSize, Vec2(0, 0));
    rect = {-pivot.x * laid.x, -pivot.y * laid.y, laid.x, laid.y};
    Apply(min + pivot * laid);
}

void RectTransform::PlaceRoot(Vec2 canvasSize, Vec2 screenPivot) {
    rect = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
    Apply(screenPivot);
}

// Compares with the last written position, not the current one. `written` starts as NaN, which
// equals nothing, so the first call always writes; z is left alone.
void RectTransform::Apply(Vec2 localPivot) {
    Vec3& pos = node().localPosition;
    Vec3 want{localPivot, pos.z};
    // Only a changed layout moves the node: a tween that moved it keeps its place until then.
    if (want.x == written.x && want.y == written.y) return;
    pos.x = want.x;
    pos.y = want.y;
    written = want;
}

namespace {

struct Preset {
    std::string_view name;
    float x0, y0, x1, y1;
};
// An axis whose two values match is pinned, otherwise it stretches: "stretch-top" runs from x 0 to
// 1 at y 1.
constexpr Preset presets[] = {
    {"center", 0.5f, 0.5f, 0.5f, 0.5f},
    {"middle", 0.5f, 0.5f, 0.5f, 0.5f},
    {"top", 0.5f, 1, 0.5f, 1},
    {"bottom", 0.5f, 0, 0.5f, 0},
    {"left", 0, 0.5f, 0, 0.5f},
    {"right", 1, 0.5f, 1, 0.5f},
    {"top-left", 0, 1, 0, 1},
    {"top-right", 1, 1, 1, 1},
    {"bottom-left", 0, 0, 0, 0},
    {"bottom-right", 1, 0, 1, 0},
    {"stretch", 0, 0, 1, 1},
    {"stretch-top", 0, 1, 1, 1},
    {"stretch-middle", 0, 0.5f, 1, 0.5f},
    {"stretch-bottom", 0, 0, 1, 0},
    {"stretch-left", 0, 0, 0, 1},
    {"stretch-center", 0.5f, 0, 0.5f, 1},
    {"stretch-right", 1, 0, 1, 1},
};

} // namespace

bool ParseAnchor(std::string_view text, Vec2& anchorMin, Vec2& anchorMax) {
    for (const Preset& p : presets) {
        if (text == p.name) {
            anchorMin = {p.x0, p.y0};
            anchorMax = {p.x1, p.y1};
            return true;
        }
    }
    // Numbers are parsed into a local array, so text that fails both forms leaves the caller's
    // anchors untouched.
    float v[4];
    if (ParseFloats(text, v, 4)) {
        anchorMin = {v[0], v[1]};
        anchorMax = {v[2], v[3]};
        return true;
    }
    if (ParseFloats(text, v, 2)) {
        anchorMin = anchorMax = {v[0], v[1]};
        return true;
    }
    return false;
}

bool IsLayoutAttribute(std::string_view name) {
    return name == "anchor" || name == "pivot" || name == "at" || name == "size";
}

bool ApplyLayoutAttribute(Node& node, std::string_view name, std::string_view value, std::string& error) {
    if (!IsLayoutAttribute(name)) {
        error = "'" + std::string(name) + "' is no layout attribute (anchor, pivot, at, size)";
        return false;
    }
    RectTransform* rt = node.Get<RectTransform>();
    // Added before the value is parsed, so a malformed value still leaves the node with a
    // RectTransform.
    if (!rt) rt = &node.Add<RectTransform>();
    bool ok = false;
    if (name == "anchor") {
        ok = ParseAnchor(value, rt->anchorMin, rt->anchorMax);
        if (!ok)
            error = "'" + std::string(value) +
                    "' is no anchor: use a preset such as \"bottom\", \"top-left\" or \"stretch\", or \"x y\" or "
                    "\"x0 y0 x1 y1\"";
        return ok;
    }
    // The name check above leaves only `size` for the last case.
    Vec2& field = name == "pivot" ? rt->pivot : name == "at" ? rt->at : rt->size;
    Vec2 v;
    ok = ParseFloats(value, &v.x, 2);
    if (ok)
        field = v;
    else
        error = "'" + std::string(value) + "' is no value for '" + std::string(name) + "': give two numbers, \"x y\"";
    return ok;
}

GF_BEHAVIOUR(RectTransform);

// Registers during static initialisation. `at` is left out because it arrives as the node's
// position and Awake takes it over. The lambda keeps only a pointer, which stays valid because the
// names are string literals.
const bool layoutAttributes = [] {
    for (const char* name : {"anchor", "pivot", "size"})
        Content::RegisterNodeAttribute(
            name, [name](Node& n, std::string_view v, std::string& e) { return ApplyLayoutAttribute(n, name, v, e); });
    return true;
}();

} // namespace gf

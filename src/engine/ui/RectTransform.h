#pragma once
// The rectangle of an interface node, laid out inside its parent's rectangle. y is up.
//
// The anchors are fractions of the parent's rectangle (0 0 is its bottom-left, 1 1 its top-right). Where both
// anchors of an axis are equal the node keeps its size on that axis; where they differ it stretches, and `size`
// is then added to the stretched length (size 0 0 with "stretch" fills the parent exactly).
// `at` moves the pivot from the anchor point; the pivot is a fraction of the node's own rectangle.
//
// Layout runs again whenever the screen size or a field changes; it writes the node's local position, so the
// interface's world space is drawable pixels with the origin at the bottom-left.
//
// In content, a node's attributes anchor, pivot and size make it an interface node; its `at` is then the
// offset from the anchor, whatever the order of the attributes.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gf {

/// An axis-aligned rectangle: position of its bottom-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    /// The overlap; zero-sized where there is none.
    Rect Intersect(const Rect& o) const;
    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool operator==(const Rect&) const = default;
};

class LayoutElement;
class LayoutGroup;
class ContentFitter;
class LayoutSource;
class Label;

/// Engine use: the behaviours beside a rectangle that layout asks for. Layout runs every frame, and looking
/// each one up by type on every node was most of its time.
struct LayoutParts {
    Ref<LayoutElement> element;
    Ref<LayoutGroup> group;
    Ref<ContentFitter> fitter;
    Ref<Label> label;
    Ref<Behaviour> sourceBehaviour;
    LayoutSource* source = nullptr; // valid while sourceBehaviour reads non-null
};

class RectTransform final : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchor point, in canvas units.
    Vec2 at{0, 0};
    /// The size on fixed axes; what is added to the anchored length on stretched axes.
    Vec2 size{100, 100};
    FIELDS(anchorMin, anchorMax, pivot, at, size)

    /// Both anchors at one point.
    void SetAnchor(Vec2 point) { anchorMin = anchorMax = point; }

    /// The laid-out rectangle in the node's own space: the pivot is at the origin.
    const Rect& LocalRect() const { return rect; }
    /// The laid-out rectangle in drawable pixels (the bounding box, should the node turn).
    Rect ScreenRect() const;
    /// The four corners in drawable pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> ScreenCorners() const;
    /// Whether a point in drawable pixels lies inside the node's (possibly turned) rectangle.
    bool ContainsScreenPoint(Vec2 point) const;
    /// A point in drawable pixels, in canvas units relative to the node's pivot.
    Vec2 ScreenToLocal(Vec2 point) const;

    /// Engine use: lays this node out inside a parent rectangle given in the parent's own space.
    void Place(const Rect& parentRect);
    /// Engine use: takes a rectangle chosen by a layout group, in the parent's own space.
    void PlaceAt(const Rect& parentRect, Vec2 min, Vec2 laidOutSize);
    /// Engine use: a root canvas, sized in canvas units with its pivot at a point of the screen.
    void PlaceRoot(Vec2 canvasSize, Vec2 screenPivot);
    /// Engine use: the node's layout behaviours, found again whenever its behaviours change.
    const LayoutParts& Parts() const;

protected:
    void Awake() override;

private:
    void Apply(Vec2 localPivot);

    Rect rect;
    mutable LayoutParts parts;
    // What the parts were found among: how many behaviours, and the last of them.
    mutable std::size_t partsCount = SIZE_MAX;
    mutable std::weak_ptr<Behaviour> partsLast;
    mutable uint8_t partsFound = 0; // which parts were found, one bit each in the order above
    Vec3 written{NAN, NAN, NAN};    // the local position layout last wrote, so tweens of the node keep theirs
};

/// A named anchor preset or numbers: "center", "top", "bottom", "left", "right", "top-left", "top-right",
/// "bottom-left", "bottom-right", "stretch" (both axes), "stretch-top", "stretch-middle", "stretch-bottom"
/// (across, pinned at a height), "stretch-left", "stretch-center", "stretch-right" (upright, pinned at a side);
/// "x y" puts both anchors at one point, "x0 y0 x1 y1" gives the minimum and maximum. Presets set the anchors
/// only: the pivot stays where it is (the centre unless `pivot` says otherwise).
bool ParseAnchor(std::string_view text, Vec2& anchorMin, Vec2& anchorMax);

/// Whether content's node attribute belongs to layout: "anchor", "pivot", "at", "size".
bool IsLayoutAttribute(std::string_view name);

/// Applies one layout attribute of a content node, adding a RectTransform when the node has none. The
/// content loader calls it for anchor, pivot and size (registered by this module); `at` it writes as the
/// node's position, which the RectTransform takes as its offset when it wakes.
/// `pivot`, `at` and `size` take two numbers ("0 96"). False with a message in `error` when the value is
/// malformed or the name is no layout attribute; the loader reports it with the file and line.
bool ApplyLayoutAttribute(Node& node, std::string_view name, std::string_view value, std::string& error);

} // namespace gf

#pragma once
// Automatic layout: rows, columns and grids place their active children; a content fitter sizes a node to
// what its children (or its text) prefer. Layout runs before input and before drawing each frame, and at once
// through ForceRebuild when code needs the new rectangles in the same frame.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace gf {

class Canvas;

/// Anything that knows its own preferred size in canvas units (text, for instance). -1 on an axis: no wish.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual Vec2 PreferredSize() const = 0;
};

/// Overrides the size a layout group gives a child, or keeps the child out of layout.
class LayoutElement final : public Behaviour {
public:
    /// -1: no override on that axis.
    Vec2 preferredSize{-1, -1};
    bool ignoreLayout = false;
    FIELDS(preferredSize, ignoreLayout)
};

enum class LayoutAlign : uint8_t { start, center, end, stretch };

/// Shared by rows and columns: children one after another along an axis.
class LayoutGroup : public Behaviour {
public:
    /// Inner margin on every side, in canvas units.
    float padding = 0;
    float spacing = 0;
    /// Where the run of children sits along the axis when they do not fill it.
    LayoutAlign align = LayoutAlign::start;
    /// How each child sits across the axis; stretch gives it the full inner width.
    LayoutAlign crossAlign = LayoutAlign::center;
    FIELDS(padding, spacing, align, crossAlign)

    /// The size this group wants for its children.
    virtual Vec2 Preferred(const std::vector<RectTransform*>& children) const;
    /// Places the children inside the group's own rectangle.
    virtual void Arrange(const std::vector<RectTransform*>& children, const Rect& own) const;

protected:
    /// 0: a row (left to right), 1: a column (top to bottom).
    virtual int Axis() const = 0;
};

class Row final : public LayoutGroup {
protected:
    int Axis() const override { return 0; }
};

class Column final : public LayoutGroup {
protected:
    int Axis() const override { return 1; }
};

/// Cells of one size, filled left to right and top to bottom.
class Grid final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    /// 0: as many as fit the width.
    int columns = 0;
    FIELDS_EXTEND(LayoutGroup, cellSize, cellSpacing, columns)

    Vec2 Preferred(const std::vector<RectTransform*>& children) const override;
    void Arrange(const std::vector<RectTransform*>& children, const Rect& own) const override;

protected:
    int Axis() const override { return 0; }

private:
    int ColumnsFor(float width, size_t count) const;
};

/// Sizes its node to the preferred size of its content on the chosen axes.
class ContentFitter final : public Behaviour {
public:
    bool fitWidth = false;
    bool fitHeight = true;
    FIELDS(fitWidth, fitHeight)
};

namespace UiLayout {

/// The preferred size of a node: its LayoutElement, its group's wish, its LayoutSource, or its own size.
Vec2 PreferredSize(const Node& node);
/// Lays out one root canvas for a screen of the given drawable size.
void LayoutCanvas(Canvas& canvas, Vec2 screen);
/// Lays out at once the root canvas that holds this node, so its rectangles are current in this frame.
void ForceRebuild(Node& node);
/// The screen size layout uses; the interface system sets it.
void SetScreenSize(Vec2 screen);
Vec2 ScreenSize();

} // namespace UiLayout
} // namespace gf

GF_ENUM_NAMES(gf::LayoutAlign, start, center, end, stretch);

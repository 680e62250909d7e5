#pragma once
// Keeps an interface element over a point of the world: the car's position plus the local offset of the
// anchor node this behaviour sits on. Only the offset counts, not the car's turn, so a plate stays above a
// car that flips. The off-screen arrow does the same but clamps to the screen's edges and points outwards.
//
// Both place their element after the camera has moved in the frame, at the poses that are drawn, so an
// overlay never trails its car between physics steps.
//
// A plate is held whole inside the screen: by a car at the edge it slides in, its pointer still turned to the
// car, and once the car has left the screen it fades out, leaving the arrow to point the way.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace gf {

/// The screen point, in drawable pixels, of a car's anchor; false without a camera or behind it.
bool OverlayScreenPoint(const Node& car, const Node& anchor, Vec2& pixels, Vec2& screen);

/// Where a followed element goes so that all of it stays on the screen, and how much of it shows.
struct OverlayOnScreen {
    Vec2 at{0, 0};
    /// 1 while the followed point is on the screen, down to 0 once it is `fade` pixels past an edge.
    float alpha = 1;
};

class GameInterfaceFollow final : public Behaviour {
public:
    Ref<Node> interfaceElement;
    Ref<Node> gameTransform;
    FIELDS(interfaceElement, gameTransform)

    /// Optional: the group faded out as the car leaves the screen (under the element's own animated one),
    /// and the pointer slid along the element's foot towards the car while the element is held in. Without
    /// the group the element goes right to its car's point, on the screen or off it.
    Ref<CanvasGroup> edgeFade;
    Ref<RectTransform> pointer;

    /// Space kept between a held element and the screen's edge, in canvas units.
    static constexpr float EDGE_MARGIN = 8;

    void Initialization(Ref<Node> car, Ref<Node> element);

    /// An element of `rect` (in pixels, about its pivot) over the point p of a screen of the given size:
    /// moved the least that keeps it `margin` pixels inside every edge.
    static OverlayOnScreen KeepOnScreen(Vec2 p, Vec2 screen, const Rect& rect, float margin, float fade);

protected:
    void LateUpdate() override;
};

/// Where an off-screen arrow goes: on an edge (or a corner) and the angle it turns by, counter-clockwise
/// from pointing down.
struct IndicatorPlacement {
    bool visible = false;
    Vec2 at{0, 0};
    float angle = 0;
};

class GameInterfaceFollowIndicator final : public Behaviour {
public:
    Ref<Node> interfaceElement;
    Ref<Node> gameTransform;
    /// How far outside the screen a car still gets an arrow, in screen widths (or heights).
    float maxDistance = 0;
    FIELDS(interfaceElement, gameTransform, maxDistance)

    bool visible = false;

    void Initialization(float distance, Ref<Node> car, Ref<Node> element);
    bool IsVisible() const { return visible; }

    /// The arrow for a point p on a screen of the given size, for an arrow of size `arrow` (all in pixels).
    static IndicatorPlacement Place(Vec2 p, Vec2 screen, Vec2 arrow, float maxDistance);

    /// Arrows on one edge spread apart so that none covers another: `at` holds each arrow's place along the
    /// edge (x on the top and bottom, y on the sides) and is moved the least, keeping each pile centred where
    /// it was, that leaves `spacing` between neighbours and all of them within [lo, hi].
    static void SpreadAlongEdge(std::vector<float>& at, float spacing, float lo, float hi);

protected:
    void LateUpdate() override;
};

} // namespace gf

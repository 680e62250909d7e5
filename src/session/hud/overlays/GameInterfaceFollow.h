#pragma once
// Keeps an interface element over a point of the world: the car's position plus the local offset of the
// anchor node this behaviour sits on. Only the offset counts, not the car's turn, so a plate stays above a
// car that flips. The off-screen arrow does the same but clamps to the screen's edges and points outwards.
//
// Both place their element after the camera has moved in the frame, at the poses that are drawn, so an
// overlay never trails its car between physics steps.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// The screen point, in drawable pixels, of a car's anchor; false without a camera or behind it.
bool OverlayScreenPoint(const Node& car, const Node& anchor, Vec2& pixels, Vec2& screen);

class GameInterfaceFollow final : public Behaviour {
public:
    Ref<Node> interfaceElement;
    Ref<Node> gameTransform;
    FIELDS(interfaceElement, gameTransform)

    void Initialization(Ref<Node> car, Ref<Node> element);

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

protected:
    void LateUpdate() override;
};

} // namespace gf

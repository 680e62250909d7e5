#pragma once
// A viewport over larger content, moved by dragging, by the wheel and from code. Released with speed, the
// content glides on and slows down. A drag that starts on a button inside takes the gesture from it, so the
// button does not click.
//
// The content is a child of the viewport (the scroll view's own node when no viewport is given). Positions are
// normalised: x 0 shows the left edge, 1 the right; y 0 shows the bottom, 1 the top.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Signal.h"

namespace gf {

class ScrollView final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// The share of the glide's speed left after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float wheelStep = 60;
    /// Shows where the list stands; optional.
    Ref<Scrollbar> verticalScrollbar;
    FIELDS(content, viewport, horizontal, vertical, inertia, decelerationRate, wheelStep, verticalScrollbar)

    Signal<Vec2> onValueChanged;
    /// After the scroll view has sized and placed its scrollbar: each frame and after every move.
    Signal<> onScrollbarsPlaced;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    void SetVerticalPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    void SetHorizontalPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    /// Glide speed in canvas units a second.
    Vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {0, 0}; }
    bool Dragging() const { return dragging; }

    bool WantsPress() const override { return false; }
    bool WantsDrag() const override { return true; }
    bool WantsScroll() const override { return true; }
    void OnDragCandidate(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(Vec2 notches) override;

protected:
    void Update() override;
    void LateUpdate() override { PlaceScrollbars(); }

private:
    RectTransform* Viewport() const;
    /// The content's rectangle in the viewport's space, and how far it can move on each axis.
    bool Measure(Rect& view, Rect& box, Vec2& range) const;
    /// Moves the content by canvas units, kept within its range; the part that was stopped is returned.
    Vec2 MoveBy(Vec2 delta);
    float CanvasUnitsPerPixel() const;
    void PlaceScrollbars();

    Vec2 velocity{0, 0};
    Vec2 frameDrag{0, 0};
    int64_t dragFrame = -1;
    bool dragging = false;
};

} // namespace gf

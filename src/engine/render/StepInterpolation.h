#pragma once
// Draws a node that moves in physics steps at its pose between the last two steps, so motion looks smooth
// when frames and steps do not line up. Put it on car bodies, projectiles and any camera moved in steps.
//
// The pose is only borrowed for drawing: rules always see the stepped pose. A node moved between steps (by a
// script) is drawn where it is; one teleported inside a step calls Snap, or it would be drawn sliding there.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class StepInterpolation final : public Behaviour {
public:
    FIELDS()

    /// Where a node is drawn this frame: blended when it carries a StepInterpolation, else its position.
    static Vec3 PositionOf(const Node& node);
    static float RotationOf(const Node& node);

    /// Forget the previous step: the next frame draws the current pose (after a teleport).
    void Snap();

    /// Renderer use: after every physics step, and around the drawing of a frame.
    static void RecordStep();
    static void ApplyBlend();
    static void RestorePoses();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 BlendedPosition() const;
    float BlendedRotation() const;
    bool Moved() const;

    Vec3 previous{0, 0, 0}, current{0, 0, 0};
    float previousRotation = 0, currentRotation = 0;
    Vec3 saved{0, 0, 0};
    float savedRotation = 0;
    bool applied = false;
    bool blending = false;
};

} // namespace gf

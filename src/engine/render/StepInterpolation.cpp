/*
 * Draws nodes that move in fixed steps at a pose between their last two recorded ones. RecordStep
 * shifts the current pose into the previous one and reads the new one; ApplyBlend writes the
 * blended poses into the nodes, and RestorePoses puts the saved local poses back. That must happen
 * before the next RecordStep, or a blended pose would be recorded as real. All three walk one
 * shared list of the enabled components.
 */
#include "engine/render/StepInterpolation.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(StepInterpolation);

namespace {
std::vector<StepInterpolation*>& Interpolated() {
    static std::vector<StepInterpolation*> all;
    return all;
}
} // namespace

void StepInterpolation::OnEnable() {
    Interpolated().push_back(this);
    Snap();
}

void StepInterpolation::OnDisable() {
    auto& all = Interpolated();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void StepInterpolation::Snap() {
    // With both poses equal, any blend gives this very pose, so nothing slides in from an older
    // place.
    previous = current = node().Position();
    previousRotation = currentRotation = node().Rotation();
}

bool StepInterpolation::Moved() const {
    // An exact comparison: any change since the last record makes the node show its real pose,
    // unblended.
    return node().Position() != current || node().Rotation() != currentRotation;
}

Vec3 StepInterpolation::BlendedPosition() const {
    if (Moved()) return node().Position();
    float t = Clamp01(Time::StepBlend());
    // From x = 2 to x = 6 at a blend of 0.25 this gives 3.
    return previous + (current - previous) * t;
}

float StepInterpolation::BlendedRotation() const {
    if (Moved()) return node().Rotation();
    return WrapDegrees(previousRotation + DeltaAngle(previousRotation, currentRotation) * Clamp01(Time::StepBlend()));
}

Vec3 StepInterpolation::PositionOf(const Node& node) {
    auto* s = node.Get<StepInterpolation>();
    // Once the blend is applied, the node itself already holds the pose to draw.
    return s && s->IsActiveAndEnabled() && !s->applied ? s->BlendedPosition() : node.Position();
}

float StepInterpolation::RotationOf(const Node& node) {
    auto* s = node.Get<StepInterpolation>();
    return s && s->IsActiveAndEnabled() && !s->applied ? s->BlendedRotation() : node.Rotation();
}

void StepInterpolation::RecordStep() {
    // Whatever moved the node during the step is motion to blend; a teleport calls Snap afterwards.
    for (auto* s : Interpolated()) {
        s->previous = s->current;
        s->previousRotation = s->currentRotation;
        s->current = s->node().Position();
        s->currentRotation = s->node().Rotation();
    }
}

void StepInterpolation::ApplyBlend() {
    auto& all = Interpolated();
    // Work out every blended pose from the real ones first, then set parents before children so a child's
    // world pose is not dragged by its parent's blend.
    struct Change {
        StepInterpolation* s;
        int depth;
        Vec3 position;
        float rotation;
    };
    std::vector<Change> changes;
    for (auto* s : all) {
        s->saved = s->node().localPosition;
        s->savedRotation = s->node().localRotation;
        // Decided before any pose is written, since a parent's blend would make its children look
        // moved.
        s->blending = !s->Moved();
        int depth = 0;
        for (Node* n = s->node().Parent(); n; n = n->Parent()) ++depth;
        changes.push_back({s, depth, s->BlendedPosition(), s->BlendedRotation()});
    }
    std::stable_sort(changes.begin(), changes.end(), [](auto& a, auto& b) { return a.depth < b.depth; });
    for (auto& c : changes) {
        if (!c.s->blending) continue;
        c.s->node().SetPosition(c.position);
        c.s->node().SetRotation(c.rotation);
    }
    for (auto* s : all) s->applied = true;
}

void StepInterpolation::RestorePoses() {
    for (auto* s : Interpolated()) {
        // A component enabled after ApplyBlend has no saved pose to put back.
        if (!s->applied) continue;
        s->node().localPosition = s->saved;
        s->node().localRotation = s->savedRotation;
        s->applied = false;
    }
}

} // namespace gf

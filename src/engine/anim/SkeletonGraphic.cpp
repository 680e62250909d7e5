/*
 * Draws a skeleton as interface quads and advances its tracks while it is registered with the
 * current TweenSystem, using the posing and quad building of SkeletonHolder.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(SkeletonGraphic);

glm::mat3 SkeletonGraphic::SkeletonToWorld() const {
    float s = unitsPerSkeletonUnit;
    // The scale sits on the right, so skeleton units become canvas units before the node's
    // transform applies.
    return node().WorldMatrix() * glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1);
}

void SkeletonGraphic::Paint(UiPainter& painter, const RectTransform&) {
    ForEachQuad(PaintColor(), [&](const Sprite& sprite, const std::array<Vec2, 4>& corners, Color tint) {
        Vec2 uvMin, uvMax;
        sprite.UVs(uvMin, uvMax);
        // The texture corners follow the order in which ForEachQuad lists the positions.
        painter.Quad(sprite->Page(), corners,
                     {Vec2{uvMin.x, uvMin.y}, Vec2{uvMax.x, uvMin.y}, Vec2{uvMax.x, uvMax.y}, Vec2{uvMin.x, uvMax.y}},
                     tint);
    });
}

void SkeletonGraphic::Awake() {
    BuildSkeleton(skeletonData, initialSkin, animationName, loop, *this);
}

void SkeletonGraphic::OnEnable() {
    if (auto* s = TweenSystem::Current()) s->AddAnimated(*this);
}

void SkeletonGraphic::OnDisable() {
    if (auto* s = TweenSystem::Current()) s->RemoveAnimated(*this);
}

void SkeletonGraphic::Animate(float scaledSeconds, float unscaledSeconds) {
    if (IsActiveAndEnabled()) AdvanceTracks((unscaledTime ? unscaledSeconds : scaledSeconds) * timeScale);
}

} // namespace gf

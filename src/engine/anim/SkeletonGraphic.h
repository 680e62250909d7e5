#pragma once
// A skeleton drawn by the interface, inside a canvas, sorted with the panels around it: a car on the garage
// screen. It plays its own tracks like the world's SkeletonAnimation.
//
//   <SkeletonGraphic skeletonData="cars/ripsaw" animationName="idle" unitsPerSkeletonUnit="80"/>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"

namespace gf {

class SkeletonGraphic final : public Graphic, public SkeletonHolder, public Animated {
public:
    SkeletonDataRef skeletonData;
    std::string initialSkin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    /// Canvas units per skeleton unit.
    float unitsPerSkeletonUnit = 100;
    /// Interface animations often run in pause menus.
    bool unscaledTime = false;
    FIELDS_EXTEND(Graphic, skeletonData, initialSkin, animationName, loop, timeScale, unitsPerSkeletonUnit,
                  unscaledTime)

    SkeletonGraphic() { raycastTarget = false; }

    glm::mat3 SkeletonToWorld() const override;
    void Paint(UiPainter& painter, const RectTransform& rect) override;
    void Animate(float scaledSeconds, float unscaledSeconds) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gf

#pragma once
// Decorative cars that show a fixed list of skins at once (one skin per part and style), combined into one
// skin named "combined". Later names win where two skins fill the same slot; names the skeleton lacks are
// skipped. VisualCar dresses a car drawn by the interface, VisualCarSkeletonMecanim one in the scene that an
// animator drives.
//
//   <VisualCar skeletonGraphic="Car" items="body/ripsaw;wheels/spiked;weapon/saw"/>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

/// The combining step both cars share: empties `combinedSkin`, adds the listed skins in order, puts it on
/// the skeleton and returns bones and slots to the setup pose.
void CombineCarSkins(Skeleton& skeleton, const std::vector<std::string>& skins,
                     const std::shared_ptr<Skin>& combinedSkin);

class VisualCar final : public Behaviour {
public:
    Ref<SkeletonGraphic> skeletonGraphic;
    std::vector<std::string> items;
    FIELDS(skeletonGraphic, items)

    void SetSkins();
    void Combine(const std::vector<std::string>& skins, const std::shared_ptr<Skin>& combinedSkin);

protected:
    void Start() override;
};

class VisualCarSkeletonMecanim final : public Behaviour {
public:
    std::vector<std::string> items;
    FIELDS(items)

    /// The skeleton on this node, found when it starts.
    Ref<SkeletonMecanim> skeletonMecanim;

    void SetSkins();
    void Combine(const std::vector<std::string>& skins, const std::shared_ptr<Skin>& combinedSkin);

protected:
    void Start() override;
};

} // namespace gf

/*
 * Both behaviours pass their item list through SetSkins and Combine to one shared function, which
 * rebuilds a skin and puts it on the skeleton. They differ in where the skeleton comes from and in
 * what follows the combining.
 */
#include "core/ui/VisualCar.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(VisualCar);
GF_BEHAVIOUR(VisualCarSkeletonMecanim);

void CombineCarSkins(Skeleton& skeleton, const std::vector<std::string>& skins,
                     const std::shared_ptr<Skin>& combinedSkin) {
    // Without this a skin passed in again would keep parts from its previous list.
    combinedSkin->Clear();
    for (auto& name : skins)
        if (const Skin* skin = skeleton.Data().FindSkin(name)) combinedSkin->AddSkin(*skin);
    // World transforms come last because they are computed from the bones that the reset has just
    // placed.
    skeleton.SetSkin(combinedSkin);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
}

// --- VisualCar ---

void VisualCar::Start() {
    // With no items or no valid skeleton the car is left as it is.
    if (!items.empty() && skeletonGraphic && skeletonGraphic->IsValid()) SetSkins();
}

void VisualCar::SetSkins() {
    std::vector<std::string> skins = items;
    Combine(skins, std::make_shared<Skin>("combined"));
}

void VisualCar::Combine(const std::vector<std::string>& skins, const std::shared_ptr<Skin>& combinedSkin) {
    // The skeleton is used unchecked here; only Start tests it, so other callers must be sure it
    // is valid.
    CombineCarSkins(*skeletonGraphic->GetSkeleton(), skins, combinedSkin);
}

// --- VisualCarSkeletonMecanim ---

void VisualCarSkeletonMecanim::Start() {
    skeletonMecanim = node().Get<SkeletonMecanim>();
    if (!items.empty() && skeletonMecanim && skeletonMecanim->IsValid()) SetSkins();
}

void VisualCarSkeletonMecanim::SetSkins() {
    std::vector<std::string> skins = items;
    Combine(skins, std::make_shared<Skin>("combined"));
}

void VisualCarSkeletonMecanim::Combine(const std::vector<std::string>& skins,
                                       const std::shared_ptr<Skin>& combinedSkin) {
    CombineCarSkins(*skeletonMecanim->GetSkeleton(), skins, combinedSkin);
    // The animation's pose goes back over the setup pose at once, not a frame later.
    if (auto* animator = node().Get<Animator>()) animator->Advance(0);
}

} // namespace gf

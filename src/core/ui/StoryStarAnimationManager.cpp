/*
 * Setup turns the objective flags from before and after a race into which stars are lit and which
 * light up now; Animate then plays or completes one star's tweens. Star 0 stands for the stage
 * itself, the other two for its objectives until the last steps reorder them.
 */
#include "core/ui/StoryStarAnimationManager.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/scene/Node.h"

namespace gf {

void StoryStarAnimationManager::Setup(const std::vector<bool>& before, const std::vector<bool>& after,
                                      bool isStageAlreadyCompleted, std::array<bool, 3>& animate,
                                      std::array<bool, 3>& stars) {
    auto was = [&](size_t i) { return i < before.size() && before[i]; };
    auto now = [&](size_t i) { return i < after.size() && after[i]; };
    bool firstTime = !isStageAlreadyCompleted;
    stars = {true, false, false};
    animate = {firstTime, false, false};
    // A race without objectives lights the whole row at once.
    if (after.empty()) {
        stars = {true, true, true};
        animate = {firstTime, firstTime, firstTime};
        return;
    }
    stars[1] = was(0) || now(0);
    animate[1] = stars[1] && now(0) && !was(0);
    if (after.size() >= 2) {
        stars[2] = was(1) || now(1);
        animate[2] = stars[2] && now(1) && !was(1);
    } else {
        stars[2] = was(1);
        animate[2] = stars[2] && firstTime;
    }
    // Closes a gap: only the second objective met gives {1,0,1}, which becomes {1,1,0} with its
    // animate flag moved along.
    if (!stars[1] && stars[2]) {
        stars[1] = true;
        animate[1] = animate[2];
        stars[2] = animate[2] = false;
    }
    // If the second objective was saved earlier and the first is won now, the last star animates,
    // not the middle one.
    if (stars[1] && stars[2] && animate[1] && !animate[2]) {
        animate[1] = false;
        animate[2] = true;
    }
}

Task<> StoryStarAnimationManager::Animate(Ref<Node> starObj, std::string dotweenTag, bool animate) {
    if (!starObj) co_return;
    if (!starObj->Children().empty()) starObj->Children().front()->SetActive(true);
    if (!animate) {
        AnimatorUtilities::CompleteAnimateElementByObject(starObj);
        co_return;
    }
    AnimatorUtilities::AnimateElementByObject(starObj, dotweenTag, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(starObj);
}

} // namespace gf

/*
 * Fills a help pop-up for a requested type, opens it, and on closing hands control back through
 * one stored callback. ShowToClose sets the content and the touch state before it starts the
 * opening tween; CloseWaitToClose undoes the touch state and runs the callback as its very last
 * step.
 */
#include "flow/tutorial/TutorialGuide.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(TutorialGuide);
GF_OPERATION(TutorialGuide, CloseWaitToClose);

void TutorialGuide::Awake() {
    Instance = this;
}

void TutorialGuide::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void TutorialGuide::ShowToClose(const std::string& type, std::function<void()> onClose) {
    // A second call before closing replaces the callback, so only the latest opener's runs.
    callback = std::move(onClose);
    // With no types authored there is no front() to fall back on; the pop-up then opens with the
    // content it already has.
    if (!types.empty()) {
        auto found =
            std::find_if(types.begin(), types.end(), [&](const TutorialGuideType& t) { return t.tag == type; });
        const TutorialGuideType& chosen = found != types.end() ? *found : types.front();
        // With three slots and two pictures the first two slots are set and the third keeps its
        // sprite.
        size_t n = std::min(images.size(), chosen.images.size());
        for (size_t i = 0; i < n; ++i)
            if (auto* slot = images[i].Get()) slot->sprite = chosen.images[i];
        if (auto* description = descriptionLocalizeStringEvent.Get()) {
            LocalizationUtilities::UpdateReference(*description, chosen.descriptionTag);
            LocalizationUtilities::RefreshText(*description);
        }
    }
    if (auto* gotIt = gotItObj.Get()) gotIt->SetActive(true);
    if (auto* close = waitToCloseButton.Get()) close->interactable = true;
    // Open, the pop-up takes every touch; closed, it lets them through to what lies below.
    if (auto* group = node().Get<CanvasGroup>()) group->blocksRaycasts = true;
    AnimatorUtilities::AnimateElement(TUTORIAL_GUIDE_TAG, true);
}

void TutorialGuide::CloseWaitToClose() {
    AnimatorUtilities::AnimateElement(TUTORIAL_GUIDE_TAG, false);
    if (auto* group = node().Get<CanvasGroup>()) group->blocksRaycasts = false;
    if (auto* gotIt = gotItObj.Get()) gotIt->SetActive(false);
    if (auto* ring = waitCircleObj.Get()) ring->SetActive(false);
    // Taken before it runs: the callback may open the pop-up again with a new one.
    auto run = std::move(callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly to keep a
    // second close from running it again.
    callback = nullptr;
    // Openers may pass nullptr, and calling an empty function would throw.
    if (run) run();
}

} // namespace gf

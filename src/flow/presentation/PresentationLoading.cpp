/*
 * Drives the loading bar, either by a timed creep in Update or by values passed to SetProgress.
 * Any SetProgress call clears the mode, which hands the bar to the caller for good until the next
 * Show.
 */
#include "flow/presentation/PresentationLoading.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(PresentationLoading);

void PresentationLoading::Awake() {
    data = this;
}

void PresentationLoading::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

Task<> PresentationLoading::Show(std::string newType) {
    if (loading) co_return;
    SetProgress(0, true);
    // Set after SetProgress, which would otherwise wipe the new mode.
    type = std::move(newType);
    AnimatorUtilities::AnimateElement(LOADING_TAG, true);
    AnimatorUtilities::AnimateElement(PRESENTATION_LOGO_TAG, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOADING_TAG);
    loading = true;
}

Task<> PresentationLoading::Hide() {
    if (!loading) co_return;
    loading = false;
    AnimatorUtilities::AnimateElement(LOADING_TAG, false);
    AnimatorUtilities::AnimateElement(PRESENTATION_LOGO_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOADING_TAG);
}

void PresentationLoading::SetProgress(float value, bool force) {
    type.clear();
    if (!force && value <= loadingProgress) return;
    loadingProgress = value;
    if (auto* fill = progressFill.Get()) fill->SetFillAmount(value);
}

void PresentationLoading::Update() {
    if (!loading || type != DATA_TYPE) return;
    // Unscaled: the bar also creeps over a paused race.
    loadingProgress =
        std::min(loadingProgress + Time::UnscaledDeltaTime() * dataProgressSpeed, dataProgressPercentage + 0.1f);
    // The fill is drawn 0.1 behind the progress. With the default 0.5, progress stops at 0.6 and
    // the fill at 0.5, so a later unforced SetProgress must exceed 0.6 to move the bar.
    if (auto* fill = progressFill.Get()) fill->SetFillAmount(std::min(loadingProgress - 0.1f, dataProgressPercentage));
}

} // namespace gf

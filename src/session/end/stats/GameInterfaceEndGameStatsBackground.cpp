/*
 * Opens the statistics backdrop and reports completion once its animation is over, which releases
 * the Open step of the statistics sequence.
 */
#include "session/end/stats/GameInterfaceEndGameStatsBackground.h"

#include "core/ui/AnimatorUtilities.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsBackground);

Task<> GameInterfaceEndGameStatsBackground::Show() {
    AnimatorUtilities::AnimateElement(GAME_END_STATISTICS_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_END_STATISTICS_TAG);
    Complete();
}

} // namespace gf

/*
 * Switches the end screen between its statistics and missions panels. A press is dropped while its
 * tab is already chosen or a change is still running; otherwise it moves the highlight, records
 * the tab and hands ChangeTab the panel to close and the one to open. The loading flag guards both
 * directions.
 */
#include "session/end/competitive/GameInterfaceEndGameMenu.h"

#include "core/ui/AnimatorUtilities.h"
#include "session/end/competitive/GameInterfaceEndGameMissions.h"
#include "session/end/stats/GameInterfaceEndGameStatsBackground.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenu);
GF_OPERATION(GameInterfaceEndGameMenu, GoToStats);
GF_OPERATION(GameInterfaceEndGameMenu, GoToMissions);

void GameInterfaceEndGameMenu::ShowMenu(const GameInterfaceEndGameMissions* missions) {
    // Without mission rows there is nothing to switch to, so the tabs stay closed. The button
    // highlighted below matches the starting value of tab.
    if (!missions || !missions->HasMissions()) return;
    AnimatorUtilities::AnimateElement(GAME_END_MENU_TAG, true);
    AnimatorUtilities::AnimateElementByObject(statsButton, BUTTON_SELECT_TAG, true);
}

void GameInterfaceEndGameMenu::GoToStats() {
    if (tab == Tab::Stats || loading) return;
    AnimatorUtilities::AnimateElementByObject(missionsButton, BUTTON_SELECT_TAG, false);
    AnimatorUtilities::AnimateElementByObject(statsButton, BUTTON_SELECT_TAG, true);
    tab = Tab::Stats;
    StartTask(ChangeTab(GameInterfaceEndGameMissions::END_GAME_MISSIONS_TAG,
                        GameInterfaceEndGameStatsBackground::GAME_END_STATISTICS_TAG));
}

void GameInterfaceEndGameMenu::GoToMissions() {
    if (tab == Tab::Missions || loading) return;
    AnimatorUtilities::AnimateElementByObject(statsButton, BUTTON_SELECT_TAG, false);
    AnimatorUtilities::AnimateElementByObject(missionsButton, BUTTON_SELECT_TAG, true);
    tab = Tab::Missions;
    StartTask(ChangeTab(GameInterfaceEndGameStatsBackground::GAME_END_STATISTICS_TAG,
                        GameInterfaceEndGameMissions::END_GAME_MISSIONS_TAG));
}

// Both names are taken by value because the coroutine reads them again after suspending. The old
// panel finishes closing before the new one starts to open.
Task<> GameInterfaceEndGameMenu::ChangeTab(std::string from, std::string to) {
    loading = true;
    AnimatorUtilities::AnimateElement(from, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(from);
    AnimatorUtilities::AnimateElement(to, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(to);
    loading = false;
}

} // namespace gf

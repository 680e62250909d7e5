/*
 * Copies the pass's standing from the settings and the profile into MenuGearPass, derives the
 * level and the chip thresholds around it, and hands the result to the hub bar, the screen frame
 * and the reward tracks. Each refresh runs Setup again first, so the profile has to be changed
 * before the matching update is called. The other screens are reached through their Instance refs
 * and skipped when absent. MenuGearPassScene draws what it is given, switches between its two tabs
 * and tells the data controller when the countdown runs out.
 */
#include "menus/gearpass/MenuGearPass.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicRaceBattlePass.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/BarProgress.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuTimer.h"
#include "menus/gearpass/MenuGearPassRewards.h"
#include "menus/multiplayer/MenuMultiplayerGearPass.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuGearPass);
GF_BEHAVIOUR(MenuGearPassScene);
GF_OPERATION(MenuGearPassScene, OpenRewardsTab);
GF_OPERATION(MenuGearPassScene, OpenMissions);

// --- State ---

void MenuGearPass::Awake() {
    Instance = this;
}

void MenuGearPass::OnDestroy() {
    // Another object may have put itself in Instance since this one's Awake; the check keeps this
    // destruction from clearing that newer entry.
    if (Instance.Get() == this) Instance = nullptr;
}

// Without a store or settings the fields keep their previous values. Without a pass in the profile
// they fall back to zero chips, default claims and not subscribed.
void MenuGearPass::Setup() {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return;
    season = store->settings->season.season;
    finishedAt = store->settings->season.finishedAt;
    const auto* pass = store->user ? store->user->season.battlePass.get() : nullptr;
    chips = pass ? pass->chips : 0;
    levelSettings = pass ? pass->levelSettings : UserDataSeasonBattlePassLevelSettings{};
    userRewards = pass ? pass->rewards : UserDataSeasonBattlePassRewards{};
    subscribed = pass && pass->subscribed;
    // The order matters from here: both thresholds are looked up by the level, and HasRewards()
    // reads level, userRewards and subscribed from the fields, so it comes last.
    level = ServerLogicRaceBattlePass::CalculateLevel(levelSettings, chips);
    previusLevelChips = ServerLogicRaceBattlePass::CalculateNextLevelChips(levelSettings, level - 1);
    nextLevelChips = ServerLogicRaceBattlePass::CalculateNextLevelChips(levelSettings, level);
    maxLevel = MaxRewardsLevel();
    hasRewards = HasRewards();
}

// Sets how many level lines the reward page builds: 30 free and 25 paid rewards give 30.
int MenuGearPass::MaxRewardsLevel() const {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return 0;
    const auto& rewards = store->settings->season.battlePass.rewards;
    return int(std::max(rewards.free.size(), rewards.paid.size()));
}

// Claims are counts taken in order, so a track has something to collect while its count is below
// both the level and the track's length. Past the longer track, each further level is worth one
// extra claim: with 30 rewards on each track, all claimed, level 32 gives 32 - 30 = 2, so one
// extra claimed still leaves a reward and two do not.
bool MenuGearPass::HasRewards(int freeLength, int paidLength, const UserDataSeasonBattlePassRewards& claimed, int level,
                              bool subscribed) {
    // With no free track, each level counts towards the extra reward.
    if (freeLength == 0) return claimed.extra < level;
    if (claimed.free < level && claimed.free < freeLength) return true;
    if (subscribed && claimed.paid < level && claimed.paid < paidLength) return true;
    return claimed.extra < level - std::max(freeLength, paidLength);
}

bool MenuGearPass::HasRewards() const {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return false;
    const auto& rewards = store->settings->season.battlePass.rewards;
    return HasRewards(int(rewards.free.size()), int(rewards.paid.size()), userRewards, level, subscribed);
}

// First fill of all three screens. The rewards page must build its lines and tiles before
// SetUserData marks them, and that build appends to its lists, so later refreshes go through
// RefreshScreens instead.
void MenuGearPass::Start() {
    Setup();
    if (auto* bar = MenuMultiplayerGearPass::Instance.Get())
        bar->SetData(chips, level, nextLevelChips, previusLevelChips, hasRewards, levelSettings);
    if (auto* scene = MenuGearPassScene::Instance.Get()) {
        scene->Setup(season, finishedAt);
        scene->SetupChips(chips, level, nextLevelChips, previusLevelChips);
    }
    if (auto* rewards = MenuGearPassRewards::Instance.Get()) {
        rewards->Setup(maxLevel);
        rewards->SetUserData(chips, level, nextLevelChips, previusLevelChips, userRewards, subscribed);
        rewards->UnlockPaid(subscribed);
    }
}

void MenuGearPass::RefreshScreens() {
    if (auto* scene = MenuGearPassScene::Instance.Get())
        scene->SetupChips(chips, level, nextLevelChips, previusLevelChips);
    if (auto* rewards = MenuGearPassRewards::Instance.Get())
        rewards->SetUserData(chips, level, nextLevelChips, previusLevelChips, userRewards, subscribed);
}

void MenuGearPass::UdpdateAfterRace(Node* origin) {
    Setup();
    if (auto* bar = MenuMultiplayerGearPass::Instance.Get()) bar->UdpdateAfterRace(chips, hasRewards, origin);
    RefreshScreens();
}

// The profile must already hold the new pass. No origin node is passed here, unlike after a race,
// and the paid tiles' locks are lifted last.
void MenuGearPass::UdpdateAfterSubscribe() {
    Setup();
    if (auto* bar = MenuMultiplayerGearPass::Instance.Get()) bar->UdpdateAfterRace(chips, hasRewards, nullptr);
    RefreshScreens();
    if (auto* rewards = MenuGearPassRewards::Instance.Get()) rewards->UnlockPaid(subscribed);
}

// Refreshes after a claim with the soft flag, so only tiles whose state changes animate. The
// progress line and the scroll position are left alone, which keeps the page where the player was.
void MenuGearPass::UpdateRewardRescue() {
    Setup();
    if (auto* bar = MenuMultiplayerGearPass::Instance.Get()) bar->UdpdateAfterRescue(chips, hasRewards);
    if (auto* rewards = MenuGearPassRewards::Instance.Get())
        rewards->SetCurrentReward(level, userRewards, subscribed, true);
}

// --- Frame ---

void MenuGearPassScene::Awake() {
    Instance = this;
}

void MenuGearPassScene::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuGearPassScene::Setup(int season, const std::string& finishedAt) {
    if (auto* label = seasonNumberLocalizeStringEvent.Get()) {
        label->SetVariable("number", int32_t(season));
        label->Refresh();
    }
    auto* text = timerLocalizeStringEvent.Get();
    auto* timer = text ? text->node().Get<MenuTimer>() : nullptr;
    if (!timer) return;
    // The callback holds a Ref, not a bare pointer, and checks it when the countdown ends, as the
    // screen may be gone by then.
    timer->StartTimer(finishedAt, {.expiresAction =
                                       [self = Ref<MenuGearPassScene>(this)] {
                                           if (auto* scene = self.Get()) scene->SeasonComplete();
                                       },
                                   .expiresWating = 5000,
                                   .showText = false});
}

void MenuGearPassScene::SetupChips(int chips, int level, int nextLevelChips, int previusLevelChips) {
    if (auto* bar = barProgressScript.Get()) bar->Initialize(chips, nextLevelChips, previusLevelChips, chips, 0, false);
    // Players count levels from 1.
    if (auto* text = levelText.Get()) text->SetText(std::to_string(level + 1));
}

void MenuGearPassScene::OpenScene() {
    // Both highlights are rewound first, so that the selection starts from the same state each
    // time the screen opens.
    AnimatorUtilities::DOTweenAnimationRewindByObject(rewardsButtonSelected);
    AnimatorUtilities::DOTweenAnimationRewindByObject(missionsButtonSelected);
    OpenRewards(true);
}

void MenuGearPassScene::OpenRewards(bool first) {
    AnimatorUtilities::AnimateElementByObject(rewardsButtonSelected, SELECTED_TAG, true);
    AnimatorUtilities::AnimateElementByObject(missionsButtonSelected, SELECTED_TAG, false);
    // On opening, the missions page is put straight into its rewound state; on a tab change it is
    // animated out.
    if (first)
        AnimatorUtilities::DOTweenAnimationRewind(MISSIONS_TAG);
    else
        AnimatorUtilities::AnimateElement(MISSIONS_TAG, false);
    AnimatorUtilities::AnimateElement(REWARDS_TAG, true);
}

void MenuGearPassScene::OpenMissions() {
    AnimatorUtilities::AnimateElementByObject(rewardsButtonSelected, SELECTED_TAG, false);
    AnimatorUtilities::AnimateElementByObject(missionsButtonSelected, SELECTED_TAG, true);
    AnimatorUtilities::AnimateElement(REWARDS_TAG, false);
    AnimatorUtilities::AnimateElement(MISSIONS_TAG, true);
}

void MenuGearPassScene::SeasonComplete() {
    if (auto* store = DataController::data.Get()) store->SeasonEnd();
}

} // namespace gf

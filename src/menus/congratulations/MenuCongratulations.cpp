/*
 * Works through up to four flagged rewards, one pop-up after another. StartCongratulations shows
 * the first flagged kind; Close plays the closing tween and then calls Click, which hides the view
 * and hands Next to that kind's claim script as its completion action. The claim sends its
 * request, applies and reveals the reply, then runs the action; Next clears the flag and starts
 * over until no flag is left and Finish ends the round. The four flags are the shared state, and
 * the methods that walk them must do so in the same order.
 */
#include "menus/congratulations/MenuCongratulations.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/Badges.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/league/MenuLeague.h"
#include "menus/multiplayer/MenuRaceUpdate.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuCongratulations);
GF_OPERATION(MenuCongratulations, Click);
GF_OPERATION(MenuCongratulations, Close);

namespace {

// Brings the differently typed replies down to one base pointer, null on an error or an empty
// reply. The object keeps its own type behind that pointer, which a later downcast in Apply relies
// on.
template <class Reply>
Task<std::shared_ptr<RescueRewardResponse>> Take(Task<ServerReply<Reply>> request) {
    auto reply = co_await std::move(request);
    if (reply.error || !reply.data) co_return nullptr;
    co_return std::shared_ptr<RescueRewardResponse>(reply.data);
}

} // namespace

// --- Claims ---

void MenuCongratulationsClaim::ShowReward(std::function<void()> action) {
    completeAction = std::move(action);
    StartTask(OpenLootbox());
}

Task<> MenuCongratulationsClaim::OpenLootbox() {
    MenuLoading::Active();
    std::shared_ptr<RescueRewardResponse> reply;
    // Without a service the reply stays null and the code falls through to the action, so the
    // queue moves on instead of stalling.
    if (WebRequests::service) reply = co_await Claim();
    MenuLoading::Disable();
    co_await WaitUntil([] { return MenuLoading::IsActive(); });
    // A failed claim, or one that granted nothing, says nothing: the profile keeps its flag and the pop-up
    // comes back next time.
    if (reply && !reply->items.empty() && DataController::data) {
        // Applied before the reveal, so the profile already holds the reward while its items are
        // shown; the wallet is refreshed once the awaited reveal is over.
        Apply(*reply);
        lootBoxControllerScript.canOpenFreeChest = true;
        co_await lootBoxControllerScript.ShowAllItems(*reply, true);
        if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    }
    // Called through a local copy: the action may lead to completeAction being replaced, and a
    // function must not be destroyed while it runs.
    if (auto action = completeAction) action();
}

int MenuCongratulationsNewLevelReward::GetNewLevel() {
    auto* user = MenuUser();
    return ServerLogicPlayerProgress::PlayerLevel(user ? user->xp : 0);
}

// This and the other Claim methods use the service unchecked, and the Apply methods do the same
// with DataController::data; OpenLootbox tests both before it calls them.
Task<std::shared_ptr<RescueRewardResponse>> MenuCongratulationsNewLevelReward::Claim() {
    co_return co_await Take(WebRequests::service->RecuseNewLevelReward());
}

void MenuCongratulationsNewLevelReward::Apply(const RescueRewardResponse& reply) {
    DataController::data->NewLevelRescue(reply);
}

Task<std::shared_ptr<RescueRewardResponse>> MenuCongratulationsTrophiesLevelUp::Claim() {
    co_return co_await Take(WebRequests::service->RecuseNewTrophyRoadRankUpReward());
}

void MenuCongratulationsTrophiesLevelUp::Apply(const RescueRewardResponse& reply) {
    // The downcast is unchecked. It holds only while Claim of this same class requests a
    // trophy-road reply.
    DataController::data->TrophyRoadRankUpRescue(static_cast<const RescueRewardTrophyRoadResponse&>(reply));
}

bool MenuCongratulationsLeagueRewards::HasLeagueRewards(const UserData& user) {
    auto& last = user.season.league.lastSeason;
    // Divisions count from 1, so 0 means that no division was reached and there is nothing to
    // claim.
    return last && last->division != 0 && !last->rescuedReward;
}

Task<std::shared_ptr<RescueRewardResponse>> MenuCongratulationsLeagueRewards::Claim() {
    co_return co_await Take(WebRequests::service->SeasonLeagueRewards());
}

void MenuCongratulationsLeagueRewards::Apply(const RescueRewardResponse& reply) {
    DataController::data->SeasonLeagueRewardsRescue(reply);
}

bool MenuCongratulationsBattlePassRewards::HasBattlePassRewards(const UserData& user) {
    auto& pass = user.season.battlePass;
    return pass && pass->lastSeason && pass->lastSeason->chips != 0 && !pass->lastSeason->rescuedReward;
}

Task<std::shared_ptr<RescueRewardResponse>> MenuCongratulationsBattlePassRewards::Claim() {
    co_return co_await Take(WebRequests::service->SeasonBattlePassRewards());
}

void MenuCongratulationsBattlePassRewards::Apply(const RescueRewardResponse& reply) {
    DataController::data->SeasonBattlePassRewardsRescue(reply);
}

// --- Queue ---

void MenuCongratulations::Awake() {
    data = this;
    newLevelRewardScript = &node().Add<MenuCongratulationsNewLevelReward>();
    trophiesLevelUpScript = &node().Add<MenuCongratulationsTrophiesLevelUp>();
    leagueRewardsScript = &node().Add<MenuCongratulationsLeagueRewards>();
    battlePassRewardsScript = &node().Add<MenuCongratulationsBattlePassRewards>();
    HideViews();
}

void MenuCongratulations::OnDestroy() {
    // An older instance that goes away late must not wipe the registration of a newer one.
    if (data.Get() == this) data = nullptr;
}

void MenuCongratulations::HideViews() {
    for (auto* view : {&playerLevelUpObj, &trophiesBadgeUpObj, &leagueRewardsObj, &battlePassRewardsObj})
        SetShown(*view, false);
}

void MenuCongratulations::StartCongratulations() {
    // Stays true through the whole queue, since Next comes back here between two pop-ups; only
    // Finish lowers it.
    active = true;
    auto* user = MenuUser();
    if (!user) {
        Finish();
        return;
    }
    // The order of these branches must match the table in Click and the list in Next. Otherwise a
    // tap would claim, or Next would clear, another kind than the one on show.
    if (newLevelReward) {
        if (auto* text = playerLevelUpNumberText.Get())
            text->SetText(std::to_string(MenuCongratulationsNewLevelReward::GetNewLevel()));
        SetShown(playerLevelUpObj, true);
    } else if (trophiesRankUp) {
        // Gives the reference something to bind to when the profile has no trophy-road record.
        static const UserDataRewardsTrophyRoad none;
        const auto& road = user->rewards.trophyRoad ? *user->rewards.trophyRoad : none;
        if (auto* badge = trophiesBadgeUpPlayerBadge.Get()) badge->SetBadge(road.rank, user->ranking);
        // The highest rank has no next badge or trophy goal, so these are filled only below it and
        // the "last" block is shown in their place.
        if (!road.rankMax) {
            if (auto* badge = trophiesBadgeUpNextPlayerBadge.Get()) badge->SetBadge(road.rank + 1, user->ranking);
            if (auto* text = trophiesBadgeUpNextTrophiesText.Get())
                text->SetText(std::to_string(ServerLogicPlayerProgress::PlayerRankMaxTrophies(road.rank)));
        }
        SetShown(trophiesBadgeUpLastObj, road.rankMax);
        SetShown(trophiesBadgeUpNextObj, !road.rankMax);
        SetShown(trophiesBadgeUpObj, true);
    } else if (leagueRewards) {
        auto* store = DataController::data.Get();
        // Missing settings count as 0 divisions, which fails the range check below. The pop-up
        // then still opens, with its row unfilled. Division 3 reads divisions[2].
        int divisions = store && store->settings ? int(store->settings->season.league.divisions.size()) : 0;
        if (auto& last = user->season.league.lastSeason; last && last->division > 0 && last->division <= divisions) {
            if (auto* item = leagueRewardsItemScript.Get())
                item->SetData(store->settings->season.league.divisions[size_t(last->division - 1)], last->score, false);
        }
        SetShown(leagueRewardsObj, true);
    } else if (battlePassRewards) {
        if (auto* text = battlePassRewardsChipsText.Get()) {
            auto& pass = user->season.battlePass;
            text->SetText(std::to_string(pass && pass->lastSeason ? pass->lastSeason->chips : 0));
        }
        SetShown(battlePassRewardsObj, true);
    } else {
        Finish();
        return;
    }
    Show();
}

void MenuCongratulations::Show() {
    opened = true;
    AnimatorUtilities::ResetElement(CONGRATULATIONS_CLOSE_TAG);
    AnimatorUtilities::AnimateElement(CONGRATULATIONS_TAG, true);
}

void MenuCongratulations::Close() {
    // A pop-up stays opened until Click runs, so the tween test is what stops a second tap during
    // the closing animation from starting another wait.
    if (!opened || !AnimatorUtilities::DOTweenAnimationIsOff(CONGRATULATIONS_CLOSE_TAG)) return;
    AnimatorUtilities::AnimateElement(CONGRATULATIONS_CLOSE_TAG, true);
    // The claim starts once the pop-up has gone.
    StartTask([](MenuCongratulations* self) -> Task<> {
        // self is a parameter, not a capture: parameters are copied into the coroutine's frame,
        // while captures live in the lambda object, a temporary that is gone before this wait
        // ends.
        co_await AnimatorUtilities::WaitForDOTweenAnimation(CONGRATULATIONS_CLOSE_TAG);
        self->Click();
    }(this));
}

void MenuCongratulations::Click() {
    if (!opened) return;
    // Lowered before the claim starts, so another tap cannot send the request twice.
    opened = false;
    auto next = [this] { Next(); };
    struct Kind {
        bool pending;
        Ref<Node>* view;
        MenuCongratulationsClaim* claim;
    };
    const Kind kinds[] = {{newLevelReward, &playerLevelUpObj, newLevelRewardScript.Get()},
                          {trophiesRankUp, &trophiesBadgeUpObj, trophiesLevelUpScript.Get()},
                          {leagueRewards, &leagueRewardsObj, leagueRewardsScript.Get()},
                          {battlePassRewards, &battlePassRewardsObj, battlePassRewardsScript.Get()}};
    for (const auto& kind : kinds) {
        if (!kind.pending) continue;
        SetShown(*kind.view, false);
        // With a script, Next runs when the claim has ended; without one it runs at once, so the
        // flag is still cleared and the queue goes on.
        if (kind.claim)
            kind.claim->ShowReward(next);
        else
            Next();
        return;
    }
}

void MenuCongratulations::Next() {
    for (bool* flag : {&newLevelReward, &trophiesRankUp, &leagueRewards, &battlePassRewards})
        if (*flag) {
            *flag = false;
            // One flag per round. With a new level and league rewards both waiting, the first pass
            // clears newLevelReward and StartCongratulations then shows the league.
            break;
        }
    StartCongratulations();
}

void MenuCongratulations::Finish() {
    // The race update is started, not awaited, and needs the hub for its delay; active drops
    // without waiting for its end.
    if (updateRaceResult)
        if (auto* update = MenuRaceUpdate::data.Get(); update && MenuMain::data)
            StartTask(update->UpdateBeforeTime(MenuMain::data->timeToHidden));
    active = false;
}

} // namespace gf

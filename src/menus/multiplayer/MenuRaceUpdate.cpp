/*
 * Applies a finished race to the profile and then plays the changes on the hub's bars.
 * UpdateResult hands a pending result to the congratulations; UpdateBeforeTime is the commit
 * itself, and its order matters: league announcement, data update, trophy and league counts, gear
 * pass, tips. The static references are read again after waits, since the objects behind them can
 * go while the task sleeps.
 */
#include "menus/multiplayer/MenuRaceUpdate.h"

#include "core/data/DataController.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/gearpass/MenuGearPass.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/multiplayer/MenuMultiplayerGearPass.h"
#include "menus/multiplayer/MenuPlayerReward.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/tips/MenuTips.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuRaceUpdate);

void MenuRaceUpdate::Awake() {
    data = this;
}

void MenuRaceUpdate::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuRaceUpdate::UpdateResult() {
    auto* store = DataController::data.Get();
    if (!store || !store->HasRaceData()) return;
    if (auto* congratulations = MenuCongratulations::data.Get()) congratulations->ActiveUpdateRaceResult();
}

bool MenuRaceUpdate::RaceUnlocksLeague() {
    auto* store = DataController::data.Get();
    if (!store || !store->user || !store->HasRaceData()) return false;
    int unlock = MenuLeague::UnlockTrophies();
    // Must run before UpdateDataFromRace, while the profile still holds the old trophies. With a
    // threshold of 1000, going from 980 to 1010 is true, and from 1010 to 1030 is false.
    return store->GetRaceTrophies() >= unlock && store->user->trophies < unlock;
}

Task<> MenuRaceUpdate::UpdateBeforeTime(float timeToWait) {
    auto* store = DataController::data.Get();
    // Once a scene: a result committed leaves nothing pending for a second run.
    if (!store || !store->HasRaceData()) co_return;
    co_await Seconds(timeToWait);
    co_await OpenRewardLeagueUnlock();
    store = DataController::data.Get();
    if (!store) co_return;
    store->UpdateDataFromRace();
    Node* origin = pvpButton.Get();
    auto* trophies = MenuPlayerReward::data.Get();
    auto* league = MenuPlayerLeague::data.Get();
    if (trophies) trophies->UpdateTrophies(origin);
    if (league) league->UpdateScore(origin);
    // The comma expressions fetch both bars anew each frame, so one that is destroyed in the
    // middle of a count drops out of the wait.
    while ((trophies = MenuPlayerReward::data.Get(), trophies && !trophies->IsFinished()) ||
           (league = MenuPlayerLeague::data.Get(), league && !league->IsFinished()))
        co_await NextFrame{};
    // The gear pass screen takes precedence; the hub's bar is updated here only when that screen
    // has no instance. ProfileState is read after the commit.
    if (auto* pass = MenuGearPass::Instance.Get())
        pass->UdpdateAfterRace(origin);
    else if (auto* bar = MenuMultiplayerGearPass::Instance.Get())
        if (auto state = MenuMultiplayerGearPass::ProfileState())
            bar->UdpdateAfterRace(state->chips, state->hasRewards, origin);
    if (auto* tips = MenuTips::Instance.Get()) tips->Show(MenuTips::Screen::MULTIPLAYER);
}

Task<> MenuRaceUpdate::OpenRewardLeagueUnlock() {
    auto* reveal = MenuLootBox::data.Get();
    if (!reveal || !RaceUnlocksLeague()) co_return;
    reveal->StartReward();
    reveal->ShowMessage("vanguard-league", "unlocked");
    while ((reveal = MenuLootBox::data.Get()) && reveal->IsOpen()) co_await NextFrame{};
}

} // namespace gf

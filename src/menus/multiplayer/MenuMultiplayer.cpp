/*
 * Runs the competitive hub's two modes and decides whether the league may be raced. Start restores
 * the saved mode, and UpdateData works out leagueUnlock, which UpdateRaceButton later reads.
 * Opening goes through a delayed task, closing acts at once, and both end in ActiveMultiplayer,
 * which animates the panels of currentMode alone. Anything that changes the mode while panels are
 * showing must therefore hide the old ones first.
 */
#include "menus/multiplayer/MenuMultiplayer.h"

#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/multiplayer/MenuMultiplayerGearPass.h"
#include "menus/multiplayer/MenuPlayerReward.h"
#include "menus/tips/MenuTips.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <string>

namespace gf {

GF_BEHAVIOUR(MenuMultiplayer);
GF_OPERATION(MenuMultiplayer, ActiveNormal);
GF_OPERATION(MenuMultiplayer, ActiveLeague);
GF_OPERATION(MenuMultiplayer, StartRace);
GF_OPERATION(MenuMultiplayer, OpenNormal);
GF_OPERATION(MenuMultiplayer, OpenLeague);

void MenuMultiplayer::Awake() {
    Instance = this;
}

void MenuMultiplayer::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuMultiplayer::Start() {
    if (auto* save = Storage::db.Get(); save && save->Data) {
        const auto& names = EnumNames<Mode>::names;
        // Mode values are used as indexes into the name table, so the two must keep the same
        // order. A saved name that matches none leaves the Normal default.
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (save->Data->competitiveType == names[i]) currentMode = Mode(i);
    }
    UpdateData();
}

void MenuMultiplayer::UpdateData() {
    auto* store = DataController::data.Get();
    const UserData* user = store ? store->user.get() : nullptr;
    // Without a user the bar gets null and keeps the division it already has.
    if (auto* bar = MenuPlayerLeague::data.Get()) bar->SetData(user ? &user->season.league : nullptr);
    // Trophies from the race count first; zero there falls back to the profile's total.
    int trophies = store && store->GetRaceTrophies() != 0 ? store->GetRaceTrophies() : (user ? user->trophies : 0);
    int unlock = MenuLeague::UnlockTrophies();
    // An active league season keeps the league open even when the trophies are below the
    // threshold.
    leagueUnlock = trophies >= unlock || (user && user->season.league.active);
    if (auto* lock = unlockLeagueObj.Get()) lock->SetActive(!leagueUnlock);
    if (!leagueUnlock) {
        if (auto* text = unlockLeagueTrophies.Get())
            text->SetText(std::to_string(trophies) + "<size=75%>/" + std::to_string(unlock) + "</size>");
        if (auto* text = unlockRaceButtonTrophies.Get()) text->SetText(std::to_string(unlock));
        // With 150 trophies of 600 the fill is 0.25.
        if (auto* fill = unlockLeagueFill.Get()) fill->SetFillAmount(unlock > 0 ? float(trophies) / float(unlock) : 1);
    }
}

void MenuMultiplayer::OpenMultiplayer() {
    if (auto* tips = MenuTips::Instance.Get()) {
        auto* store = DataController::data.Get();
        // The tip is shown only when no race data is held, but the save call below runs either
        // way.
        if (!store || !store->HasRaceData()) tips->Show(MenuTips::Screen::MULTIPLAYER);
        tips->SaveTipIfShowed(MenuTips::TipType::MULTIPLAYER_BUTTON);
    }
    StartTask(OpenDelayed());
    if (auto* pass = MenuMultiplayerGearPass::Instance.Get()) pass->OpenScene();
}

Task<> MenuMultiplayer::OpenDelayed() {
    // Each open takes its own number. Open, close and open again gives 1, 2 and 3, so the first
    // task wakes with 1, finds 3 and stops, and only the last one shows the panels.
    int visit = ++openVisit;
    co_await Seconds(OPEN_DELAY);
    // The player may have left, or left and come back, while the hub switched.
    auto* hub = MenuMain::data.Get();
    if (visit != openVisit || (hub && hub->interfaceMenu != MenuInterfaces::Multiplayer)) co_return;
    ActiveMultiplayer(true);
}

void MenuMultiplayer::CloseMultiplayer() {
    // Outdates an open still waiting out its delay, which would otherwise bring the panels back
    // after the close.
    ++openVisit;
    ActiveMultiplayer(false);
    if (auto* pass = MenuMultiplayerGearPass::Instance.Get()) pass->CloseScene();
}

void MenuMultiplayer::ActiveMultiplayer(bool active) {
    auto* reward = MenuPlayerReward::data.Get();
    if (currentMode == Mode::League) {
        if (reward) reward->Show(false);
        AnimatorUtilities::AnimateElement(LEAGUE_TAG, active);
    } else {
        if (reward) reward->Show(active);
        AnimatorUtilities::AnimateElement(NORMAL_TAG, active);
    }
    // Closing ends here: the race button and the saved mode change only when a mode is shown.
    if (!active) return;
    UpdateRaceButton();
    if (auto* save = Storage::db.Get(); save && save->Data) {
        save->Data->competitiveType = EnumNames<Mode>::names[int(currentMode)];
        save->SaveGameData();
    }
}

void MenuMultiplayer::UpdateRaceButton() {
    // Only the league can be barred; normal races stay available while it is locked.
    bool allowed = leagueUnlock || currentMode != Mode::League;
    if (auto* lock = unlockRaceButtonObj.Get()) lock->SetActive(!allowed);
    if (auto* button = raceButton.Get()) button->interactable = allowed;
}

void MenuMultiplayer::ActiveNormal() {
    if (currentMode == Mode::Normal) return;
    // The order matters, since ActiveMultiplayer picks its panels by currentMode: hide under the
    // old mode, switch, then show under the new one.
    ActiveMultiplayer(false);
    currentMode = Mode::Normal;
    ActiveMultiplayer(true);
}

void MenuMultiplayer::ActiveLeague() {
    if (currentMode == Mode::League) return;
    ActiveMultiplayer(false);
    currentMode = Mode::League;
    ActiveMultiplayer(true);
}

void MenuMultiplayer::StartRace() {
    if (auto* search = MenuMainSearch::data.Get()) search->SearchRace();
}

void MenuMultiplayer::OpenNormal() {
    auto* hub = MenuMain::data.Get();
    // A request made while the hub is switching is dropped whole, so the mode cannot change under
    // a transition in progress.
    if (!hub || hub->inTransaction) return;
    currentMode = Mode::Normal;
    hub->GoToMultiplayer();
}

void MenuMultiplayer::OpenLeague() {
    auto* hub = MenuMain::data.Get();
    if (!hub || hub->inTransaction) return;
    // Only the mode is set here, without animation; ActiveMultiplayer reads it when the panels are
    // opened.
    currentMode = Mode::League;
    hub->GoToMultiplayer();
}

} // namespace gf

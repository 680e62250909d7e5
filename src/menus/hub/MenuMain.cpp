/*
 * Moves the player between the menu's sub-menus. interfaceMenu names the sub-menu and changes at
 * once in ExitScene, while currentMenu points at the element on screen and changes midway through
 * ChangeElements. A typical GoTo method checks inTransaction, calls Switch to close the old
 * sub-menu and start the animated change, then opens the new one; Back picks its destination from
 * interfaceMenu. StartMainMenu comes first: it fills the screens from the user's data and starts
 * StartMenuElements, which brings up the first element once the reward screens are closed, unless
 * the player comes from the story.
 */
#include "menus/hub/MenuMain.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/scenes/SceneLoader.h"
#include "menus/bundle/MenuBundle.h"
#include "menus/common/MenuPlayer.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/customize/MenuCarCustomize.h"
#include "menus/daily/MenuDailyRewards.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/gearpass/MenuGearPass.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/hub/MenuMenus.h"
#include "menus/multiplayer/MenuMultiplayer.h"
#include "menus/multiplayer/MenuMultiplayerGearPass.h"
#include "menus/multiplayer/MenuRaceUpdate.h"
#include "menus/profile/MenuProfile.h"
#include "menus/ranking/MenuRanking.h"
#include "menus/rewards/MenuRewards.h"
#include "menus/settings/MenuSettings.h"
#include "menus/showcase/MenuCamera.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/store/MenuStore.h"
#include "menus/story/MenuStory.h"
#include "menus/tips/MenuOnboarding.h"
#include "menus/tips/MenuTips.h"
#include "menus/tutorial/MenuTutorialReward.h"
#include "menus/tv/MenuTv.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuMain);

GF_OPERATION(MenuMain, GoToMainManu);
GF_OPERATION(MenuMain, GoToStory);
GF_OPERATION(MenuMain, BackToStory);
GF_OPERATION(MenuMain, GoToGarage);
GF_OPERATION(MenuMain, BackToCars);
GF_OPERATION(MenuMain, GoToCarInventaryInterface);
GF_OPERATION(MenuMain, GoToProfile);
GF_OPERATION(MenuMain, GoToRewards);
GF_OPERATION(MenuMain, GoToDailyWatched);
GF_OPERATION(MenuMain, GoToStore);
GF_OPERATION(MenuMain, GoToRanking);
GF_OPERATION(MenuMain, GoToMultiplayer);
GF_OPERATION(MenuMain, GoToSeasonLeague);
GF_OPERATION(MenuMain, GoToGearPass);
GF_OPERATION(MenuMain, OpenBattlePass);
GF_OPERATION(MenuMain, Back);

void MenuMain::Awake() {
    data = this;
}

void MenuMain::OnDestroy() {
    // Another instance may have registered in Awake before this one goes; the test keeps that
    // registration.
    if (data.Get() == this) data = nullptr;
}

void MenuMain::StartMainMenu() {
    std::string lastScene;
    if (auto* loader = SceneLoader::loader.Get()) lastScene = loader->GetLastSceneMessage();
    auto* store = DataController::data.Get();
    // Null without a store or a loaded user. The reward flags and the screens' Setup calls are
    // then skipped, while the calls outside those blocks still run.
    UserData* user = store && store->user ? store->user.get() : nullptr;
    if (auto* onboarding = MenuOnboarding::Instance.Get()) onboarding->Setup();
    // Whatever the race left of matchmaking stops here.
    if (PhotonController::Instance)
        if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->DisableMatchmaking();
    if (auto* update = MenuRaceUpdate::data.Get()) update->UpdateResult();
    if (auto* tutorial = MenuTutorialReward::Instance.Get()) tutorial->OpenReward();
    if (auto* congratulations = MenuCongratulations::data.Get()) {
        // Set before StartCongratulations, which is called even without a user. A missing
        // trophyRoad counts as no rank-up.
        if (user) {
            congratulations->battlePassRewards = MenuCongratulationsBattlePassRewards::HasBattlePassRewards(*user);
            congratulations->leagueRewards = MenuCongratulationsLeagueRewards::HasLeagueRewards(*user);
            congratulations->newLevelReward = user->hasLevelReward;
            congratulations->trophiesRankUp = user->rewards.trophyRoad && user->rewards.trophyRoad->canRescue;
        }
        congratulations->StartCongratulations();
    }
    if (auto* bundles = MenuBundleStart::Instance.Get()) bundles->ShowBundles();
    if (auto* daily = MenuRewardsStart::Instance.Get()) daily->ShowRewards();
    // Back from a story race the car rolls in without saying its name.
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ShowCarStart(nullptr, lastScene != "STORY");
    if (user) {
        if (auto* player = playerScript.Get()) player->Setup(user);
        if (auto* store = MenuStore::data.Get()) store->Setup();
        if (auto* names = MenuUsername::data.Get()) names->UpdateUsername();
        if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
        if (auto* settings = MenuSettings::data.Get()) settings->Setup();
        if (auto* road = MenuRewards::data.Get()) road->Setup();
        if (auto* garage = MenuCarSelection::data.Get()) garage->Setup();
        if (auto* carStats = MenuCarStats::stats.Get()) carStats->Setup();
        if (auto* buttons = MenuMainButtons::data.Get()) buttons->Setup();
        if (auto* story = MenuStory::data.Get()) story->Setup();
    }
    // lastScene is passed by value, so the task keeps its own copy after this method has returned.
    StartTask(StartMenuElements(lastScene));
    if (lastScene == "STORY") {
        // The story map opens at once; the congratulations show over it.
        inTransaction = false;
        // GoToStory returns at once while inTransaction is set, hence the reset above.
        // StartMenuElements does nothing more for the story when its wait ends, so the map isn't
        // replaced by the main element.
        GoToStory();
    }
}

Task<> MenuMain::StartMenuElements(std::string lastScene) {
    co_await NextFrame{};
    // Looks both screens up at each check instead of holding pointers over the wait, and counts a
    // missing screen as closed.
    co_await WaitUntil([] {
        auto* congratulations = MenuCongratulations::data.Get();
        auto* tutorial = MenuTutorialReward::Instance.Get();
        return (!congratulations || !congratulations->Active()) && (!tutorial || !tutorial->Active());
    });
    // The reset lets GoToMultiplayer past its inTransaction check. It makes the whole switch
    // itself, so the task must end here and not start the main element as well.
    if (lastScene == "COMPETITIVE") {
        inTransaction = false;
        GoToMultiplayer();
        co_return;
    }
    if (lastScene == "STORY") co_return;
    // Goes straight to ChangeElements: no sub-menu is being left, so ExitScene doesn't run and
    // interfaceMenu keeps its value.
    StartTask(ChangeElements(mainElement));
    if (auto* pass = MenuMultiplayerGearPass::Instance.Get()) pass->OpenScene();
    if (auto* tips = MenuTips::Instance.Get()) tips->Show(MenuTips::Screen::MAIN);
}

// ExitScene has to come first, because it chooses what to close from the old interfaceMenu and
// then overwrites it. From Garage to Store it sees Garage, closes it with a delay of 1.0, starts
// saving the car choice, and only then records Store.
void MenuMain::Switch(MenuInterfaces next, const MenuMainElement& element) {
    ExitScene(next);
    StartTask(ChangeElements(element));
}

// The other GoTo methods return while inTransaction is set; this one goes ahead, so its change can
// overlap one that is still waiting.
void MenuMain::GoToMainManu() {
    if (auto* garage = MenuCarSelection::data.Get()) garage->SetAllowChangeCar(false);
    if (auto* buttons = MenuMainButtons::data.Get()) buttons->OpenMainMenu();
    Switch(MenuInterfaces::Main, mainElement);
    if (auto* pass = MenuMultiplayerGearPass::Instance.Get()) pass->OpenScene();
    if (auto* tips = MenuTips::Instance.Get()) tips->Show(MenuTips::Screen::MAIN);
}

void MenuMain::GoToStory() {
    if (inTransaction || interfaceMenu == MenuInterfaces::Story) return;
    Switch(MenuInterfaces::Story, storyElement);
    if (auto* story = MenuStory::data.Get()) story->OpenStory();
}

// Differs from GoToStory only in calling BackToStory on the story screen instead of OpenStory.
// Back uses GoToStory, even for a garage opened from the story.
void MenuMain::BackToStory() {
    if (inTransaction || interfaceMenu == MenuInterfaces::Story) return;
    Switch(MenuInterfaces::Story, storyElement);
    if (auto* story = MenuStory::data.Get()) story->BackToStory();
}

void MenuMain::GoToGarage() {
    if (inTransaction || interfaceMenu == MenuInterfaces::Garage) return;
    // Read before Switch, since ExitScene overwrites interfaceMenu. Coming from the story, it
    // holds Story, which is handed to the garage so that Back can later ask LastScene where to
    // return.
    MenuInterfaces from = interfaceMenu;
    Switch(MenuInterfaces::Garage, carsElement);
    if (auto* garage = MenuCarSelection::data.Get()) {
        garage->OpenScene(false);
        garage->SetLasScene(from);
    }
}

// Reports no previous sub-menu to the garage: Intentary is a step within it, not the place Back
// should lead to afterwards.
void MenuMain::BackToCars() {
    Switch(MenuInterfaces::Garage, carsElement);
    if (auto* garage = MenuCarSelection::data.Get()) garage->OpenScene(true);
}

void MenuMain::GoToCarInventaryInterface() {
    if (inTransaction) return;
    auto* store = DataController::data.Get();
    // An id of 0, or one that isn't among the user's cars, gives null here, and the current
    // sub-menu stays.
    if (!store || !store->user || !GetSelectedCarDetails(store->user->selectedCar)) return;
    int carId = store->user->selectedCar;
    Switch(MenuInterfaces::Intentary, inventaryElement);
    // On the screen's own object, which outlives every switch.
    if (auto* customize = MenuCarCustomize::data.Get()) customize->StartTask(customize->SetCar(carId));
}

void MenuMain::GoToProfile() {
    if (inTransaction) return;
    Switch(MenuInterfaces::Profile, profileElement);
    if (auto* profile = MenuProfile::data.Get()) profile->Click();
}

// Uses ExitScene without ChangeElements, so interfaceMenu becomes Profile while currentMenu stays
// on the ranking element, and the two differ until the ranking returns.
void MenuMain::GoToProfileByRanking(const UserData& userForeign) {
    if (inTransaction) return;
    ExitScene(MenuInterfaces::Profile);
    // The ranking stays the current element under the profile, out of sight until Back brings it again.
    for (const auto& id : rankingElement.name) AnimatorUtilities::AnimateElement(id, false);
    for (const auto& id : profileElement.name) AnimatorUtilities::AnimateElement(id, true);
    if (auto* profile = MenuProfile::data.Get()) profile->OpenForeign(userForeign);
}

void MenuMain::GoToRewards() {
    if (inTransaction) return;
    Switch(MenuInterfaces::Rewards, rewardsElement);
    if (auto* road = MenuRewards::data.Get()) road->Click();
}

void MenuMain::GoToDailyWatched() {
    if (inTransaction) return;
    Switch(MenuInterfaces::DailyWatched, dailyWatchedElement);
    if (auto* tv = MenuTv::data.Get()) tv->ShowTv(true);
}

void MenuMain::GoToStore() {
    if (inTransaction || interfaceMenu == MenuInterfaces::Store) return;
    // The story is closed here because ExitScene has no branch for it, and Back from the store
    // leads to the main menu, not to the map.
    if (interfaceMenu == MenuInterfaces::Story)
        if (auto* story = MenuStory::data.Get()) story->ExitStory();
    Switch(MenuInterfaces::Store, storeElement);
    if (auto* store = MenuStore::data.Get()) store->OpenStore();
}

void MenuMain::GoToRanking() {
    if (inTransaction || interfaceMenu == MenuInterfaces::Ranking) return;
    Switch(MenuInterfaces::Ranking, rankingElement);
    if (auto* ranking = MenuRanking::data.Get()) ranking->OpenScene();
}

void MenuMain::GoToMultiplayer() {
    if (inTransaction || interfaceMenu == MenuInterfaces::Multiplayer) return;
    Switch(MenuInterfaces::Multiplayer, multiplayerElement);
    if (auto* competitive = MenuMultiplayer::Instance.Get()) competitive->OpenMultiplayer();
}

void MenuMain::GoToSeasonLeague() {
    if (inTransaction) return;
    Switch(MenuInterfaces::SeasonLeague, seasonLeagueElement);
}

void MenuMain::GoToGearPass() {
    if (inTransaction) return;
    Switch(MenuInterfaces::GearPass, gearPassElement);
    if (auto* pass = MenuGearPassScene::Instance.Get()) pass->OpenScene();
}

// Does the closing work of the sub-menu named by interfaceMenu, then moves it on to newScene. The
// assignment has to stay last, as the tests above it read the old value.
void MenuMain::ExitScene(MenuInterfaces newScene) {
    // The sub-menus' own closing work joins here as each sub-menu arrives.
    if (interfaceMenu == MenuInterfaces::Main)
        if (auto* pass = MenuMultiplayerGearPass::Instance.Get()) pass->CloseScene();
    if (interfaceMenu == MenuInterfaces::Multiplayer && newScene != MenuInterfaces::Multiplayer)
        if (auto* competitive = MenuMultiplayer::Instance.Get()) competitive->CloseMultiplayer();
    if (interfaceMenu == MenuInterfaces::Garage) {
        auto* garage = MenuCarSelection::data.Get();
        // Going on to Intentary neither restores an owned car nor saves; the save is started when
        // Intentary is left instead.
        if (newScene != MenuInterfaces::Intentary) {
            // A car shown but not owned goes back to the last owned one; the store waits for the camera.
            if (garage) garage->CloseSceneToMain(newScene == MenuInterfaces::Store ? 1.0f : 0.0f);
            StartTask(SaveCarChoice());
        }
        if (garage) garage->CloseScene(newScene == MenuInterfaces::Intentary);
    }
    if (interfaceMenu == MenuInterfaces::Intentary) {
        if (auto* customize = MenuCarCustomize::data.Get()) customize->ExitCustomize();
        if (auto* showcase = MenuMainCar::data.Get()) showcase->ChangeItemsMenu("");
        StartTask(SaveCarChoice());
        // Intentary was entered with CloseScene(true). Going on to the store doesn't pass through
        // the garage again, so the CloseScene(false) it would get on that way is made here.
        if (newScene == MenuInterfaces::Store)
            if (auto* garage = MenuCarSelection::data.Get()) garage->CloseScene(false);
    }
    // Undoes the swap made by GoToProfileByRanking. Back calls ExitScene alone for this, since
    // currentMenu is already the ranking element.
    if (interfaceMenu == MenuInterfaces::Profile && newScene == MenuInterfaces::Ranking) {
        for (const auto& id : profileElement.name) AnimatorUtilities::AnimateElement(id, false);
        for (const auto& id : rankingElement.name) AnimatorUtilities::AnimateElement(id, true);
    }
    interfaceMenu = newScene;
}

// The element is held by reference over the waits and its address ends up in currentMenu, so it
// must outlive both. With timeToHidden at 0.5 and no time spent on the ad, the old element starts
// hiding at 0, the new one starts showing at 0.5, and a hideCar element hides the car at 1.0. With
// no previous element, the click sound, the first wait and the ad are skipped.
Task<> MenuMain::ChangeElements(const MenuMainElement& element) {
    // Stays set until the new element is shown. Guarded GoTo calls and Back presses made meanwhile
    // are dropped, not queued.
    inTransaction = true;
    if (auto* camera = MenuCamera::data.Get()) {
        camera->SetCarPosition(element.carCamera);
        if (!element.hideCar) camera->ShowCar();
    }
    auto* search = MenuMainSearch::data.Get();
    if (search && element.cancelRace) search->CancelSearchingChangeScene();
    // Pairs a shared piece's id with the flag that says whether an element has it, so both loops
    // below treat the pieces alike.
    struct Piece {
        const char* id;
        bool MenuMainElement::*flag;
    };
    static constexpr Piece pieces[] = {{MONEY_TAG, &MenuMainElement::money},
                                       {BACK_TAG, &MenuMainElement::back},
                                       {PILOT_TAG, &MenuMainElement::pilot},
                                       {CAR_STATS_TAG, &MenuMainElement::carStats},
                                       {SEARCH_BACKGROUND_TAG, &MenuMainElement::raceBackground}};
    const MenuMainElement* old = currentMenu;
    if (old) {
        if (auto* click = audioSource.Get()) click->Play();
        for (const auto& id : old->name) AnimatorUtilities::AnimateElement(id, false);
        // A piece the new sub-menu lacks is hidden whether or not it was up.
        for (const auto& piece : pieces)
            if (!(element.*piece.flag)) AnimatorUtilities::AnimateElement(piece.id, false);
        // Hides the search only when cancelRace goes from false to true; the way from true to
        // false activates it further down. Between two elements with the same value neither
        // happens.
        if (search && element.cancelRace && !old->cancelRace) search->Hide();
        co_await Seconds(timeToHidden);
        co_await MenuAds::ShowInterstitial();
        // Another change may have moved currentMenu during the waits, so what follows compares
        // with the element that is current now.
        old = currentMenu;
    }
    // Shows only what the previous element lacked. If both have money, that piece was not hidden
    // above and isn't animated again here; with no previous element, each flagged piece is shown.
    for (const auto& piece : pieces)
        if (element.*piece.flag && (!old || !(old->*piece.flag))) AnimatorUtilities::AnimateElement(piece.id, true);
    // Looked up afresh instead of through search, because that pointer was taken before the waits.
    if (!element.cancelRace && (!old || old->cancelRace))
        if (auto* button = MenuMainSearch::data.Get()) button->Active();
    currentMenu = &element;
    for (const auto& id : element.name) AnimatorUtilities::AnimateElement(id, true);
    // Input is accepted again from here, although the task still has the car to deal with.
    inTransaction = false;
    co_await Seconds(timeToHidden);
    // Tested after the wait, so a player who has gone back to the main menu by then keeps the car
    // in view.
    if (element.hideCar && interfaceMenu != MenuInterfaces::Main)
        if (auto* camera = MenuCamera::data.Get()) camera->HideCar();
}

// The GoTo methods called below find inTransaction clear, thanks to this test. Repeated presses
// from Ranking lead through Rewards and Multiplayer to Main, and from there to Exit.
void MenuMain::Back() {
    if (inTransaction) return;
    switch (interfaceMenu) {
    case MenuInterfaces::Main:
        // Exit records that quitting was asked for: the next press lands in the empty case below
        // instead of calling Quit twice.
        interfaceMenu = MenuInterfaces::Exit;
        if (auto* platform = Platform::Current()) platform->device().Quit();
        break;
    case MenuInterfaces::Exit:
        break;
    case MenuInterfaces::Profile: {
        auto* profile = MenuProfile::data.Get();
        if (profile && profile->BackIsRanking())
            ExitScene(MenuInterfaces::Ranking);
        else
            GoToMainManu();
        if (profile) profile->ExitProfile();
        break;
    }
    case MenuInterfaces::Garage: {
        auto* garage = MenuCarSelection::data.Get();
        // Main stands in when there is no garage. Values other than Story and Multiplayer, such as
        // Store, lead to the main menu too.
        MenuInterfaces from = garage ? garage->LastScene() : MenuInterfaces::Main;
        if (from == MenuInterfaces::Story)
            GoToStory();
        else if (from == MenuInterfaces::Multiplayer)
            GoToMultiplayer();
        else
            GoToMainManu();
        break;
    }
    case MenuInterfaces::Intentary:
        BackToCars();
        break;
    case MenuInterfaces::Rewards:
        GoToMultiplayer();
        if (auto* road = MenuRewards::data.Get()) road->Exit();
        // Twice timeToHidden spans both waits of ChangeElements: at 0.5 the wallet updates after
        // 1.0, when the new sub-menu is up unless an ad held it back.
        StartTask(UpdateCoins(2 * timeToHidden));
        break;
    case MenuInterfaces::Store:
        GoToMainManu();
        if (auto* store = MenuStore::data.Get()) store->ExitStore();
        break;
    case MenuInterfaces::Ranking:
        if (auto* ranking = MenuRanking::data.Get()) ranking->CloseScene(true);
        GoToRewards();
        break;
    case MenuInterfaces::DailyWatched:
        if (auto* tv = MenuTv::data.Get()) tv->HideTV();
        GoToMainManu();
        StartTask(UpdateCoins(2 * timeToHidden));
        break;
    case MenuInterfaces::Story:
        GoToMainManu();
        if (auto* story = MenuStory::data.Get()) story->ExitStory();
        break;
    case MenuInterfaces::Multiplayer:
        GoToMainManu();
        break;
    case MenuInterfaces::SeasonLeague:
    case MenuInterfaces::GearPass:
        GoToMultiplayer();
        break;
    }
}

Task<> MenuMain::SaveCarChoice() {
    // A failed save is sent again with the next change: the store keeps what the server last confirmed.
    if (auto* store = DataController::data.Get()) co_await store->UpdateCarItems();
}

Task<> MenuMain::UpdateCoins(float timeToStartUpdate) {
    co_await Seconds(timeToStartUpdate);
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
}

// Searches the cars the user owns. The pointer leads into that list, so it mustn't be kept across
// a change to it.
const UserDataCar* MenuMain::GetSelectedCarDetails(int id) {
    auto* store = DataController::data.Get();
    if (id == 0 || !store || !store->user) return nullptr;
    for (const auto& car : store->user->cars)
        if (car.id == id) return &car;
    return nullptr;
}

// The same search in the settings' list. The two lists are independent, so an id found in one may
// be missing from the other.
const SettingsDataCar* MenuMain::GetCarSettings(int id) {
    auto* store = DataController::data.Get();
    if (id == 0 || !store || !store->settings) return nullptr;
    for (const auto& car : store->settings->cars)
        if (car.id == id) return &car;
    return nullptr;
}

// Either pointer can be null without the other. With no user the id is 0, and both are null.
MenuMainCarSelectedDetails MenuMain::GetCarSelectedDetails() {
    auto* store = DataController::data.Get();
    int id = store && store->user ? store->user->selectedCar : 0;
    return {GetSelectedCarDetails(id), GetCarSettings(id)};
}

} // namespace gf

/*
 * Routes Back presses, raises the loading veil and alerts, and keeps the hub's badges current.
 * Each behaviour registers itself in a static reference on Awake, through which the other menus
 * reach it. The veil and Back are tied together: MenuLoading locks the key through MenuBackAction
 * while a request runs. The badges take their answers from MenuStorage, and the league's from the
 * player's trophies.
 */
#include "menus/hub/MenuMenus.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "core/services/CommandLine.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/common/MenuStorage.h"
#include "menus/hub/MenuMain.h"
#include "menus/league/MenuPlayerLeague.h"

namespace gf {

GF_BEHAVIOUR(MenuBackAction);
GF_BEHAVIOUR(MenuLoading);
GF_BEHAVIOUR(MenuAlert);
GF_BEHAVIOUR(MenuMainButtons);
GF_OPERATION(MenuBackAction, Back);
GF_OPERATION(MenuAlert, Close);
GF_OPERATION(MenuAlert, CloseAd);

// --- Back ---

void MenuBackAction::Awake() {
    Instance = this;
}

void MenuBackAction::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuBackAction::Update() {
    auto* input = InputSystem::Current();
    // In development mode the B key works as Back too.
    if (input && (input->KeyDown("escape") || (GameOptions::Current().dev && input->KeyDown("b")))) Back();
}

void MenuBackAction::Back() {
    auto* hub = MenuMain::data.Get();
    // heldElsewhere is tested before it is called, since calling an empty std::function throws. A
    // press during a hub switch is dropped, not queued. A scene without a hub can still close its
    // pop-ups.
    if (locked || (heldElsewhere && heldElsewhere()) || (hub && hub->inTransaction)) return;
    if (modalAcitons.empty()) {
        if (hub) hub->Back();
        return;
    }
    // The pop-up's own close removes it from the stack.
    auto close = modalAcitons.back();
    // Runs a copy of the action: the close pops its own entry from the stack, which would destroy
    // the function while it is still running if it were called in place.
    close();
}

// --- Loading veil ---

void MenuLoading::Awake() {
    data = this;
}

void MenuLoading::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuLoading::Active() {
    MenuBackAction::LockBack();
    AnimatorUtilities::AnimateElement(LOAD_TAG, true);
}

void MenuLoading::Disable() {
    // The lock is a single flag, not a count, so one unlock frees Back however many times it was
    // locked.
    MenuBackAction::UnlockBack();
    if (auto* veil = data.Get())
        veil->StartTask(veil->HideAtEndOfFrame());
    else
        AnimatorUtilities::AnimateElement(LOAD_TAG, false);
}

Task<> MenuLoading::HideAtEndOfFrame() {
    co_await EndOfFrame{};
    AnimatorUtilities::AnimateElement(LOAD_TAG, false);
}

bool MenuLoading::IsActive() {
    return AnimatorUtilities::DOTweenAnimationIsOff(LOAD_TAG);
}

// --- Alert ---

void MenuAlert::Awake() {
    data = this;
}

void MenuAlert::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

// The alert is raised even when no message label is set.
void MenuAlert::Active(const std::string& tag) {
    // The alert's own texts are in the menu table; a not-enough message shown before left it on another.
    if (auto* message = messageLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*message, LocalizationUtilities::TableName::Menu,
                                               tag.empty() ? std::string("alert-default") : tag);
    AnimatorUtilities::AnimateElement(ALERT_TAG, true);
}

void MenuAlert::ActiveNotEnouth(const std::string& type) {
    // Uses the same panel and label as Active, so the later of the two calls decides the text.
    if (auto* message = messageLocalizeStringEvent.Get()) MenuAlertNotEnough::UpdateMessage(*message, type, "");
    AnimatorUtilities::AnimateElement(ALERT_TAG, true);
}

void MenuAlert::Close() {
    AnimatorUtilities::AnimateElement(ALERT_TAG, false);
}

void MenuAlert::CloseAd() {
    AnimatorUtilities::AnimateElement(ALERT_AD_TAG, false);
}

// --- Interstitial ---

Task<> MenuAds::ShowInterstitial() {
    auto* ads = AdManager::data.Get();
    auto* store = DataController::data.Get();
    if (!ads || !ads->interstitialCanShowed) co_return;
    // A profile that is not loaded does not count as a buyer, so the advert may still be shown.
    if (store && store->user && store->user->alreadyBought) co_return;
    // Three states: empty while waiting, then true or false for whether an advert was shown. It is
    // shared so that the callback has its own hold on it and can still write if this task is gone.
    auto answer = std::make_shared<std::optional<bool>>();
    ads->Active(AdvertisingNames::MenuTransactions, [answer](bool showed) { *answer = showed; });
    // The task resumes only after the callback has run, so the callback has to come for a failed
    // advert too.
    co_await WaitUntil([answer] { return answer->has_value(); });
    // The first star reaches the optional, the second its value. The note is skipped when no
    // advert was shown.
    if (**answer) AnimatorUtilities::AnimateElement(MenuAlert::ALERT_AD_TAG, true);
}

// --- Badges ---

void MenuMainButtons::Awake() {
    data = this;
}

void MenuMainButtons::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuMainButtons::Setup() {
    auto* marks = MenuStorage::data.Get();
    if (!marks) return;
    // Runs before the marks are questioned below.
    marks->Setup();
    ShowLabelStore(marks->HasNewStore());
    ShowLabelTv(marks->HasNewRewarTv());
    ShowLabelMultiplayerLeague(IsLeagueUnlock());
    OpenMainMenu();
}

bool MenuMainButtons::IsLeagueUnlock() {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return false;
    int trophies = store->GetRaceTrophies();
    // Pending trophies replace the profile's figure and are not added to it; 0 means none are
    // pending. With a threshold of 200, pending 0 and profile 210 unlock the league, while pending
    // 190 and profile 210 do not.
    if (trophies == 0) trophies = store->user->trophies;
    // Once the league is entered the badge has done its work, whatever the trophies.
    return trophies >= MenuLeague::UnlockTrophies() && !store->user->season.league.active;
}

void MenuMainButtons::CloseStore() {
    // OpenStore hides the badge without asking; on closing, the marks decide whether something new
    // is left to point at.
    if (auto* marks = MenuStorage::data.Get()) ShowLabelStore(marks->HasNewStore());
}

void MenuMainButtons::OpenMainMenu() {
    if (auto* marks = MenuStorage::data.Get()) ShowLabelGarage(marks->HasNewItemMainMenu());
}

void MenuMainButtons::ShowLabelStore(bool active) {
    AnimatorUtilities::AnimateElementByObject(storeLabel, MENU_MAIN_STORE_LABEL_TAG, active);
}

void MenuMainButtons::ShowLabelTv(bool active) {
    AnimatorUtilities::AnimateElementByObject(tvLabel, MENU_MAIN_TV_LABEL_TAG, active);
}

void MenuMainButtons::ShowLabelMultiplayerLeague(bool active) {
    AnimatorUtilities::AnimateElementByObject(multiplayerLabel, MENU_MAIN_MULTIPLAYER_LEAGUE_LABEL_TAG, active);
}

void MenuMainButtons::ShowLabelGarage(bool active) {
    AnimatorUtilities::AnimateElementByObject(garageLabel, MENU_MAIN_GARAGE_LABEL_TAG, active);
}

} // namespace gf

/*
 * Runs the account deletion pop-up, from the hold-off to the restart of the game. OpenAlert resets
 * the wait, Update counts it down and then reveals the confirm button, and ClickDeleteAccount
 * starts the request. The opened and waitToDeleteActive flags tie these steps together: a click
 * counts only while the pop-up is open and the wait is over.
 */
#include "menus/settings/MenuSettingsAccount.h"

#include "core/net/WebRequests.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "flow/startup/Gearfang.h"
#include "menus/hub/MenuMenus.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuSettingsAccount);
GF_OPERATION(MenuSettingsAccount, OpenAlert);
GF_OPERATION(MenuSettingsAccount, CloseAlert);
GF_OPERATION(MenuSettingsAccount, ClickDeleteAccount);

void MenuSettingsAccount::Awake() {
    Instance = this;
}

void MenuSettingsAccount::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuSettingsAccount::OpenAlert() {
    // Each opening starts the wait from zero with the button hidden, even if an earlier wait had
    // finished.
    if (auto* button = waitToDeleteButton.Get()) button->node().SetActive(false);
    if (auto* wait = waitTextObj.Get()) wait->SetActive(true);
    if (auto* fill = waitToDeleteFill.Get()) fill->SetFillAmount(0);
    waitToDeleteActive = true;
    waitToDeleteBlocked = 0;
    opened = true;
    AnimatorUtilities::AnimateElement(SETTINGS_DELETE, true);
    if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction([this] { CloseAlert(); });
}

void MenuSettingsAccount::CloseAlert() {
    // Closing twice (Back, then the button) must not take another pop-up's close action off the stack.
    if (!opened) return;
    opened = false;
    waitToDeleteActive = false;
    AnimatorUtilities::AnimateElement(SETTINGS_DELETE, false);
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void MenuSettingsAccount::Update() {
    if (!waitToDeleteActive) return;
    if (waitToDeleteBlocked > waitToDeleteTiming) {
        waitToDeleteActive = false;
        if (auto* button = waitToDeleteButton.Get()) {
            // Also undoes the disabling done by DeleteAccount, so a failed attempt can be repeated
            // after a new hold-off.
            button->interactable = true;
            button->node().SetActive(true);
        }
        if (auto* wait = waitTextObj.Get()) wait->SetActive(false);
        return;
    }
    // With a timing of 3, 1.5 seconds give 1.5 / 3 * 0.844 = 0.422. The lower bound of 0.01
    // prevents a division by zero.
    if (auto* fill = waitToDeleteFill.Get())
        fill->SetFillAmount(waitToDeleteBlocked / std::max(waitToDeleteTiming, 0.01f) * FILL_SHARE);
    waitToDeleteBlocked += Time::UnscaledDeltaTime();
}

void MenuSettingsAccount::ClickDeleteAccount() {
    if (waitToDeleteActive || !opened) return;
    StartTask(DeleteAccount());
}

Task<> MenuSettingsAccount::DeleteAccount() {
    CloseAlert();
    if (auto* button = waitToDeleteButton.Get()) button->interactable = false;
    MenuLoading::Active();
    // Starts out as a failure, so without a server client the local save is kept.
    ServerStatus error = ServerError{1, "no server client"};
    if (WebRequests::service) error = co_await WebRequests::service->DeleteAccount();
    if (error) {
        // The account is still there, so its save stays too.
        MenuLoading::Disable();
        if (auto* alert = MenuAlert::data.Get()) alert->Active("");
        co_return;
    }
    if (Storage::db) Storage::db->DeleteGameData();
    if (Gearfang::Instance) co_await Gearfang::Instance->ReloadGame(false);
}

} // namespace gf

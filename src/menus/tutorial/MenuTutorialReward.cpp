#include "menus/tutorial/MenuTutorialReward.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "engine/content/Registry.h"
#include "menus/hub/MenuMenus.h"
#include "menus/tutorial/TutorialMenu.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuTutorialReward);

void MenuTutorialReward::Awake() {
    Instance = this;
}

void MenuTutorialReward::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuTutorialReward::OpenReward() {
    auto* store = DataController::data.Get();
    if (!store) return;
    // Read once: the flag goes whether or not the reward is claimed.
    bool justCompleted = store->IsRaceTutorialCompleted();
    if (!justCompleted || !store->user || store->user->xp > 0) return;
    active = true;
    StartTask(RequestReward());
}

Task<> MenuTutorialReward::RequestReward() {
    MenuLoading::Active();
    ServerReply<RescueRewardResponse> reply{ServerError{1, "no server client"}, nullptr};
    if (auto* web = WebRequests::service.Get()) reply = co_await web->TutorialRaceComplete();
    MenuLoading::Disable();
    co_await WaitUntil([] { return MenuLoading::IsActive(); });
    // A failed claim, or one that brought nothing, says nothing and grants nothing.
    auto* store = DataController::data.Get();
    if (!reply.error && reply.data && !reply.data->items.empty() && store) {
        store->TutorialRescue(*reply.data);
        co_await lootBoxControllerScript.ShowAllItems(*reply.data, true);
        if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    }
    // The tour follows whatever the claim brought, a failed one included.
    if (auto* tour = TutorialMenu::Instance.Get()) tour->ShowTutorial();
    active = false;
}

} // namespace gf

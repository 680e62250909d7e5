/*
 * Sells the paid track for gold through a modal and applies the server's answer to the profile and
 * the screens. Start copies the season's prices, which both the labels and the buy buttons use. A
 * press checks the gold locally, then runs BuyBattlePass, which waits for the server behind the
 * loading screen. On success the gold and the new pass go into the profile first, because the
 * refreshes that follow read from it.
 */
#include "menus/gearpass/MenuGearPassActivate.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/gearpass/MenuGearPass.h"
#include "menus/gearpass/MenuGearPassRewards.h"
#include "menus/hub/MenuMenus.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuGearPassActivate);
GF_OPERATION(MenuGearPassActivate, Show);
GF_OPERATION(MenuGearPassActivate, Close);
GF_OPERATION(MenuGearPassActivate, BuyNormalGold);
GF_OPERATION(MenuGearPassActivate, BuyPlusGold);

void MenuGearPassActivate::Awake() {
    Instance = this;
}

void MenuGearPassActivate::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuGearPassActivate::Start() {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return;
    purchases = store->settings->season.battlePass.purchases;
    if (auto* text = priceGoldNormalText.Get()) text->SetText(std::to_string(purchases.gold.normal));
    if (auto* text = priceGoldPlusText.Get()) text->SetText(std::to_string(purchases.gold.plus));
    if (auto* text = chipsPlusText.Get()) text->SetText("+" + std::to_string(purchases.plus.chips));
    Node* container = subscribeRewardContainer.Get();
    if (!container) return;
    auto& library = Content::Get();
    // The first entry for the current season supplies the art; with no match, or a missing
    // template, the container gets nothing.
    for (const auto& entry : subscribeRewards)
        if (entry.season == store->settings->season.season) {
            if (library.HasTemplate(entry.prefab)) library.Instantiate(entry.prefab, *container);
            break;
        }
}

// The open flag pairs each AddModalAction with one RemoveModalAction: a second Show or Close
// returns before touching the back action.
void MenuGearPassActivate::Show() {
    if (open) return;
    open = true;
    AnimatorUtilities::AnimateElement(ACTIVATE_TAG, true);
    if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction([this] { Close(); });
}

void MenuGearPassActivate::Close() {
    if (!open) return;
    open = false;
    AnimatorUtilities::AnimateElement(ACTIVATE_TAG, false);
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void MenuGearPassActivate::BuyNormalGold() {
    BuyBattlePassGold({"gold", "normal", purchases.gold.normal});
}

void MenuGearPassActivate::BuyPlusGold() {
    BuyBattlePassGold({"gold", "plus", purchases.gold.plus});
}

void MenuGearPassActivate::BuyBattlePassGold(const MenuGearPassActivateData& data) {
    if (buying) return;
    auto* store = DataController::data.Get();
    // A price the player cannot pay sends no request and leads to the alert instead.
    if (store && store->CanBuyGold(data.goldValue)) {
        StartTask(BuyBattlePass(data));
        return;
    }
    if (auto* alert = MenuAlertNotEnough::data.Get()) alert->ShowAlert("gold", "gearpass-buy", "");
}

// Takes its data by value, since the coroutine outlives the temporary built by the button handlers
// and still needs goldValue after the reply.
Task<> MenuGearPassActivate::BuyBattlePass(MenuGearPassActivateData data) {
    auto* web = WebRequests::service.Get();
    if (!web) co_return;
    buying = true;
    MenuLoading::Active();
    auto reply = co_await web->BuySeasonBattlePass(data.currency, data.type);
    // A quick reply can arrive while the loading screen is still animating in, so that is waited
    // out before it is dismissed; the second wait covers its way out.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    MenuLoading::Disable();
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    // Released before the reply is examined, so a failed purchase can be tried again.
    buying = false;
    // A reply without the new pass cannot open the track: the profile keeps the pass it has.
    if (reply.error || !reply.data || !reply.data->battlepass) {
        if (auto* alert = MenuAlert::data.Get()) alert->Active("");
        co_return;
    }
    if (auto* store = DataController::data.Get()) {
        // The amount taken is the one checked at the press, carried along in data.
        store->RemoveCoin(DataCurrencyController::Origin::SeasonBattlePassActivate, 0, data.goldValue);
        store->ResolveBattlePass(*reply.data);
    }
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    if (auto* pass = MenuGearPass::Instance.Get()) pass->UdpdateAfterSubscribe();
    if (auto* rewards = MenuGearPassRewards::Instance.Get()) rewards->DisableBuyButton();
    Close();
}

} // namespace gf

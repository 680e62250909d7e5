/*
 * Runs the popup in which a player types a code and receives its reward. RedeemCode checks the
 * text locally and starts RedeemCodeRequest, which asks the server, closes the popup, hands the
 * reply to the data store and plays the reveal. The opened flag pairs each modal Back action with
 * one removal, and sending blocks a second request.
 */
#include "menus/settings/MenuRedeemCode.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/text/Utf8.h"
#include "menus/hub/MenuMenus.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuRedeemCode);
GF_OPERATION(MenuRedeemCode, Open);
GF_OPERATION(MenuRedeemCode, Close);
GF_OPERATION(MenuRedeemCode, CloseWithAnimation);
GF_OPERATION(MenuRedeemCode, RedeemCode);

void MenuRedeemCode::Awake() {
    data = this;
}

void MenuRedeemCode::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuRedeemCode::Start() {
    // Any edit takes the error message down again.
    if (auto* input = codeInput.Get())
        input->onChanged.Listen(*this, [this](const std::string&) { PlayErrorAnimation(false); });
}

void MenuRedeemCode::Open() {
    if (opened) return;
    opened = true;
    AnimatorUtilities::AnimateElement(MENU_REDEEM_CODE_TAG, true);
    if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction([this] { CloseWithAnimation(); });
}

// Resets the field and the error even when the popup is already closed, but removes the Back
// action only if Open added one. It plays no closing animation.
void MenuRedeemCode::Close() {
    if (auto* input = codeInput.Get()) input->SetText("", false);
    PlayErrorAnimation(false);
    if (!opened) return;
    opened = false;
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void MenuRedeemCode::CloseWithAnimation() {
    Close();
    AnimatorUtilities::AnimateElement(MENU_REDEEM_CODE_TAG, false);
}

void MenuRedeemCode::PlayErrorAnimation(bool show) {
    AnimatorUtilities::AnimateElement(MENU_REDEEM_CODE_ERROR_TAG, show);
}

void MenuRedeemCode::RedeemCode() {
    // One request at a time: a second tap while the first is out sends nothing.
    if (sending || !opened) return;
    std::string text = codeInput ? codeInput->text : std::string();
    // Counts characters and not bytes, so an accented letter that takes two bytes in UTF-8 counts
    // once. A missing input field is treated as empty text.
    if (Utf8::CountCodePoints(text) < MIN_CODE_CHARACTERS) {
        PlayErrorAnimation(true);
        return;
    }
    PlayErrorAnimation(false);
    StartTask(RedeemCodeRequest(std::move(text)));
}

Task<> MenuRedeemCode::RedeemCodeRequest(std::string code) {
    sending = true;
    MenuLoading::Active();
    ServerReply<RescueRewardResponse> reply;
    if (WebRequests::service) reply = co_await WebRequests::service->RedeemCode(code);
    MenuLoading::Disable();
    sending = false;
    // A reply without items counts as a failure too. The popup stays open with the typed code in
    // place, so it can be corrected and sent again.
    if (reply.error || !reply.data || reply.data->items.empty() || !DataController::data) {
        PlayErrorAnimation(true);
        co_return;
    }
    // Closing first removes the popup's own Back action before the reveal begins.
    CloseWithAnimation();
    DataController::data->RedeemCodeRescue(*reply.data);
    co_await lootBoxControllerScript.ShowAllItems(*reply.data, true);
    // Comes after the awaited reveal, so the money display is refreshed only once the rewards have
    // been shown.
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
}

} // namespace gf

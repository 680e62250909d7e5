/*
 * Counts the player's trophies towards the next reward and fills a bar to match. SetReward picks
 * the range and the reward's view, UpdateTrophies gives the counter its target, and Update turns
 * the counter's running value into a fill through FillFor, so the bar follows the count and not
 * the profile. Update leaves the bar alone until Show has set showed.
 */
#include "menus/multiplayer/MenuPlayerReward.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "menus/common/MenuPlayer.h"
#include "menus/hub/MenuMain.h"
#include "menus/wallet/MenuMoney.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuPlayerReward);

void MenuPlayerReward::Awake() {
    data = this;
}

void MenuPlayerReward::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuPlayerReward::Start() {
    // The bar shows the player's trophies from the first frame; a next reward handed in later sets its range.
    UpdateTrophies(nullptr);
}

void MenuPlayerReward::Show(bool value) {
    // FillFor returns 0 to 1, so -1 never matches and the next shown frame applies the fill, the
    // full mark and the animation again.
    currentFillAmount = -1;
    showed = value;
    if (auto* full = barActived.Get()) full->SetActive(false);
}

void MenuPlayerReward::SetReward(const MenuRewardItemInfo* itemInfo) {
    if (selectType)
        if (auto* view = selectType->type.Get()) view->SetActive(false);
    selectType = nullptr;
    totalMin = totalMax = 0;
    if (itemInfo) {
        for (const auto& type : types)
            if (type.tag == itemInfo->type && type.details == itemInfo->details) {
                // Points into types, so that vector must not be resized while a reward is
                // selected. The first matching entry wins.
                selectType = &type;
                if (auto* view = type.type.Get()) view->SetActive(true);
                break;
            }
        totalMin = itemInfo->previewTrophies;
        totalMax = itemInfo->trophies;
        // Redrawn at once: a count already at the trophies would otherwise keep the old text.
        if (auto* counter = coinsScript.Get()) {
            counter->SetTextValue("[value] <size=75%>/" + std::to_string(totalMax));
            counter->UpdateText();
        }
    }
    UpdateTrophies(nullptr);
}

void MenuPlayerReward::UpdateTrophies(Node* origin) {
    auto* store = DataController::data.Get();
    const UserData* user = store ? store->user.get() : nullptr;
    // Without a card of its own the bar refreshes the hub's.
    MenuPlayer* player = playerScript.Get();
    if (!player)
        if (auto* hub = MenuMain::data.Get()) player = hub->playerScript.Get();
    if (player && user) player->Setup(user);
    if (auto* counter = coinsScript.Get()) counter->UpdateCoin(user ? user->trophies : 0, origin);
}

bool MenuPlayerReward::IsFinished() const {
    auto* counter = coinsScript.Get();
    // A missing counter counts as finished, or the wait in MenuRaceUpdate would never end.
    return !counter || counter->IsFinished();
}

float MenuPlayerReward::FillFor(int value) const {
    // Equal ends mean no reward is set, and would divide by zero below.
    if (totalMin == totalMax) return 0;
    auto* store = DataController::data.Get();
    if (store && store->user) {
        const auto& road = store->user->rewards.trophyRoad;
        // Reached once already, and the trophies have fallen back below it since.
        if (road && road->maxTrophies >= totalMax && store->user->trophies < totalMin) return 1;
    }
    // For a range of 400 to 500, a counter at 450 gives 0.5 and one at 520 is held at 1.
    return std::clamp(float(value - totalMin) / float(totalMax - totalMin), 0.0f, 1.0f);
}

void MenuPlayerReward::Update() {
    auto* store = DataController::data.Get();
    if (!showed || !store || !store->user) return;
    auto* counter = coinsScript.Get();
    float fill = FillFor(counter ? counter->GetCurrentValue() : 0);
    if (fill == currentFillAmount) return;
    bool full = fill >= 1;
    if (auto* bar = barActived.Get()) bar->SetActive(full);
    AnimatorUtilities::AnimateElement(MAIN_REWARD_TAG, full);
    if (auto* image = trophiesFill.Get()) image->SetFillAmount(fill);
    currentFillAmount = fill;
}

} // namespace gf

/*
 * Drives the screen where watching a video claims the next reward of a ladder, with a big chest as
 * the last rung. ShowTv copies the ladder from the user data, builds the tiles and lets
 * UpdateTVData derive ticks, glow, watch button and chest state from one claim index. Watch leads
 * through the ad callback to RecuseReward, which claims, reveals and refreshes; once the index
 * passes the chest, ResetDailyWatched rebuilds the screen. The flags watching and resetting keep
 * claims and resets from overlapping.
 */
#include "menus/tv/MenuTv.h"

#include "core/data/DataController.h"
#include "core/data/records/SettingsTags.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuTimer.h"
#include "menus/hub/MenuMenus.h"
#include "menus/tips/MenuTips.h"

namespace gf {

GF_BEHAVIOUR(MenuTvItem);
GF_BEHAVIOUR(MenuTvLastReward);
GF_BEHAVIOUR(MenuTv);
GF_OPERATION(MenuTv, Watch);

// --- The big chest ---

void MenuTvLastReward::Awake() {
    data = this;
    if (auto* view = scroll.Get())
        view->onValueChanged.Listen(*this, [this](Vec2 position) { UpdateScroll(position.x); });
}

void MenuTvLastReward::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuTvLastReward::UpdateStatus(MenuTvLastRewardStatus newStatus) {
    // Setting the same state again must not replay its animations, and screen refreshes do so
    // often.
    if (newStatus == status) return;
    // A change has two halves: first the old state takes back what it alone put up, then the new
    // one shows its own. The chest and its glow are not undone here, because SetChestAnimations
    // compares them itself.
    switch (status) {
    case MenuTvLastRewardStatus::IncompleteShowed:
        AnimatorUtilities::AnimateElement(MENU_TV_INCOMPLETE_TAG, false);
        break;
    case MenuTvLastRewardStatus::Available:
        AnimatorUtilities::AnimateElement(MENU_TV_AVAILABLE_TAG, false);
        SetShown(availableBrightObj, false);
        break;
    case MenuTvLastRewardStatus::Rescued:
        AnimatorUtilities::AnimateElement(MENU_TV_RESCUED_TAG, false);
        break;
    default:
        break;
    }
    status = newStatus;
    switch (newStatus) {
    case MenuTvLastRewardStatus::None:
        SetNone();
        break;
    case MenuTvLastRewardStatus::Incomplete:
        SetIncomplete();
        break;
    case MenuTvLastRewardStatus::IncompleteShowed:
        SetIncompleteShowed();
        break;
    case MenuTvLastRewardStatus::Available:
        SetAvailable();
        break;
    case MenuTvLastRewardStatus::Rescued:
        SetRescued();
        break;
    }
}

void MenuTvLastReward::UpdateScroll(float value) {
    // Only the two incomplete states follow the scroll; an available or rescued chest ignores it.
    // With the chest incomplete, 0.99 shows the message and glow, and 0.98 takes them away again.
    if (status == MenuTvLastRewardStatus::Incomplete && value > 0.98f)
        UpdateStatus(MenuTvLastRewardStatus::IncompleteShowed);
    else if (status == MenuTvLastRewardStatus::IncompleteShowed && value <= 0.98f)
        UpdateStatus(MenuTvLastRewardStatus::Incomplete);
}

void MenuTvLastReward::SetNone() {
    SetChestAnimations(false, false);
}

void MenuTvLastReward::SetIncomplete() {
    SetChestAnimations(true, false);
}

void MenuTvLastReward::SetIncompleteShowed() {
    AnimatorUtilities::AnimateElement(MENU_TV_INCOMPLETE_TAG, true);
    SetChestAnimations(true, true);
}

void MenuTvLastReward::SetAvailable() {
    AnimatorUtilities::AnimateElement(MENU_TV_AVAILABLE_TAG, true);
    SetShown(availableBrightObj, true);
    SetChestAnimations(true, true);
}

void MenuTvLastReward::SetRescued() {
    AnimatorUtilities::AnimateElement(MENU_TV_RESCUED_TAG, true);
    SetChestAnimations(false, false);
}

void MenuTvLastReward::DisableStatus() {
    UpdateStatus(MenuTvLastRewardStatus::None);
}

void MenuTvLastReward::SetChestAnimations(bool chest, bool chestBright) {
    // Animates only what differs from the last call. Going from IncompleteShowed to Available asks
    // for chest and glow again, and neither restarts.
    if (chestShowed != chest) {
        chestShowed = chest;
        AnimatorUtilities::AnimateElement(MENU_TV_LAST_REWARD_TAG, chest);
    }
    if (chestBrightShowed != chestBright) {
        chestBrightShowed = chestBright;
        AnimatorUtilities::AnimateElement(MENU_TV_LAST_REWARD_BRIGHT_TAG, chestBright);
    }
}

// --- The screen ---

void MenuTv::Awake() {
    data = this;
}

void MenuTv::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

int MenuTv::TileCount() const {
    // The last reward is the big chest and has no tile: 8 rewards give 7 tiles. An empty ladder
    // gives 0 rather than -1.
    return rewardSettings.items.empty() ? 0 : int(rewardSettings.items.size()) - 1;
}

void MenuTv::ShowTv(bool tvIn) {
    watching = false;
    if (auto* buttons = MenuMainButtons::data.Get()) buttons->OpenTv();
    // The ladder must be copied before LoadItems, which counts its tiles from it. Without a user
    // the ladder from the previous opening stays.
    if (auto* user = MenuUser()) rewardSettings = user->rewards.tvRewards.rewards;
    LoadItems();
    UpdateTVData();
    if (tvIn) AnimatorUtilities::AnimateElement(MENU_TV_IN_TAG, true);
    AnimatorUtilities::AnimateElement(MENU_TV_BLACK_TAG, true);
    if (auto* tips = MenuTips::Instance.Get()) tips->SaveTipIfShowed(MenuTips::TipType::TV_REWARD);
}

void MenuTv::HideTV() {
    CleanItems();
    // Back to None, so that the next opening counts as a change and plays the chest's animations
    // again.
    if (auto* chest = MenuTvLastReward::data.Get()) chest->UpdateStatus(MenuTvLastRewardStatus::None);
    if (auto* timer = node().Get<MenuTimer>()) timer->Stop();
}

std::string MenuTv::GetCardPrefab(const std::string& cardType) const {
    if (cardType == "shield") return cardShieldItemPrefab;
    if (cardType == "damage") return cardDamageItemPrefab;
    if (cardType == "motor") return cardMotorItemPrefab;
    if (cardType == "turbo") return cardTurboItemPrefab;
    if (cardType == "rotate") return cardRotateItemPrefab;
    return {};
}

// An empty result means there is no tile for this reward, a card without details or of an unlisted
// type included; LoadItems turns it into an empty slot.
std::string MenuTv::GetPrefab(const TvRewardItem& item) const {
    if (item.type == "chest") return boxItemPrefab;
    if (item.type == "card")
        return item.details.card ? GetCardPrefab(std::string(CardTypeWord(item.details.card->type))) : std::string();
    if (item.type == "silver") return silverItemPrefab;
    if (item.type == "gold") return goldItemPrefab;
    return {};
}

void MenuTv::LoadItems() {
    // Old tiles go first, so loading again does not leave a second row beside them.
    CleanItems();
    Node* container = rewardItemsContainer.Get();
    auto& content = Content::Get();
    for (int i = 0; i < TileCount(); ++i) {
        const auto& item = rewardSettings.items[std::size_t(i)];
        std::string prefab = GetPrefab(item);
        // A reward the screen has no tile for keeps its place in the ladder as an empty slot, so the tiles after
        // it still line up with the claims the server counts.
        if (!container || prefab.empty() || !content.HasTemplate(prefab)) {
            items.emplace_back();
            continue;
        }
        Node& tile = content.Instantiate(prefab, *container);
        if (auto* view = tile.Get<MenuTvItem>(); view && view->valueText)
            view->valueText->SetText(std::to_string(item.value));
        items.emplace_back(&tile);
    }
}

void MenuTv::UpdateTVData() {
    auto* user = MenuUser();
    int index = user ? user->rewards.tvRewards.index : 0;
    UpdateItems(index);
    CheckIfIsComplete(index);
    UpdateLastReward(index);
}

void MenuTv::UpdateItems(int index) {
    for (std::size_t a = 0; a < items.size(); ++a) {
        auto* tile = items[a] ? items[a]->Get<MenuTvItem>() : nullptr;
        if (!tile) continue;
        // The index is the number of claims made. At 3, tiles 0 to 2 are ticked and tile 3 glows;
        // when it equals the tile count all are ticked and none glows, since the chest is next.
        SetShown(tile->checkedObj, int(a) < index);
        SetShown(tile->glowObj, int(a) == index);
    }
}

void MenuTv::CheckIfIsComplete(int index) {
    // With 7 tiles, index 7 means the chest can still be claimed, so the button stays on; only 8
    // ends the cycle. The resetting flag matters because a claim comes through here twice, before
    // and after its reveal.
    if (index > TileCount()) {
        if (!resetting) StartTask(ResetDailyWatched());
    } else {
        WatchButton(true);
    }
}

void MenuTv::UpdateLastReward(int index) {
    auto* chest = MenuTvLastReward::data.Get();
    if (!chest) return;
    int tiles = TileCount();
    // With 7 tiles, index 6 is Incomplete, 7 is Available and 8 is Rescued.
    chest->UpdateStatus(index < tiles    ? MenuTvLastRewardStatus::Incomplete
                        : index == tiles ? MenuTvLastRewardStatus::Available
                                         : MenuTvLastRewardStatus::Rescued);
}

void MenuTv::WatchButton(bool active) {
    Node* button = watchButton.Get();
    if (!button) return;
    if (auto* control = button->Get<Button>()) control->interactable = active;
    // The button's first child is shown and hidden along with it, so the order of its children
    // matters.
    if (!button->Children().empty()) button->Children().front()->SetActive(active);
}

void MenuTv::CleanItems() {
    for (auto& tile : items)
        if (auto* n = tile.Get()) Destroy(*n);
    items.clear();
}

void MenuTv::Watch() {
    if (watching) return;
    // Taken before the ad starts, so a second press cannot open another one. It is held through
    // the claim and its reveal, and every way out of the claim must release it, or the button
    // stays dead and a waiting reset never runs.
    watching = true;
    auto* ads = AdManager::data.Get();
    if (!ads) {
        VideoConcluded(false);
        return;
    }
    // The screen may be gone by the time the ad ends, so the callback holds a Ref and checks it
    // before use.
    ads->Active(AdvertisingNames::WatchTv, [self = Ref<MenuTv>(this)](bool watched) {
        if (auto* tv = self.Get()) tv->VideoConcluded(watched);
    });
}

void MenuTv::VideoConcluded(bool watched) {
    if (watched) {
        StartTask(RecuseReward());
        return;
    }
    if (auto* alert = MenuAlert::data.Get()) alert->Active("alert-noads");
    watching = false;
}

Task<> MenuTv::RecuseReward() {
    MenuLoading::Active();
    // The reply starts out as an error, so a missing data store takes the same path as a failed
    // claim.
    ServerReply<RescueRewardTvResponse> reply{ServerError{1, "no data store"}, nullptr};
    if (auto* store = DataController::data.Get()) reply = co_await store->RecuseRewardDailyWatched();
    MenuLoading::Disable();
    if (reply.error || !reply.data) {
        co_await WaitUntil([] { return MenuLoading::IsActive(); });
        if (auto* alert = MenuAlert::data.Get()) alert->Active("");
        watching = false;
        co_return;
    }
    auto* user = MenuUser();
    // A finished cycle starts the reset now; it waits for this claim to end.
    CheckIfIsComplete(user ? user->rewards.tvRewards.index : 0);
    co_await lootBoxControllerScript.ShowAllItems(*reply.data, false);
    co_await WaitUntil([] { return MenuLoading::IsActive(); });
    // Ticks, glow and chest move on only after the reveal, so the screen does not give the reward
    // away early.
    UpdateTVData();
    watching = false;
}

Task<> MenuTv::ResetDailyWatched() {
    resetting = true;
    // Locked before the wait, so no new video can begin between the end of this claim and the
    // rebuilt ladder.
    WatchButton(false);
    co_await WaitUntil([this] { return !watching; });
    if (auto* store = DataController::data.Get()) store->ResetDailyWatched();
    AnimatorUtilities::AnimateElement(MENU_TV_BLACK_TAG, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MENU_TV_BLACK_TAG));
    // Tiles are removed only after the fade has finished, so they do not vanish in plain view.
    CleanItems();
    // Cleared before ShowTv, which runs the completeness check again: with the flag still set, an
    // index past the end would neither start a reset nor unlock the button.
    resetting = false;
    // False skips the entrance animation, as the player is already on this screen.
    ShowTv(false);
}

} // namespace gf

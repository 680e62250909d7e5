/*
 * Runs the daily reward from launch to payout. MenuRewardsStart waits for the congratulations and
 * the bundle offer to finish, opens the pop-up and stays active until the pop-up is done. The
 * pop-up gives each tile its day and status, and both buttons lead to Claim, which goes through
 * today's tile or straight to GetReward. GetReward closes the pop-up, asks the server and reveals
 * the items. The active flag spans all of that, since the launch step waits on it, while claiming
 * blocks a second claim until the next opening.
 */
#include "menus/daily/MenuDailyRewards.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "flow/scenes/SceneLoader.h"
#include "menus/bundle/MenuBundle.h"
#include "menus/common/MenuHelpers.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/hub/MenuMenus.h"
#include "menus/wallet/MenuMoney.h"

#include <string>

namespace gf {

GF_BEHAVIOUR(MenuDailyRewardsItem);
GF_BEHAVIOUR(MenuDailyRewards);
GF_BEHAVIOUR(MenuRewardsStart);
GF_OPERATION(MenuDailyRewards, ClickReward);
GF_OPERATION(MenuDailyRewards, ClickRewardDouble);

namespace {

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (auto* b = button.Get()) b->interactable = interactable;
}

} // namespace

// --- One day ---

void MenuDailyRewardsItem::Setup(int day_, const DailyRewardsRewardItem& dayItem, Status status, bool last) {
    day = day_;
    settings = dayItem;
    // The status is applied before the early return, so the last tile still gets its day number
    // and its current or claimed look.
    SetStatus(status);
    if (last) return;
    // A type other than these three shows no reward art on the tile.
    if (settings.type == "silver")
        SetupSilver();
    else if (settings.type == "gold")
        SetupGold();
    else if (settings.type == "chest")
        SetupChest();
}

void MenuDailyRewardsItem::SetStatus(Status status) {
    if (auto* caption = dayLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*caption, "day", int32_t(day));
        LocalizationUtilities::RefreshText(*caption);
    }
    if (status == Status::Current) {
        // The tags are constants shared by all the tiles, so these calls pass the node to animate
        // as well as the tag.
        AnimatorUtilities::AnimateElementByObject(Ref<Node>(&node()), CURRENT_TAG, true);
        AnimatorUtilities::AnimateElementByObject(currentEffect, CURRENT_TAG, true);
    } else if (status == Status::Collected) {
        AnimatorUtilities::AnimateElementByObject(collectedObj, CLAIMED_TAG, true);
    }
}

void MenuDailyRewardsItem::SetupSilver() {
    SetShown(currency, true);
    SetShown(currencySilver, true);
    if (auto* label = currencySilverValue.Get()) label->SetText(std::to_string(settings.value));
}

void MenuDailyRewardsItem::SetupGold() {
    SetShown(currency, true);
    SetShown(currencyGold, true);
    if (auto* label = currencyGoldValue.Get()) label->SetText(std::to_string(settings.value));
}

void MenuDailyRewardsItem::SetupChest() {
    SetShown(boxes, true);
    // A chest reward without chest details falls back to id 0, which matches none of the boxes:
    // the frame is shown with no box in it.
    int id = settings.details.chest ? settings.details.chest->id : 0;
    if (id == 1) SetShown(box1, true);
    if (id == 2) SetShown(box2, true);
    if (id == 3) SetShown(box3, true);
}

void MenuDailyRewardsItem::Click(bool doubleReward) {
    // The tile is marked before the server has answered. The checks against a repeated claim are
    // in Claim, not here, so call this through Claim.
    AnimatorUtilities::AnimateElementByObject(collectedObj, CLAIMED_TAG, true);
    if (auto* popUp = MenuDailyRewards::Instance.Get()) StartTask(popUp->GetReward(doubleReward));
}

// --- The pop-up ---

void MenuDailyRewards::Awake() {
    Instance = this;
    lootBoxControllerScript.canOpenFreeChest = true;
}

void MenuDailyRewards::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuDailyRewards::Update() {
    if (!active) return;
    auto* button = rewardButtonDouble.Get();
    auto* ads = AdManager::data.Get();
    // The double button starts disabled at each opening and is switched on here once an advert is
    // ready, which may be several frames later. The claiming test stops this poll from enabling it
    // again after GetReward has turned it off.
    if (button && !button->interactable && !claiming && ads && ads->HasAd(AdvertisingNames::DoubleDailyRewards))
        button->interactable = true;
}

void MenuDailyRewards::OpenDailyRewards() {
    active = true;
    claiming = false;
    SetInteractable(rewardButtonDouble, false);
    SetInteractable(rewardButton, true);
    PopulateValues();
    // Back does not quit the game from under the pop-up: its buttons take the day's reward.
    if (auto* back = MenuBackAction::Instance.Get()) {
        back->AddModalAction([] {});
        // Remembers that an entry was really added, so CloseModal takes one off the back stack
        // only in that case.
        modalPushed = true;
    }
    StartTask(ShowModal());
}

void MenuDailyRewards::PopulateValues() {
    // Cleared first, so that missing data or a day beyond the tiles leaves no tile from an earlier
    // opening; Claim then calls GetReward directly.
    currentItem = nullptr;
    auto* store = DataController::data.Get();
    auto* user = MenuUser();
    if (!store || !store->settings || !user) return;
    const auto& ladder = store->settings->reward.dailyRewards.items;
    int today = user->rewards.dailyRewards.day;
    // Stops at the shorter of the two lists. With seven tiles and today at 3, tiles 1 and 2 are
    // collected, 3 is current, 4 to 7 have no status, and 7 is set up as the last.
    for (std::size_t i = 0; i < items.size() && i < ladder.size(); ++i) {
        auto* tile = items[i].Get();
        if (!tile) continue;
        int day = int(i) + 1;
        auto status = day < today    ? MenuDailyRewardsItem::Status::Collected
                      : day == today ? MenuDailyRewardsItem::Status::Current
                                     : MenuDailyRewardsItem::Status::None;
        if (status == MenuDailyRewardsItem::Status::Current) currentItem = tile;
        tile->Setup(day, ladder[i], status, day == int(items.size()));
    }
}

Task<> MenuDailyRewards::ShowModal() {
    co_await Seconds(0.3f);
    AnimatorUtilities::AnimateElement(DAILY_REWARDS_TAG, true);
}

void MenuDailyRewards::CloseModal() {
    AnimatorUtilities::AnimateElement(DAILY_REWARDS_TAG, false);
    if (modalPushed)
        if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
    modalPushed = false;
}

void MenuDailyRewards::ClickReward() {
    Claim(false);
}

void MenuDailyRewards::ClickRewardDouble() {
    // Checked before the advert starts, so none is shown for a claim that could not go through.
    // Claim tests the same flags again, because they may have changed while the advert ran.
    if (!active || claiming) return;
    auto* ads = AdManager::data.Get();
    if (!ads) return;
    // The callback can run after the pop-up has been destroyed, so it holds a Ref and tests it
    // instead of capturing this.
    ads->Active(AdvertisingNames::DoubleDailyRewards, [self = Ref<MenuDailyRewards>(this)](bool watched) {
        if (auto* popUp = self.Get()) popUp->DoubleRewards(watched);
    });
}

void MenuDailyRewards::DoubleRewards(bool watched) {
    if (watched) Claim(true);
}

void MenuDailyRewards::Claim(bool isDouble) {
    if (!active || claiming) return;
    // A day the tiles do not list has no tile to mark; the server still knows which reward it is.
    if (auto* tile = currentItem.Get())
        tile->Click(isDouble);
    else
        StartTask(GetReward(isDouble));
}

Task<> MenuDailyRewards::GetReward(bool isDouble) {
    // Set before the first wait, so a second press during the 0.3 seconds or the request is turned
    // away by Claim.
    claiming = true;
    SetInteractable(rewardButton, false);
    SetInteractable(rewardButtonDouble, false);
    co_await Seconds(0.3f);
    CloseModal();
    MenuLoading::Active();
    // Starts out as an error, so that without a data store the code takes the same alert path as a
    // failed request.
    ServerReply<RescueRewardResponse> reply{ServerError{1, "no data store"}, nullptr};
    if (auto* store = DataController::data.Get()) reply = co_await store->RecuseRewardDailyRewards(isDouble);
    MenuLoading::Disable();
    co_await WaitUntil([] { return MenuLoading::IsActive(); });
    if (reply.error || !reply.data) {
        if (auto* alert = MenuAlert::data.Get()) alert->Active("");
        // The failure path must clear this too, or StartRewards would go on waiting for the
        // pop-up.
        active = false;
        co_return;
    }
    // Waits for the reveal to end, so the money display is refreshed and the pop-up reported
    // finished only afterwards.
    co_await lootBoxControllerScript.ShowAllItems(*reply.data, true);
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    active = false;
}

// --- The launch's step ---

void MenuRewardsStart::Awake() {
    Instance = this;
}

void MenuRewardsStart::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuRewardsStart::ShowRewards() {
    auto* loader = SceneLoader::loader.Get();
    auto* user = MenuUser();
    // Goes on only when the last scene message is "START" and the player has some xp; a user
    // record with 0 xp gets no daily rewards at launch.
    if (!loader || loader->GetLastSceneMessage() != "START" || !user || user->xp == 0) return;
    // Set before the task starts, so code asking Active() already sees the step as pending during
    // the frames StartRewards spends waiting.
    dailyRewards = active = user->rewards.dailyRewards.canRescue;
    StartTask(StartRewards());
}

Task<> MenuRewardsStart::StartRewards() {
    co_await NextFrame{};
    co_await WaitUntil([] {
        auto* congratulations = MenuCongratulations::data.Get();
        // A missing screen counts as a finished one, here and in the bundle check below, so a menu
        // without it does not hold up the queue.
        return !congratulations || !congratulations->Active();
    });
    co_await NextFrame{};
    // The bundle offer opens once the congratulations are gone; the daily rewards wait until it has closed.
    co_await WaitUntil([] {
        auto* offer = MenuBundleStart::Instance.Get();
        auto* bundle = MenuBundle::Instance.Get();
        return (!offer || !offer->Active()) && (!bundle || !bundle->Active());
    });
    if (dailyRewards)
        if (auto* popUp = MenuDailyRewards::Instance.Get()) {
            popUp->OpenDailyRewards();
            // Active() stays true through the claim and the reveal, so this wait covers both. It
            // watches a Ref, so it also ends if the pop-up is destroyed.
            co_await WaitUntil([popUp = Ref<MenuDailyRewards>(popUp)] { return !popUp || !popUp->Active(); });
        }
    active = false;
}

} // namespace gf

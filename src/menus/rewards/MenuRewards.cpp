/*
 * Builds the trophy road once from the settings and the badge sprites, then redraws its state from
 * the player's record whenever the screen opens or a claim succeeds. Build merges badges and
 * reward tiles into slots and fills itemsScript, the list that bars, scrolling, statuses and
 * animations all read. SetValues sizes the two bars and lets ComputeStatuses decide which tile can
 * be claimed. A tap on that tile runs Rescue, which asks the server, refreshes the whole road
 * through UpdateItems and then plays the reveal.
 */
#include "menus/rewards/MenuRewards.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuSprites.h"
#include "menus/hub/MenuMenus.h"
#include "menus/reveal/MenuLootBoxController.h"
#include "menus/tips/MenuTips.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuRewards);
GF_BEHAVIOUR(MenuRewardsBadge);
GF_BEHAVIOUR(MenuRewardsLoot);
GF_OPERATION(MenuRewardsLoot, Click);

// --- Badges ---

std::vector<MenuRewardBadgeItem> MenuRewardsBadge::GetBadgeItems() {
    // The index of a sprite is also the rank passed to the progress formula, so the order of the
    // badge images decides which threshold each badge gets.
    std::vector<MenuRewardBadgeItem> badges;
    auto* sprites = MenuSprites::data.Get();
    if (!sprites) return badges;
    const auto& images = sprites->GetBadgesImages();
    for (std::size_t k = 0; k < images.size(); ++k)
        badges.push_back({images[k], ServerLogicPlayerProgress::PlayerRankMaxTrophies(int(k))});
    return badges;
}

void MenuRewardsBadge::SetValues(const Sprite& sprite, int threshold) {
    trophies = threshold;
    SetText(trophiesText, std::to_string(threshold));
    if (auto* image = badgeImage.Get()) image->sprite = sprite;
}

// --- Reward tiles ---

void MenuRewardsLoot::SetValues(const TrophiesRoadRewardItem& reward) {
    item = reward;
    // The tile gets a controller of its own, so the limit of one free chest counts per tile and
    // not for the whole road.
    lootBoxControllerScript = std::make_shared<MenuLootBoxController>();
    SetText(trophiesText, std::to_string(reward.trophies));
    SetText(valueText, std::to_string(reward.value));
}

// Details carries the chest id as text or the card's word, and stays unset for other kinds. A
// chest without data gives "0", a card without data the Shield word.
MenuRewardItemInfo MenuRewardsLoot::GetInfo(const RewardItem& reward, int trophies, int previewTrophies) {
    MenuRewardItemInfo info;
    info.type = reward.type;
    if (reward.type == "chest")
        info.details = std::to_string(reward.details.chest ? reward.details.chest->id : 0);
    else if (reward.type == "card")
        info.details = std::string(CardTypeWord(reward.details.card ? reward.details.card->type : CardTypes::Shield));
    info.trophies = trophies;
    info.previewTrophies = previewTrophies;
    return info;
}

MenuRewardItemInfo MenuRewardsLoot::ItemInfo(int previewTrophies) const {
    return GetInfo(item, item.trophies, previewTrophies);
}

void MenuRewardsLoot::Click() {
    // The claiming flag covers the time the request is out, when the status is still Available and
    // a second tap would otherwise send another claim.
    if (status != MenuRewardsItemStatus::Available || claiming) return;
    StartTask(Rescue());
}

// The order matters: the flag and the loading overlay are released before the reply is examined,
// so a failed claim leaves the tile ready for another try. The reveal comes after the road is
// refreshed, and the claimed tick only after the reveal has ended.
Task<> MenuRewardsLoot::Rescue() {
    auto* store = DataController::data.Get();
    if (!store) co_return;
    claiming = true;
    MenuLoading::Active();
    auto reply = co_await store->RecuseRewardTrophyRoad();
    MenuLoading::Disable();
    claiming = false;
    if (reply.error || !reply.data) {
        co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
        if (auto* alert = MenuAlert::data.Get()) alert->Active("");
        co_return;
    }
    if (auto* road = MenuRewards::data.Get()) road->UpdateItems();
    // UpdateItems only starts claim markers and stops none, so this tile has to take its own down.
    AnimatorUtilities::AnimateElementByObject(getItObj, REWARD_GET_IT_TAG, false);
    // The controller outlives this tile's next claim, which makes a new one.
    auto reveal = lootBoxControllerScript;
    co_await reveal->ShowAllItems(*reply.data, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    // AnimateAvailable ignores claimed tiles, so the tick of a fresh claim is started here, with a
    // tag different from the one used when the screen opens.
    AnimatorUtilities::AnimateElementByObject(checkedObj, REWARD_CHECKED_CLICK_TAG, true);
}

void MenuRewardsLoot::ActiveStatusAnimation() {
    if (status == MenuRewardsItemStatus::Available)
        AnimatorUtilities::AnimateElementByObject(getItObj, REWARD_GET_IT_TAG, true);
    else if (status == MenuRewardsItemStatus::Rescued)
        AnimatorUtilities::AnimateElementByObject(checkedObj, REWARD_CHECKED_TAG, true);
}

// Leaving reverses the claim marker, while a claimed tick has a separate closing animation that is
// started instead. Unavailable tiles have nothing to stop.
void MenuRewardsLoot::DisableStatusAnimation() {
    if (status == MenuRewardsItemStatus::Available)
        AnimatorUtilities::AnimateElementByObject(getItObj, REWARD_GET_IT_TAG, false);
    else if (status == MenuRewardsItemStatus::Rescued)
        AnimatorUtilities::AnimateElementByObject(checkedObj, REWARD_CHECKED_OUT_TAG, true);
}

void MenuRewardsLoot::AnimateAvailable() {
    if (status == MenuRewardsItemStatus::Available)
        AnimatorUtilities::AnimateElementByObject(getItObj, REWARD_GET_IT_TAG, true);
}

// --- The road ---

void MenuRewards::Awake() {
    data = this;
}

void MenuRewards::OnDestroy() {
    // Cleared only while it still points here, so a newer road that has already registered itself
    // stays reachable.
    if (data.Get() == this) data = nullptr;
}

void MenuRewards::Start() {
    Build();
}

// A plain two-way merge, so both lists must already be in ascending order. Badges at 0 and 100
// with tiles at 50 and 100 give badge 0, tile 0, tile 1, badge 1: the strict comparison lets the
// tile win the tie at 100.
std::vector<MenuRewards::Slot> MenuRewards::MergeSlots(const std::vector<int>& badgeTrophies,
                                                       const std::vector<int>& itemTrophies) {
    std::vector<Slot> slots;
    std::size_t p = 0, r = 0;
    while (p < badgeTrophies.size() || r < itemTrophies.size()) {
        bool badge = r >= itemTrophies.size() || (p < badgeTrophies.size() && badgeTrophies[p] < itemTrophies[r]);
        slots.push_back({badge, int(badge ? p++ : r++)});
    }
    return slots;
}

// Start, Setup and Click all call this, and whichever comes first with the settings loaded does
// the work. The flag is set only after that check, so a call that came too early is simply
// repeated by the next one.
void MenuRewards::Build() {
    if (built) return;
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return;
    built = true;
    rewardSettings = store->settings->reward.trophiesRoad;
    auto badges = MenuRewardsBadge::GetBadgeItems();
    std::vector<int> badgeTrophies, itemTrophies;
    for (const auto& badge : badges) badgeTrophies.push_back(badge.trophies);
    for (const auto& reward : rewardSettings.items) itemTrophies.push_back(reward.trophies);
    auto slots = MergeSlots(badgeTrophies, itemTrophies);
    if (auto* content = scrollContant.Get())
        content->size = Vec2(LINE_ITEM_START + LINE_ITEM_SPACE * float(slots.size()), content->size.y);
    Node* container = rewardItemsContainer.Get();
    if (!container) return;
    // Tiles are placed by their slot number, not by how many were created: slot 0 sits at 400 +
    // 120 = 520 and slot 2 at 1520. A slot that had to be skipped therefore leaves a gap and does
    // not shift those after it.
    auto& library = Content::Get();
    for (std::size_t a = 0; a < slots.size(); ++a) {
        const Slot& slot = slots[a];
        // Template names come from the scene alone; a reward's own words only pick among them.
        std::string prefab = slot.badge ? badgePrefab : GetPrefab(rewardSettings.items[size_t(slot.index)]);
        if (prefab.empty() && !slot.badge) prefab = otherItemPrefab;
        if (prefab.empty() || !library.HasTemplate(prefab)) {
            // A slot is still needed: every later tile keeps its place on the road and in the claim order.
            prefab = slot.badge ? badgePrefab : otherItemPrefab;
            if (prefab.empty() || !library.HasTemplate(prefab)) continue;
        }
        Node& obj = library.Instantiate(prefab, *container);
        // Named by kind and place, so that each slot has a path of its own.
        obj.name = (slot.badge ? "Rank" : "Reward") + std::to_string(slot.index + 1);
        if (auto* rect = obj.Get<RectTransform>())
            rect->at = Vec2(LINE_ITEM_START + ITEM_HALF + LINE_ITEM_SPACE * float(a), -20);
        MenuRewardsItem* script = nullptr;
        if (slot.badge) {
            if (auto* badge = obj.Get<MenuRewardsBadge>()) {
                badge->SetValues(badges[size_t(slot.index)].sprite, badges[size_t(slot.index)].trophies);
                script = badge;
            }
        } else if (auto* loot = obj.Get<MenuRewardsLoot>()) {
            loot->SetValues(rewardSettings.items[size_t(slot.index)]);
            script = loot;
        }
        // An object without the expected behaviour stays in the scene but is left out of both
        // lists, so it counts neither for the bars nor for the claim order. The two lists stay
        // parallel.
        if (!script) continue;
        items.push_back(&obj);
        itemsScript.push_back(script);
    }
}

// An empty result means that no tile fits this kind or its data is absent; Build then falls back
// to otherItemPrefab.
std::string MenuRewards::GetPrefab(const RewardItem& item) const {
    if (item.type == "chest") return GetChestPrefab(item.details.chest ? item.details.chest->id : 0);
    if (item.type == "card") return item.details.card ? GetCardPrefab(item.details.card->type) : "";
    if (item.type == "chips") return chipsItemPrefab;
    if (item.type == "silver") return silverItemPrefab;
    if (item.type == "gold") return goldItemPrefab;
    return "";
}

std::string MenuRewards::GetChestPrefab(int chestId) const {
    switch (chestId) {
    case 1:
        return boxItemPrefab;
    case 2:
        return bigBoxItemPrefab;
    case 3:
        return megaBoxItemPrefab;
    default:
        return "";
    }
}

std::string MenuRewards::GetCardPrefab(CardTypes cardType) const {
    switch (cardType) {
    case CardTypes::Shield:
        return cardShieldItemPrefab;
    case CardTypes::Damage:
        return cardDamageItemPrefab;
    case CardTypes::Motor:
        return cardMotorItemPrefab;
    case CardTypes::Turbo:
        return cardTurboItemPrefab;
    case CardTypes::Rotate:
        return cardRotateItemPrefab;
    }
    return "";
}

// Also fills the hub's reward widget, through SetValues, before the road has ever been opened.
void MenuRewards::Setup() {
    Build();
    SetValues(true);
}

void MenuRewards::Click() {
    Build();
    SetValues(true);
    ActiveItemsAnimation();
    if (auto* sound = audioSource.Get()) sound->Play();
    if (auto* tips = MenuTips::Instance.Get()) tips->SaveTipIfShowed(MenuTips::TipType::TROPHY_ROAD);
}

void MenuRewards::ActiveItemsAnimation() {
    for (auto& slot : itemsScript)
        if (auto* s = slot.Get()) s->ActiveStatusAnimation();
}

void MenuRewards::Exit() {
    if (auto* sound = audioSource.Get()) sound->Stop();
    for (auto& slot : itemsScript)
        if (auto* s = slot.Get()) s->DisableStatusAnimation();
}

// Keeps the scroll position, so the road does not jump under the player after a claim. Only claim
// markers are started, which lights up the next tile without replaying the ticks of the claimed
// ones.
void MenuRewards::UpdateItems() {
    SetValues(false);
    for (auto& slot : itemsScript)
        if (auto* s = slot.Get()) s->AnimateAvailable();
}

// Covers badges as well as tiles, since bars and scrolling measure along all slots. The claim
// order uses tiles alone and collects its own list in SetNextCanOpenItem.
std::vector<int> MenuRewards::Thresholds() const {
    std::vector<int> thresholds;
    for (const auto& slot : itemsScript)
        if (auto* s = slot.Get()) thresholds.push_back(s->Trophies());
    return thresholds;
}

void MenuRewards::SetValues(bool updScroll) {
    auto* user = MenuUser();
    if (!user) return;
    int record = user->rewards.trophyRoad ? user->rewards.trophyRoad->maxTrophies : 0;
    SetText(trophiesTotal, std::to_string(user->trophies));
    float x1 = SetLine(user->trophies);
    float x2 = SetLine(record);
    // The record bar starts where the current one ends and covers only the difference. With ends
    // at 5250 and 5500 it sits at 5250 and is 250 wide; a record below the current trophies gives
    // width 0 and not a negative one.
    if (auto* line = trophiesLine.Get()) line->size = Vec2(x1, line->size.y);
    if (auto* line = trophiesLineMax.Get()) {
        line->size = Vec2(std::max(0.0f, x2 - x1), line->size.y);
        line->at = Vec2(x1, line->at.y);
    }
    SetNextCanOpenItem(updScroll);
}

// Each gap between slots has the same length whatever its trophy span, so the value is
// interpolated within its gap. The base is 400 + 4000 + 100 = 4500. For thresholds 100, 200, 400,
// a value of 50 ends at 4400, 300 at 4500 + 500 + 250 = 5250, and 500 at 5500 + 100 = 5600.
float MenuRewards::LineLength(const std::vector<int>& t, int trophies) {
    const float base = LINE_ITEM_START + LINE_BASE_START + ITEM_START;
    std::size_t n = t.size();
    if (n == 0) return base;
    std::size_t i = 0;
    while (i < n && !(trophies < t[i])) ++i;
    float value = float(trophies);
    if (i == 0) {
        // Below the first threshold; a first threshold of 0 or less leaves nothing to divide.
        float share = t[0] > 0 ? value / float(t[0]) : 0.0f;
        return base - LINE_ITEM_START / 2 + share * LINE_ITEM_START / 2;
    }
    // The search stopped with t[i - 1] <= trophies < t[i], so the divisor is above zero even when
    // other thresholds are equal.
    if (i < n)
        return base + LINE_ITEM_SPACE * float(i - 1) +
               LINE_ITEM_SPACE * (value - float(t[i - 1])) / float(t[i] - t[i - 1]);
    // Past the last slot: the last step sets the pace; two equal last thresholds (or a single slot) give the
    // whole end piece rather than a division by zero.
    float step = n >= 2 ? float(t[n - 1] - t[n - 2]) : 0.0f;
    float share = step > 0 ? std::min(1.0f, (value - float(t[n - 1])) / step) : 1.0f;
    return base + LINE_ITEM_SPACE * float(n - 1) + share * LINE_ITEM_END;
}

float MenuRewards::SetLine(int trophies) const {
    return LineLength(Thresholds(), trophies);
}

float MenuRewards::ScrollPosition(const std::vector<int>& t, int trophies) {
    std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n && !(trophies < t[i])) ++i;
    // A road of four slots or fewer fits the view.
    if (n <= 4) return 0;
    // Counts the slots reached and keeps about two of them to the left: with 12 slots and 5
    // reached, (5 - 2) / 8 = 0.375. The count becomes a float before the subtraction, because an
    // unsigned 1 - 2 would wrap to a huge number.
    return std::clamp((float(i) - 2) / float(n - 4), 0.0f, 1.0f);
}

void MenuRewards::SetScroll(int trophies) {
    if (auto* scroll = scrollRect.Get()) scroll->SetHorizontalPosition(ScrollPosition(Thresholds(), trophies));
}

// Here nextItemOrder counts from 1, and c numbers the reached tiles up to one past it. With tiles
// at 10, 20, 30, 40, a record of 30 and order 2, the first is Rescued, the second Available, the
// others Unavailable, and info is 1. The third is reached but must wait its turn. Order 0 makes no
// tile Available.
MenuRewards::Statuses MenuRewards::ComputeStatuses(const std::vector<int>& tiles, int maxTrophies, int nextItemOrder) {
    Statuses out;
    int c = 0;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        using Status = MenuRewardsLoot::MenuRewardsItemStatus;
        Status status = Status::Unavailable;
        if (maxTrophies >= tiles[k]) {
            if (nextItemOrder >= c) ++c;
            if (c == nextItemOrder) {
                status = Status::Available;
                // Ends up as the threshold of the last claimed or claimable tile, so opening the
                // screen scrolls there; it stays 0 when there is neither.
                out.scrollTrophies = tiles[k];
                out.info = int(k);
            } else if (nextItemOrder > c) {
                status = Status::Rescued;
                out.scrollTrophies = tiles[k];
            } else if (!out.info) {
                out.info = int(k);
            }
        } else if (!out.info) {
            // When every reached tile is claimed, the widget shows the first one still out of
            // reach.
            out.info = int(k);
        }
        out.status.push_back(status);
    }
    return out;
}

void MenuRewards::SetNextCanOpenItem(bool updScroll) {
    auto* user = MenuUser();
    if (!user) return;
    const auto& road = user->rewards.trophyRoad;
    std::vector<MenuRewardsLoot*> tiles;
    std::vector<int> thresholds;
    for (auto& slot : itemsScript)
        if (auto* loot = dynamic_cast<MenuRewardsLoot*>(slot.Get())) {
            tiles.push_back(loot);
            thresholds.push_back(loot->Trophies());
        }
    // A player without road data counts as record 0 and order 0, which leaves every tile
    // unclaimable.
    auto result = ComputeStatuses(thresholds, road ? road->maxTrophies : 0, road ? road->nextItemOrder : 0);
    for (std::size_t k = 0; k < tiles.size(); ++k) tiles[k]->SetStatus(result.status[k]);
    if (auto* widget = MenuPlayerReward::data.Get()) {
        if (result.info) {
            int k = *result.info;
            // The widget also gets the threshold of the tile before, or 0 for the first tile;
            // badges in between are not counted.
            MenuRewardItemInfo info = tiles[size_t(k)]->ItemInfo(k > 0 ? thresholds[size_t(k - 1)] : 0);
            widget->SetReward(&info);
        } else {
            widget->SetReward(nullptr);
        }
    }
    if (updScroll) SetScroll(result.scrollTrophies);
}

} // namespace gf

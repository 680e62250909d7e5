/*
 * Builds the reward page once from the season's settings and then marks it from the player's level
 * and claims. Setup creates a line per level, the extra tile at the end and a tile per reward on
 * each track; SetUserData sizes the progress line, marks the tiles and scrolls to the next reward.
 * Tiles are matched to claims by their index in the lists, so list order is reward order. A press
 * on the current tile goes through ClickRewardItem, which claims from the server, updates the
 * profile, reveals the items and then has MenuGearPass refresh the marks.
 */
#include "menus/gearpass/MenuGearPassRewards.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicRaceBattlePass.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"
#include "menus/garage/MenuCarSelectionUtilities.h"
#include "menus/gearpass/MenuGearPass.h"
#include "menus/gearpass/MenuGearPassActivate.h"
#include "menus/hub/MenuMenus.h"
#include "menus/reveal/MenuLootBoxController.h"
#include "menus/store/MenuStoreItem.h"
#include "menus/wallet/MenuMoney.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuGearPassRewardsLevelLine);
GF_BEHAVIOUR(MenuGearPassRewardsItemCoin);
GF_BEHAVIOUR(MenuGearPassRewardsItemCard);
GF_BEHAVIOUR(MenuGearPassRewardsItemChest);
GF_BEHAVIOUR(MenuGearPassRewardsItemCarItem);
GF_BEHAVIOUR(MenuGearPassRewardsItemCar);
GF_BEHAVIOUR(MenuGearPassRewardsItemEmpty);
GF_BEHAVIOUR(MenuGearPassRewardsItemLast);
GF_BEHAVIOUR(MenuGearPassRewards);
GF_OPERATION(MenuGearPassRewardsItemCoin, Click);
GF_OPERATION(MenuGearPassRewardsItemCard, Click);
GF_OPERATION(MenuGearPassRewardsItemChest, Click);
GF_OPERATION(MenuGearPassRewardsItemCarItem, Click);
GF_OPERATION(MenuGearPassRewardsItemCar, Click);
GF_OPERATION(MenuGearPassRewardsItemEmpty, Click);
GF_OPERATION(MenuGearPassRewardsItemLast, Click);
GF_OPERATION(MenuGearPassRewards, OpenActivate);

namespace {

// Points into the profile's own pass, or is null without one, so use the result at once and do not
// keep it.
const UserDataSeasonBattlePassLevelSettings* ProfileCurve() {
    auto* store = DataController::data.Get();
    auto* pass = store && store->user ? store->user->season.battlePass.get() : nullptr;
    return pass ? &pass->levelSettings : nullptr;
}

} // namespace

// --- Level lines ---

void MenuGearPassRewardsLevelLine::Setup(int level) {
    SetText(levelText, std::to_string(level));
    const auto* curve = ProfileCurve();
    int chips = curve ? ServerLogicRaceBattlePass::CalculateNextLevelChips(*curve, level - 1) : 0;
    SetText(chipsText, std::to_string(chips));
}

void MenuGearPassRewardsLevelLine::SetComplete(bool active) {
    if (auto* done = completedObj.Get()) done->SetActive(active);
}

// --- Tiles ---

void MenuGearPassRewardsItem::Setup(const SettingsSeasonBattlePassPurchasesPlusReward* reward,
                                    const std::string& trackType) {
    SetupReward(reward);
    // Both marks are switched on here; from then on SetChecked and SetGetIt control them through
    // their animations.
    if (auto* checked = checkedObj.Get()) checked->SetActive(true);
    if (auto* getIt = getitObj.Get()) getIt->SetActive(true);
    type = trackType;
}

void MenuGearPassRewardsItem::UnlockPaid(bool active) {
    if (auto* lock = lockObj.Get()) lock->SetActive(!active);
}

// A soft call acts only on the tile that was waiting to be claimed. Tiles checked earlier are not
// current, so they do not replay the animation.
void MenuGearPassRewardsItem::SetChecked(bool soft) {
    if (soft && !current) return;
    AnimatorUtilities::DOTweenAnimationRewindByObject(getitObj);
    AnimatorUtilities::AnimateElementByObject(checkedObj, CHECKED_TAG, true);
    current = false;
}

// The current flag set here is what lets Click through, so a tile that was not marked ignores
// presses.
void MenuGearPassRewardsItem::SetGetIt(bool soft) {
    if (soft && current) return;
    AnimatorUtilities::AnimateElementByObject(getitObj, GET_IT_TAG, true);
    current = true;
}

void MenuGearPassRewardsItem::Click() {
    if (!current) return;
    // The request names the track, not the tile. The task is started on the rewards page, whose
    // claiming flag is shared by all tiles.
    if (auto* rewards = MenuGearPassRewards::Instance.Get()) rewards->StartTask(rewards->ClickRewardItem(type));
}

void MenuGearPassRewardsItemCoin::SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) {
    if (reward) SetText(valueText, std::to_string(reward->value));
}

void MenuGearPassRewardsItemCard::SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) {
    if (reward) SetText(valueText, std::to_string(reward->value));
}

void MenuGearPassRewardsItemChest::SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) {
    auto* text = valueText.Get();
    if (!text) return;
    // A single chest needs no number, so the label is hidden for a value of 1 or less; a value of
    // 3 shows 3 followed by a smaller x.
    bool many = reward && reward->value > 1;
    text->node().SetActive(many);
    if (many) text->SetText(std::to_string(reward->value) + "<size=70%>x");
}

void MenuGearPassRewardsItemCarItem::SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) {
    // An item id of 0 counts as no item and leaves the tile's details untouched.
    if (!reward || !reward->details.carItem || reward->details.carItem->itemId == 0) return;
    auto* store = DataController::data.Get();
    if (!store) return;
    carItem = CarsUtilities::GetItem(store->AllCarItems(), *reward->details.carItem);
    if (carItem)
        if (auto* shown = details.Get()) shown->UpdateDetails(*carItem, reward->value, reward->details.carItem->level);
}

void MenuGearPassRewardsItemLast::Active(bool active) {
    if (active) {
        AnimatorUtilities::AnimateElement(LAST_REWARD_TAG, true);
        SetGetIt(false);
    } else {
        AnimatorUtilities::DOTweenAnimationRewind(LAST_REWARD_TAG);
        SetChecked(false);
    }
}

// --- The tracks ---

void MenuGearPassRewards::Awake() {
    Instance = this;
}

void MenuGearPassRewards::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuGearPassRewards::Start() {
    lootBoxControllerScript = std::make_shared<MenuLootBoxController>();
    auto* store = DataController::data.Get();
    // A pass already subscribed when the page starts has no use for the buy button.
    auto* pass = store && store->user ? store->user->season.battlePass.get() : nullptr;
    if (pass && pass->subscribed) DisableBuyButton();
}

// Picks the template by reward type. Whatever has no match, be it an unknown type, a car or card
// without an entry or a chest out of range, gets the empty tile.
std::string MenuGearPassRewards::GetPrefab(const SettingsSeasonBattlePassPurchasesPlusReward* reward) const {
    if (!reward) return emptyRewardPrefab;
    const auto& type = reward->type;
    if (type == "silver") return silverRewardPrefab;
    if (type == "gold") return goldRewardPrefab;
    if (type == "car_item") return carItemRewardPrefab;
    if (type == "car") {
        int id = reward->details.car ? reward->details.car->id : 0;
        for (const auto& entry : carsRewardPrefab)
            if (const auto* car = MenuCarSelectionUtilities::GetCarByTag(TagName(entry.car)); car && car->id == id)
                return entry.prefab;
        return emptyRewardPrefab;
    }
    if (type == "chest") {
        int id = reward->details.chest ? reward->details.chest->id : 0;
        // Chest ids start at 1 and the list at 0, so id 1 takes entry 0. A reward without chest
        // details has id 0 and fails the range check.
        if (id >= 1 && id <= int(chestsRewardPrefab.size())) return chestsRewardPrefab[size_t(id - 1)];
        return emptyRewardPrefab;
    }
    if (type == "card") {
        if (reward->details.card)
            for (const auto& entry : cardsRewardPrefab)
                if (entry.type == reward->details.card->type) return entry.obj;
        return emptyRewardPrefab;
    }
    return emptyRewardPrefab;
}

MenuGearPassRewardsItem* MenuGearPassRewards::GetRewardScript(const SettingsSeasonBattlePassPurchasesPlusReward* reward,
                                                              Node& container, const std::string& type) {
    auto& library = Content::Get();
    std::string prefab = GetPrefab(reward);
    // A missing template is replaced by the empty tile rather than skipped: a gap would shift the
    // later tiles and the claim count would mark the wrong ones. Null is returned only if the
    // empty template is missing too or the created node carries no tile.
    if (prefab.empty() || !library.HasTemplate(prefab)) prefab = emptyRewardPrefab;
    if (prefab.empty() || !library.HasTemplate(prefab)) return nullptr;
    Node& obj = library.Instantiate(prefab, container);
    // Named by track and level, so that each tile has a path of its own.
    obj.name = std::string(type == "paid" ? "Paid" : "Free") + std::to_string(container.Children().size());
    auto* tile = obj.Get<MenuGearPassRewardsItem>();
    if (tile) tile->Setup(reward, type);
    return tile;
}

// Appends to the line and tile lists without clearing them, so it is meant to run once, before
// SetUserData.
void MenuGearPassRewards::Setup(int maxLevel) {
    auto* store = DataController::data.Get();
    auto& library = Content::Get();
    Node* lines = levelLineContainer ? &levelLineContainer->node() : nullptr;
    if (lines && library.HasTemplate(levelLinePrefab))
        for (int level = 1; level <= maxLevel; ++level) {
            Node& obj = library.Instantiate(levelLinePrefab, *lines);
            obj.name = "Level" + std::to_string(level);
            if (auto* line = obj.Get<MenuGearPassRewardsLevelLine>()) {
                line->Setup(level);
                levelLineScripts.push_back(line);
            }
        }
    if (lines && library.HasTemplate(lastRewardObj)) {
        Node& obj = library.Instantiate(lastRewardObj, *lines);
        obj.name = "Extra";
        if (auto* last = obj.Get<MenuGearPassRewardsItemLast>()) {
            // The extra tile has no reward record, and its claims are sent under the free track.
            last->Setup(nullptr, "free");
            lastRewardScript = last;
        }
    }
    if (store && store->settings) {
        const auto& rewards = store->settings->season.battlePass.rewards;
        if (auto* free = freeContainer.Get())
            for (const auto& reward : rewards.free)
                if (auto* tile = GetRewardScript(&reward, *free, "free")) freeRewardsScripts.push_back(tile);
        if (auto* paid = paidContainer.Get())
            for (const auto& reward : rewards.paid)
                if (auto* tile = GetRewardScript(&reward, *paid, "paid")) paidRewardsScripts.push_back(tile);
    }
    // The page is as wide as its lines and the extra tile.
    if (auto* content = scrollContent.Get(); content && !levelLineScripts.empty()) {
        auto* row = levelLineContainer.Get();
        auto* first = levelLineScripts.front()->node().Get<RectTransform>();
        float step = (first ? first->size.x : 0) + (row ? row->spacing : 0);
        // One step is a line's width plus the spacing, and the extra tile counts as one more line.
        // With 30 lines, a step of 120 and padding of 10 the width is 20 + 120 * 31 = 3740.
        content->size.x = 2 * (row ? row->padding : 0) + step * float(levelLineScripts.size() + 1);
    }
}

// Needs the tiles and lines from Setup. Marks are applied without soft, so the whole page is
// brought to the given state whatever it showed before.
void MenuGearPassRewards::SetUserData(int chips, int level, int nextLevelChips, int previusLevelChips,
                                      const UserDataSeasonBattlePassRewards& userRewards, bool subscribed) {
    CalculateLine(chips, level, nextLevelChips, previusLevelChips, userRewards);
    CalculateLineLevel(level);
    SetCurrentReward(level, userRewards, subscribed, false);
    ScrollToReward(userRewards, subscribed);
}

void MenuGearPassRewards::UnlockPaid(bool active) {
    for (auto& tile : paidRewardsScripts)
        if (auto* t = tile.Get()) t->UnlockPaid(active);
}

// On each track the tiles below the claim count are checked and the one at the count becomes
// claimable, provided the level has reached it. With 4 claimed at level 7, tiles 0 to 3 are
// checked, tile 4 is offered and tiles 5 and 6 are left as they are.
void MenuGearPassRewards::SetCurrentReward(int level, const UserDataSeasonBattlePassRewards& rewards, bool subscribed,
                                           bool soft) {
    auto mark = [&](std::vector<Ref<MenuGearPassRewardsItem>>& tiles, int claimed) {
        // Capped at the track's length: once everything is claimed no index equals k, so no tile
        // is offered.
        int k = std::min(claimed, int(tiles.size()));
        for (int i = 0; i < int(tiles.size()) && i < level; ++i)
            if (auto* tile = tiles[size_t(i)].Get()) {
                if (i < k)
                    tile->SetChecked(soft);
                else if (i == k)
                    tile->SetGetIt(soft);
            }
    };
    mark(freeRewardsScripts, rewards.free);
    if (!subscribed) return;
    mark(paidRewardsScripts, rewards.paid);
    if (auto* last = lastRewardScript.Get()) {
        int n = int(levelLineScripts.size());
        // With 30 lines and 30 free claims, level 32 and one extra claimed give 31 < 32, so the
        // tile is offered; a second extra claim makes it 32 < 32 and it is checked.
        bool claimable = rewards.free >= n && n + rewards.extra < level;
        if (claimable) {
            AnimatorUtilities::AnimateElement(MenuGearPassRewardsItemLast::LAST_REWARD_TAG, true);
            last->SetGetIt(soft);
        } else {
            AnimatorUtilities::DOTweenAnimationRewind(MenuGearPassRewardsItemLast::LAST_REWARD_TAG);
            last->SetChecked(soft);
        }
    }
}

// Length of the progress line in page units, from the number of lines n, line width w, spacing s,
// padding b and the line's own offset x. With w 100, s 20, b 10, x 0, level 3 and chips halfway to
// the next level, it is 120 * 2 + 10 + 120 * 0.5 = 310.
float MenuGearPassRewards::LineWidth(int n, float w, float s, float b, float x, int chips, int level,
                                     int nextLevelChips, int previusLevelChips,
                                     const UserDataSeasonBattlePassRewards& rewards) {
    int a = std::min(n, level);
    float c = 0;
    // Beyond the last line, an unclaimed extra reward fills the whole last step. Otherwise the
    // step shows the share of chips between the two thresholds: 250 between 200 and 300 gives 0.5.
    // Equal thresholds would divide by zero, so the share then stays 0.
    if (a < level && rewards.extra + n < level)
        c = 1;
    else if (nextLevelChips != previusLevelChips)
        c = float(chips - previusLevelChips) / float(nextLevelChips - previusLevelChips);
    float width = (a == 0 ? (w + s) / 2 : 0) + (w + s) * float(a - 1) + (b - x) + (w + s) * c;
    // At level 0 with no chips, a step of 120 and padding of 10 give 60 - 120 + 10 = -50, which is
    // held at 0.
    return std::max(0.0f, width);
}

void MenuGearPassRewards::CalculateLine(int chips, int level, int nextLevelChips, int previusLevelChips,
                                        const UserDataSeasonBattlePassRewards& rewards) {
    auto* line = lineRect.Get();
    if (!line) return;
    auto* row = levelLineContainer.Get();
    float w = 0;
    if (!levelLineScripts.empty())
        if (auto* first = levelLineScripts.front()->node().Get<RectTransform>()) w = first->size.x;
    line->size.x = LineWidth(int(levelLineScripts.size()), w, row ? row->spacing : 0, row ? row->padding : 0,
                             line->at.x, chips, level, nextLevelChips, previusLevelChips, rewards);
}

void MenuGearPassRewards::CalculateLineLevel(int level) {
    for (int i = 0; i < int(levelLineScripts.size()); ++i)
        if (auto* line = levelLineScripts[size_t(i)].Get()) line->SetComplete(i < level);
}

void MenuGearPassRewards::ScrollToReward(const UserDataSeasonBattlePassRewards& rewards, bool subscribed) {
    auto* scroll = scrollRect.Get();
    if (!scroll) return;
    int n = int(levelLineScripts.size());
    // The next reward to collect has the claim count as its index. A subscriber has two tracks,
    // and the one further behind decides: 5 free and 2 paid claims scroll to index 2.
    int k = subscribed ? std::min(rewards.free, rewards.paid) : rewards.free;
    // Returns before the first line is read further down, which an empty list does not have.
    if (n == 0) {
        scroll->SetHorizontalPosition(0);
        return;
    }
    // Once all lines are claimed the view goes to the end of the page, where the extra tile
    // stands.
    if (k < 0 || k >= n) {
        scroll->SetHorizontalPosition(1);
        return;
    }
    // Line k at the start of the view, as far as the page reaches.
    auto* content = scrollContent.Get();
    auto* view = scroll->node().Get<RectTransform>();
    auto* row = levelLineContainer.Get();
    auto* first = levelLineScripts.front()->node().Get<RectTransform>();
    if (!content || !view || !first) return;
    float step = first->size.x + (row ? row->spacing : 0);
    float offset = (row ? row->padding : 0) + step * float(k);
    float range = content->size.x - view->LocalRect().width;
    // The position is a share of the distance the page can travel. A page of 3740 in a view of
    // 1040 travels 2700, so an offset of 610 gives about 0.23. Offsets near the end exceed the
    // range and are clamped to 1, and a page that fits its view stays at 0.
    scroll->SetHorizontalPosition(range > 0 ? std::clamp(offset / range, 0.0f, 1.0f) : 0.0f);
}

void MenuGearPassRewards::DisableBuyButton() {
    if (auto* button = subscribedButton.Get()) button->SetActive(false);
}

void MenuGearPassRewards::OpenActivate() {
    if (auto* modal = MenuGearPassActivate::Instance.Get()) modal->Show();
}

// Takes the track by value, so the coroutine owns the text it still needs after the server
// replies.
Task<> MenuGearPassRewards::ClickRewardItem(std::string type) {
    auto* web = WebRequests::service.Get();
    if (!web || claiming) co_return;
    // Set before the first wait, so a press on either track during the request returns at the
    // check above.
    claiming = true;
    MenuLoading::Active();
    auto reply = co_await web->SeasonBattlePassReward(type);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    MenuLoading::Disable();
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    claiming = false;
    // A failed claim leaves the tracks as they were.
    if (reply.error || !reply.data || reply.data->items.empty()) co_return;
    // The profile takes the claim before the reveal starts, because UpdateRewardRescue later reads
    // its counts from there.
    if (auto* store = DataController::data.Get()) store->SeasonBattlePassRewardRescue(*reply.data, type);
    // The local shared pointer keeps the controller alive for the whole reveal, and a new one is
    // made if Start has not created it yet.
    auto reveal = lootBoxControllerScript ? lootBoxControllerScript : std::make_shared<MenuLootBoxController>();
    co_await reveal->ShowAllItems(*reply.data, true);
    // The marks and the money are refreshed after the reveal ends, so the page changes once the
    // items have been shown.
    if (auto* pass = MenuGearPass::Instance.Get()) pass->UpdateRewardRescue();
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
}

} // namespace gf

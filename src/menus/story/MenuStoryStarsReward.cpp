/*
 * Turns a chapter's record and chest settings into a snapshot, then draws it as a star bar and a
 * row of chest views. The bar's Setup hands each view its entry and whether it may open. A tap on
 * a chest sends the request, writes the reply into the profile and plays the reveal, then reaches
 * the bar through its static data to rebuild the snapshot from the profile.
 */
#include "menus/story/MenuStoryStarsReward.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "menus/hub/MenuMenus.h"
#include "menus/wallet/MenuMoney.h"

namespace gf {

GF_BEHAVIOUR(MenuStoryStarsReward);
GF_BEHAVIOUR(MenuStoryStarsRewardLootbox);
GF_OPERATION(MenuStoryStarsRewardLootbox, ClickOpenChest);

// --- Bar ---

void MenuStoryStarsReward::Awake() {
    data = this;
}

void MenuStoryStarsReward::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

// Settings and record are paired by position, not by id. Chests past the end of a shorter
// chestsOpened count as not opened.
MenuStoryStarsRewardData
MenuStoryStarsReward::CreateStarsRewardData(const UserDataStoryChapter& record,
                                            const std::vector<SettingsDataStoryChapterChest>& chests) {
    MenuStoryStarsRewardData snapshot;
    snapshot.stars = record.stars;
    for (size_t i = 0; i < chests.size(); ++i)
        snapshot.lootboxes.push_back(
            {chests[i].id, chests[i].stars, i < record.chestsOpened.size() && record.chestsOpened[i]});
    return snapshot;
}

// Thresholds must rise, since each segment starts at the one before. With chests at 5, 10 and 15,
// 7 stars give one full third plus 2/5 of the next, about 0.47. A count equal to a threshold takes
// the second branch and still fills its whole segment, so 10 gives 2/3.
float MenuStoryStarsReward::CalculateStarsFill(int stars, const std::vector<SettingsDataStoryChapterChest>& chests) {
    if (chests.empty()) return 0;
    float share = 1.0f / float(chests.size());
    float fill = 0;
    int last = 0;
    for (const auto& chest : chests) {
        if (chest.stars < stars)
            fill += share;
        else if (last < stars && chest.stars > last)
            fill += float(stars - last) / float(chest.stars - last) * share;
        last = chest.stars;
    }
    return fill;
}

// With 12 stars, thresholds 5, 10 and 15 and nothing opened, only index 0 can open; once it is
// opened index 1 can, while index 2 still lacks stars.
bool MenuStoryStarsReward::CanOpen(const MenuStoryStarsRewardData& snapshot, size_t index) {
    if (index >= snapshot.lootboxes.size()) return false;
    const auto& chest = snapshot.lootboxes[index];
    bool previousOpened = index == 0 || snapshot.lootboxes[index - 1].userOpened;
    return !chest.userOpened && snapshot.stars >= chest.stars && previousOpened;
}

void MenuStoryStarsReward::Setup(int chapterNumber, const UserDataStoryChapter& record,
                                 const std::vector<SettingsDataStoryChapterChest>& chests) {
    chapter = chapterNumber;
    chestsReward = chests;
    userData = record;
    starsRewardData = CreateStarsRewardData(userData, chestsReward);
    currentStars = starsRewardData.stars;
    maxStars = chestsReward.empty() ? 0 : chestsReward.back().stars;
    starsFill = CalculateStarsFill(currentStars, chestsReward);
    if (auto* bar = lienImageFill.Get()) bar->SetFillAmount(0);
    if (auto* counter = coinsScript.Get()) {
        counter->UpdateCoin(0, nullptr, -1);
        counter->SetTextValue("[value]<size=75%>/" + std::to_string(maxStars));
        counter->UpdateText();
        // The callback scales starsFill, which is why that is computed above. It holds a Ref
        // instead of a bare this, so a call that finds the bar gone does nothing.
        counter->UpdateOnUpdate([self = Ref<MenuStoryStarsReward>(this)](float pct) {
            if (auto* reward = self.Get()) reward->OnStarsUpdate(pct);
        });
        counter->UpdateCoin(currentStars, nullptr, -1);
    } else if (auto* bar = lienImageFill.Get()) {
        bar->SetFillAmount(starsFill);
    }
    UpdateLootboxes();
}

void MenuStoryStarsReward::Show(bool active) {
    if (!active) {
        AnimatorUtilities::AnimateElement(STORY_STARS_REWARD_TAG, false);
        return;
    }
    if (!AnimatorUtilities::DOTweenAnimationIsComplete(STORY_STARS_REWARD_TAG) &&
        AnimatorUtilities::DOTweenAnimationIsOff(STORY_STARS_REWARD_TAG))
        AnimatorUtilities::AnimateElement(STORY_STARS_REWARD_TAG, true);
}

// Chapters count from 1, so chapter 2 reads index 1. With no profile or a chapter out of range,
// the record already held is used again. Only the chest views are redrawn; the counter and the
// bar's fill are left alone.
void MenuStoryStarsReward::RefreshAfterOpenLootbox() {
    auto* store = DataController::data.Get();
    if (store && store->user && chapter >= 1 && size_t(chapter) <= store->user->story.chapters.size())
        userData = store->user->story.chapters[size_t(chapter - 1)];
    starsRewardData = CreateStarsRewardData(userData, chestsReward);
    UpdateLootboxes();
}

void MenuStoryStarsReward::OnStarsUpdate(float pct) {
    if (auto* bar = lienImageFill.Get()) bar->SetFillAmount(starsFill * pct);
}

void MenuStoryStarsReward::UpdateLootboxes() {
    for (size_t i = 0; i < lootboxesScripts.size(); ++i) {
        auto* view = lootboxesScripts[i].Get();
        if (!view) continue;
        if (i >= starsRewardData.lootboxes.size()) {
            // A chapter with fewer chests than views keeps the rest out of sight.
            view->node().SetActive(false);
            continue;
        }
        view->node().SetActive(true);
        view->Setup(chapter, CanOpen(starsRewardData, i), starsRewardData.lootboxes[i]);
    }
}

// --- Chest ---

void MenuStoryStarsRewardLootbox::Setup(int chapterNumber, bool canOpen, const MenuStoryStarsRewardLootboxData& chest) {
    chapter = chapterNumber;
    chestId = chest.chestId;
    if (auto* check = checkObj.Get()) check->SetActive(chest.userOpened);
    if (auto* star = starObj.Get()) star->SetActive(!chest.userOpened);
    SetBox(chestId);
    SetStars(chest.stars);
    StartTask(ShowButton(canOpen));
}

// The range test comes before the skins are hidden, so an unknown id leaves the current skin
// showing.
void MenuStoryStarsRewardLootbox::SetBox(int id) {
    if (id < 1 || size_t(id) > boxes.size()) return;
    for (auto& box : boxes)
        if (auto* skin = box.Get()) skin->SetActive(false);
    if (auto* skin = boxes[size_t(id - 1)].Get()) skin->SetActive(true);
}

void MenuStoryStarsRewardLootbox::SetStars(int stars) {
    if (auto* text = starsText.Get()) text->SetText(std::to_string(stars));
}

bool MenuStoryStarsRewardLootbox::Interactable() const {
    auto* b = button.Get();
    return b && b->interactable;
}

// The reset and the interactable state apply at once; the animation starts at the end of the
// frame, and only for a chest that can open.
Task<> MenuStoryStarsRewardLootbox::ShowButton(bool canOpen) {
    AnimatorUtilities::ResetElementByObject(buttonObj);
    if (auto* b = button.Get()) b->SetInteractable(canOpen);
    if (!canOpen) co_return;
    co_await EndOfFrame{};
    AnimatorUtilities::AnimateElementByObject(buttonObj, STORY_STARS_REWARD_CHEST_GETIT_TAG, true);
}

void MenuStoryStarsRewardLootbox::ClickOpenChest() {
    // One request at a time: a second tap while the first runs would ask for the next chest too.
    if (opening) return;
    StartTask(OpenChestRequest());
}

Task<> MenuStoryStarsRewardLootbox::OpenChestRequest() {
    auto* web = WebRequests::service.Get();
    if (!web) co_return;
    // Set only once the service is known to exist, so the early return above cannot leave the
    // chest locked. It is cleared before the reply is examined, so an error or an empty reply
    // still allows another tap.
    opening = true;
    MenuLoading::Active();
    auto reply = co_await web->StoryOpenChest(chapter);
    MenuLoading::Disable();
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    opening = false;
    if (reply.error) {
        if (auto* alert = MenuAlert::data.Get()) alert->Active("");
        co_return;
    }
    if (!reply.data || reply.data->items.empty()) co_return;
    // The profile must take the reply before the bar refreshes, because the refresh reads the
    // opened chests from there. Wallet and bar wait for the reveal to end.
    if (auto* store = DataController::data.Get()) store->StoryChestRescue(chapter, *reply.data);
    co_await lootBoxControllerScript.ShowAllItems(*reply.data, true);
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    if (auto* bar = MenuStoryStarsReward::data.Get()) bar->RefreshAfterOpenLootbox();
}

} // namespace gf

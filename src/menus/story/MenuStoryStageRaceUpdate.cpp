#include "menus/story/MenuStoryStageRaceUpdate.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/reveal/MenuLootBoxUtilities.h"
#include "menus/tips/MenuOnboarding.h"
#include "menus/tips/MenuTips.h"
#include "menus/wallet/MenuMoney.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuStoryStageRaceUpdate);
GF_OPERATION(MenuStoryStageRaceUpdate, CloseCompleteStory);

namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

/// The member whose name is `tag` whatever its case: settings tags are taken as they come.
template <class E>
std::optional<E> ParseIgnoringCase(std::string_view tag) {
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::string wanted = lower(tag);
    int i = 0;
    for (const char* name : EnumNames<E>::names) {
        if (lower(name) == wanted) return E(i);
        ++i;
    }
    return std::nullopt;
}

void WalletToProfile() {
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
}

} // namespace

void MenuStoryStageRaceUpdate::Awake() {
    data = this;
}

void MenuStoryStageRaceUpdate::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuStoryStageRaceUpdate::Setup() {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return;
    if (!store->storyRaceResult) {
        // Taken over already: the sequence that runs is the one it started.
        actived = raceResult != nullptr;
        if (!raceResult) store->UpdateDataFromStoryRace();
        return;
    }
    raceResult = store->storyRaceResult;
    actived = true;
    carId = raceResult->rewards.carId;
    weaponId = raceResult->rewards.weaponId;
    // Tested before the result is applied, which adds both to the unlocked lists.
    carReward = carId > 0 && !Contains(store->user->carsUnlocked, carId);
    weaponReward = weaponId > 0 && !Contains(store->user->weaponsUnlocked, weaponId);
    // The first win of the onboarding's stage opens competitive play.
    auto* onboarding = MenuOnboarding::Instance.Get();
    competitiveReward = onboarding && raceResult->firstTime && raceResult->chapter == 1 &&
                        raceResult->stage == onboarding->StageCompetitiveUnlock();
    StartTask(WaitOpening());
    store->UpdateDataFromStoryRace();
}

void MenuStoryStageRaceUpdate::CleanIfNeed() {
    if (!actived) return;
    actived = false;
    raceResult = nullptr;
    WalletToProfile();
}

bool MenuStoryStageRaceUpdate::IsStoryComplete() const {
    auto* store = DataController::data.Get();
    if (!raceResult || !raceResult->firstTime || !store || !store->settings) return false;
    const auto& chapters = store->settings->story.chapters;
    if (chapters.empty() || raceResult->chapter != int(chapters.size())) return false;
    return raceResult->stage == int(chapters.back().stages.size());
}

Task<> MenuStoryStageRaceUpdate::WaitOpening() {
    co_await NextFrame{};
    // The menu's start pop-ups go first.
    while (auto* congratulations = MenuCongratulations::data.Get()) {
        if (!congratulations->Active()) break;
        co_await NextFrame{};
    }
    CompleteStory();
}

void MenuStoryStageRaceUpdate::CompleteStory() {
    if (!actived) return;
    if (IsStoryComplete()) {
        // The panel's close button goes on; no boss is left to call.
        AnimatorUtilities::AnimateElement(COMPLETE_STORY_TAG, true);
        return;
    }
    StartTask(CallBoss());
}

void MenuStoryStageRaceUpdate::CloseCompleteStory() {
    AnimatorUtilities::AnimateElement(COMPLETE_STORY_CLOSE_TAG, true);
    StartRewards();
}

Task<> MenuStoryStageRaceUpdate::CallBoss() {
    co_await NextFrame{};
    while (!BossCall) {
        if (!actived) co_return;
        // The menu opened somewhere else than the story map: nothing of the sequence can show, but the wallet
        // must still end at the balance the win left.
        if (auto* menu = MenuMain::data.Get();
            menu && !menu->inTransaction && menu->interfaceMenu != MenuInterfaces::Story) {
            CleanIfNeed();
            co_return;
        }
        co_await NextFrame{};
    }
    bool shown = BossCall([self = Ref<MenuStoryStageRaceUpdate>(this)] {
        if (auto* update = self.Get()) update->StartRewards();
    });
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(STORY_TAG));
    // A boss call shown goes on when it is closed.
    if (actived && !shown) StartRewards();
}

void MenuStoryStageRaceUpdate::StartRewards() {
    if (!actived) return;
    // A stage that unlocks a car and a weapon shows the car.
    if (carReward)
        ShowRewardCar();
    else if (weaponReward)
        ShowRewardWeapon();
    else if (competitiveReward)
        ShowRewardCompetitive();
    else
        ShowStageData();
}

void MenuStoryStageRaceUpdate::ShowRewardCar() {
    auto* settings = MenuMain::GetCarSettings(carId);
    auto car = settings ? ParseIgnoringCase<Car>(settings->tag) : std::nullopt;
    // A car the game does not know is skipped; the sequence goes on.
    if (!car || !MenuLootBox::data) return ShowStageData();
    MenuLootBoxUtilities::OpenRewardCar(*car);
    StartTask(WaitReward());
}

void MenuStoryStageRaceUpdate::ShowRewardWeapon() {
    auto* store = DataController::data.Get();
    std::optional<Weapon> weapon;
    if (store && store->settings)
        for (const auto& entry : store->settings->carsWeapons)
            if (entry.id == weaponId) weapon = ParseIgnoringCase<Weapon>(entry.tag);
    if (!weapon || !MenuLootBox::data) return ShowStageData();
    MenuLootBoxUtilities::OpenRewardWeapon(*weapon);
    StartTask(WaitReward());
}

void MenuStoryStageRaceUpdate::ShowRewardCompetitive() {
    if (!MenuLootBox::data) return ShowStageData();
    MenuLootBoxUtilities::OpenRewardCompetitive();
    StartTask(WaitReward());
}

Task<> MenuStoryStageRaceUpdate::WaitReward() {
    co_await NextFrame{};
    while (auto* reveal = MenuLootBox::data.Get()) {
        if (!reveal->isOpen) break;
        co_await NextFrame{};
    }
    ShowStageData();
}

void MenuStoryStageRaceUpdate::ShowStageData() {
    if (!actived) return;
    // A boss stage has no stars to light: straight on to the silver.
    if (StarsStart)
        StarsStart();
    else
        CompleteStars();
}

void MenuStoryStageRaceUpdate::CompleteStars() {
    if (!actived) return;
    if (SilverStart)
        SilverStart();
    else
        WalletToProfile();
    StartTask(WaitSilver());
}

Task<> MenuStoryStageRaceUpdate::WaitSilver() {
    co_await Seconds(1.5f);
    if (!actived || !raceResult) co_return;
    // A replay, or a win that finished the chapter, ends with the silver.
    if (raceResult->firstTime && LineStart) LineStart();
}

void MenuStoryStageRaceUpdate::CompleteLine() {
    if (actived && UnlockStart) UnlockStart();
}

void MenuStoryStageRaceUpdate::CompleteUpdated() {
    if (!actived || !raceResult) return;
    // The first stage's win is followed by the start bundle, once bundles are in the scene; any other by a tip.
    if (raceResult->chapter == 1 && raceResult->stage == 1) return;
    if (auto* tips = MenuTips::Instance.Get()) tips->Show(MenuTips::Screen::STORY);
}

} // namespace gf

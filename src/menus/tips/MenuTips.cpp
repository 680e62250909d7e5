/*
 * Picks at most one tip when a menu screen asks for it and keeps a pointing hand up until the
 * player taps. Show filters by experience and open pop-ups, then walks the configured list; the
 * first entry that passes the screen, mark and rule checks starts the ShowTip task. Two lists live
 * only as long as this object: the screens already served and the tips still waiting for their
 * lasting mark, which MenuStorage keeps. SaveTipIfShowed, called when the player opens what a tip
 * points at, turns a waiting tip into a lasting mark.
 */
#include "menus/tips/MenuTips.h"

#include "core/data/DataController.h"
#include "core/ui/InputUtilities.h"
#include "engine/content/Registry.h"
#include "menus/bundle/MenuBundle.h"
#include "menus/common/MenuStorage.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/daily/MenuDailyRewards.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/league/MenuPlayerLeague.h"
#include "session/players/PlayerController.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuTips);

namespace {
// Tips are for players who have raced a little and not yet found their way: 0 XP is straight out of the
// tutorial.
constexpr int MAX_TIP_XP = 500;

const UserDataStoryChapter* FirstChapter(const UserData& user) {
    return user.story.chapters.empty() ? nullptr : &user.story.chapters.front();
}

// Without a chapter the stage reads as 0, which fails both stage rules below (above 3, and 2 to
// 9).
int CurrentStage(const UserData& user) {
    const auto* chapter = FirstChapter(user);
    return chapter ? chapter->currentStage : 0;
}
} // namespace

void MenuTips::Awake() {
    Instance = this;
    for (auto& tip : tips)
        if (Node* hand = tip.hand.Get()) hand->SetActive(false);
}

void MenuTips::OnDestroy() {
    // A newer instance may already have taken over the pointer; clearing it then would cut that
    // one off.
    if (Instance.Get() == this) Instance = nullptr;
}

std::string_view MenuTips::TipName(TipType tipType) {
    // The enum value is the index into the name table, so the names must stay in the enum's order.
    // The name is also the key of the lasting mark: rename one and its tip counts as unseen again.
    return EnumNames<TipType>::names[int(tipType)];
}

void MenuTips::Show(Screen screen) {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return;
    const UserData& user = *store->user;
    if (user.xp <= 0 || user.xp > MAX_TIP_XP) return;
    // Never over the start pop-ups.
    if (auto* congratulations = MenuCongratulations::data.Get(); congratulations && congratulations->Active()) return;
    if (auto* offer = MenuBundleStart::Instance.Get(); offer && offer->Active()) return;
    if (auto* rewards = MenuRewardsStart::Instance.Get(); rewards && rewards->Active()) return;
    // A raised hand goes down while currentTip still points at it. Its task is stopped as well, or
    // its later LowerHand, which goes by currentTip, would hide the new tip's hand.
    if (active && currentTip >= 0) {
        StopTask(tipTask);
        LowerHand();
    }
    for (int i = 0; i < int(tips.size()); ++i) {
        const Tip& tip = tips[std::size_t(i)];
        // List order is priority: the first entry that passes wins and the loop ends there. A
        // screen where nothing passes is not marked as served, so a later Show may still find a
        // tip for it.
        if (tip.screen != screen || !CanShowScreenTip(screen) || !CanShowTip(screen, tip.type)) continue;
        currentTip = i;
        tipTask = StartTask(ShowTip(i));
        SceneShowedTip(screen);
        if (std::find(std::begin(autoTypeShowed), std::end(autoTypeShowed), tip.type) != std::end(autoTypeShowed))
            SaveShowedTip(tip.type);
        else
            SaveTempShowedTip(tip.type);
        break;
    }
}

// The hand comes up after 1 second, and taps count only from 0.8 seconds later, so a tap meant for
// the screen itself does not dismiss a hand the player has hardly seen.
Task<> MenuTips::ShowTip(int tipIndex) {
    co_await Seconds(1);
    active = true;
    if (Node* hand = tips[std::size_t(tipIndex)].hand.Get()) hand->SetActive(true);
    co_await Seconds(0.3f);
    co_await Seconds(0.5f);
    co_await WaitUntil([] { return InputUtilities::DetectClick(); });
    if (!active) co_return;
    co_await Seconds(0.3f);
    LowerHand();
}

void MenuTips::LowerHand() {
    active = false;
    if (currentTip < 0 || currentTip >= int(tips.size())) return;
    if (Node* hand = tips[std::size_t(currentTip)].hand.Get()) hand->SetActive(false);
}

// Opening something whose tip was not raised in this scene leaves no mark, so that tip can still
// come later.
void MenuTips::SaveTipIfShowed(TipType tipType) {
    auto it = std::find(tempTipsShowed.begin(), tempTipsShowed.end(), tipType);
    if (it == tempTipsShowed.end()) return;
    tempTipsShowed.erase(it);
    SaveShowedTip(tipType);
}

void MenuTips::SaveShowedTip(TipType tipType) {
    if (auto* storage = MenuStorage::data.Get()) storage->SaveShowedTip(std::string(TipName(tipType)));
}

void MenuTips::SaveTempShowedTip(TipType tipType) {
    tempTipsShowed.push_back(tipType);
}

bool MenuTips::CanShowStorageTip(TipType tipType) const {
    // Without the marks nothing could be recorded, and the tip would come back on every visit.
    auto* storage = MenuStorage::data.Get();
    return storage && !storage->TipAlreadyShowed(std::string(TipName(tipType)));
}

bool MenuTips::CanShowScreenTip(Screen screen) const {
    return std::find(screenSceneShowed.begin(), screenSceneShowed.end(), screen) == screenSceneShowed.end();
}

void MenuTips::SceneShowedTip(Screen screen) {
    screenSceneShowed.push_back(screen);
}

bool MenuTips::CanShowTip(Screen screen, TipType tipType) const {
    auto* store = DataController::data.Get();
    if (!store || !store->user || !CanShowStorageTip(tipType)) return false;
    const UserData& user = *store->user;
    switch (screen) {
    case Screen::MAIN:
        return CanShowTipMain(tipType, user);
    case Screen::GARAGE:
        return CanShowTipGarage(tipType, user);
    case Screen::STORY:
        return CanShowTipStory(tipType, user);
    case Screen::STORY_STAGE:
        return CanShowTipStoryStage(tipType, user);
    case Screen::MULTIPLAYER:
        return CanShowTipMultiplayer(tipType, user);
    }
    return false;
}

bool MenuTips::CanShowTipMain(TipType tipType, const UserData& user) const {
    switch (tipType) {
    case TipType::COINS_STORE:
    case TipType::TV_REWARD:
        return true;
    case TipType::MULTIPLAYER_BUTTON:
        return CurrentStage(user) > 3;
    default:
        return false;
    }
}

bool MenuTips::CanShowTipGarage(TipType tipType, const UserData& user) const {
    switch (tipType) {
    case TipType::CAR_CUSTOMIZE_BUTTON: {
        auto* storage = MenuStorage::data.Get();
        return storage && storage->HasNewItemCar(user.selectedCar);
    }
    case TipType::CAR_MOTOR_UPGRADE_AD:
        return canShieldUpgrade;
    default:
        return false;
    }
}

bool MenuTips::CanShowTipStory(TipType tipType, const UserData& user) const {
    if (tipType != TipType::STORY_REWARDS) return false;
    const auto* chapter = FirstChapter(user);
    if (!chapter || chapter->stars < 3) return false;
    // No chest records at all counts the same as an unopened first chest.
    return chapter->chestsOpened.empty() || !chapter->chestsOpened.front();
}

bool MenuTips::CanShowTipStoryStage(TipType tipType, const UserData& user) const {
    switch (tipType) {
    case TipType::STORY_STAGE_OBJECTIVES: {
        int stage = CurrentStage(user);
        return stage >= 2 && stage <= 9;
    }
    case TipType::STORY_STAGE_RECOMMENDED_POWER: {
        auto* players = PlayerController::playerController.Get();
        if (!players || !players->playerData || !players->playerData->car) return false;
        // Strictly below: with a recommended level of 10, a car at 9 gets the tip and one at 10
        // does not.
        return MenuCarStats::CalculateCarAllLevels(*players->playerData->car) < stageRecommendedLevel;
    }
    default:
        return false;
    }
}

bool MenuTips::CanShowTipMultiplayer(TipType tipType, const UserData& user) const {
    auto* store = DataController::data.Get();
    int pending = store ? store->GetRaceTrophies() : 0;
    switch (tipType) {
    case TipType::TROPHY_ROAD:
        return user.trophies > 9 || pending > 9;
    case TipType::LEAGUE_UNLOCK: {
        // A nonzero pending count replaces the stored trophies here and is not added to them: 40
        // stored with 55 pending is compared as 55.
        int trophies = pending != 0 ? pending : user.trophies;
        return trophies >= MenuLeague::UnlockTrophies() && !user.season.league.active;
    }
    default:
        return false;
    }
}

} // namespace gf

/*
 * Turns a chapter's stage settings into the race set-up held in stageData, and keeps the node's
 * lock, button and effects in step with the player's progress. Setup must run before Open, because
 * Open compares the chapter and stage that Setup wrote with the result held by
 * MenuStoryStageRaceUpdate. For a stage just won or just opened, Open hands that object actions to
 * call later, and the unlock task reports its end there with CompleteUpdated.
 */
#include "menus/story/MenuStoryStage.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"
#include "menus/wallet/MenuMoney.h"

#include <algorithm>
#include <string>

namespace gf {

namespace {

/// The server's modifiers when every one is a name the game knows, else none.
std::optional<std::vector<std::string>> KnownModifiers(const std::vector<std::string>& names) {
    // One unknown name rejects the whole list, so server and authored modifiers never mix. An
    // empty list passes all_of and comes back as an empty list, not as nullopt, so a usable server
    // stage without modifiers races with none.
    bool known = std::all_of(names.begin(), names.end(), [](auto& n) { return ParseTag<AmbientModifier>(n); });
    if (!known) return std::nullopt;
    return names;
}

} // namespace

void MenuStoryStage::Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
                           const SettingsDataStoryChapterStage& settings, bool current) {
    bool usable = UseServerData(settings);
    auto& data = *stageData;
    data.chapter = chapter;
    data.stage = stage;
    data.timeScale = timeScale;
    data.gasCost = settings.gasCost;
    // The track falls back on its own: a usable server stage with an unknown track name keeps its
    // bots, level and modifiers but races on the authored track.
    bool serverTrack = usable && ParseTag<RaceSceneTrack>(settings.track);
    data.SetSceneTrack(serverTrack ? settings.track : std::string(TagName(sceneTrack)));
    // The parameter is empty after this move, so later code, overrides included, has to read the
    // record from stageData.
    data.userData = std::move(userData);
    std::optional<std::vector<std::string>> modifiers;
    if (usable) modifiers = KnownModifiers(settings.modifiers);
    if (!modifiers) {
        modifiers.emplace();
        for (auto modifier : ambientModifiers) modifiers->emplace_back(TagName(modifier));
    }
    data.modifiers = *modifiers;
    data.levelRecommended = usable ? settings.levelRecommended : levelRecommended;
    data.slowDownCollider = usable && settings.slowDown;
    data.isBossStage = false;
    data.isFirstTimeInStage = current;
    data.stageSilverReward = settings.silver;
    gasCost = settings.gasCost;
    silverReward = settings.silver;
    isCurrent = current;
    PopulateBots(usable, settings.bots);
}

void MenuStoryStage::PopulateBots(bool hasUseServerData,
                                  const std::vector<SettingsDataStoryChapterStageBot>& serverBots) {
    // A new list of new records: the race lowers the levels of the ones it is given.
    std::vector<std::shared_ptr<PlayerDataCar>> list;
    if (hasUseServerData) {
        // An entry with an unknown car or gun is dropped alone and no authored bot fills the gap:
        // three entries with one unknown car give two opponents.
        for (auto& entry : serverBots) {
            auto car = ParseTag<Car>(entry.car);
            auto weapon = ParseTag<Weapon>(entry.weapon);
            if (car && weapon) list.push_back(StoryBot{*car, *weapon, entry.level}.StoryBotToPlayerDataCar());
        }
    } else {
        for (auto& bot : bots) list.push_back(bot.StoryBotToPlayerDataCar());
    }
    stageData->bots = std::move(list);
}

bool MenuStoryStage::Playable() const {
    return Completed() || isCurrent;
}

void MenuStoryStage::Open() {
    UpdateLockedIcon(Playable());
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    // The stage a first win opened stays locked until the sequence breaks its lock.
    if (isCurrent && update && update->Actived() && update->RaceResult() && update->RaceResult()->firstTime &&
        update->RaceResult()->chapter == stageData->chapter) {
        // UpdateLockedIcon has just opened this node, since the current stage is playable, so the
        // lock and the button are put back here by hand.
        if (auto* lock = lockObj.Get()) lock->SetActive(true);
        if (auto* button = buttonObj.Get()) button->SetInteractable(false);
        update->SetUnlockAction([self = Ref<MenuStoryStage>(this)] {
            if (auto* node = self.Get()) node->UpdateUnlock();
        });
    } else if (isCurrent) {
        ShowCurrentEffect();
    }
    // The won stage's silver flies from its node into the wallet.
    if (update && update->Actived() && update->RaceResult() && update->RaceResult()->stage == stageData->stage &&
        update->RaceResult()->chapter == stageData->chapter)
        update->SetSilverAction([self = Ref<MenuStoryStage>(this)] {
            auto* node = self.Get();
            auto* money = MenuMoney::data.Get();
            // The flight starts at the button when the node has one, else at the node itself.
            if (node && money) money->UpdateMoney(node->buttonObj ? &node->buttonObj->node() : &node->node());
        });
}

void MenuStoryStage::UpdateUnlock() {
    StartTask(WaitUpdateUnlock());
}

Task<> MenuStoryStage::WaitUpdateUnlock() {
    if (auto* effect = unclockEffectObj.Get()) effect->SetActive(true);
    AnimatorUtilities::AnimateElementByObject(unclockEffectObj, STORY_STAGE_UNLOCK_TAG, true);
    // The lock has to stay up until the breaking animation ends; only then do the button and the
    // current-stage effect come on.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(unclockEffectObj);
    if (auto* lock = lockObj.Get()) lock->SetActive(false);
    if (auto* button = buttonObj.Get()) button->SetInteractable(true);
    ShowCurrentEffect();
    // Reported last, so whatever follows the unlock finds the node already open to taps.
    if (auto* update = MenuStoryStageRaceUpdate::data.Get()) update->CompleteUpdated();
}

void MenuStoryStage::UpdateLockedIcon(bool canPlay) {
    if (auto* lock = lockObj.Get()) lock->SetActive(!canPlay);
    if (auto* button = buttonObj.Get()) button->SetInteractable(canPlay);
}

void MenuStoryStage::ShowCurrentEffect() {
    if (auto* effect = currentEffectObj.Get()) effect->SetActive(true);
    AnimatorUtilities::AnimateElementByObject(currentEffectObj, STORY_STAGE_CURRENT_TAG, true);
}

void MenuStoryStage::ShowSelectedEffect(bool showed) {
    AnimatorUtilities::AnimateElementByObject(selectedObj, STORY_STAGE_SELECTED_TAG, showed);
}

} // namespace gf

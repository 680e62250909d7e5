/*
 * Drives one chapter's strip: which stage is current, how long the progress line is and where the
 * map scrolls. Setup must come first, since it works out the currentIndex and keeps the record
 * that Open uses. Open refreshes the stages, draws the line, shows the stars and gives the race
 * update its hooks: ShowBoss and, after a first win that opens a stage, UpdateNextLine. Stage
 * numbers in race results count from 1, while currentIndex counts from 0.
 */
#include "menus/story/MenuStoryChapter.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/UiUtilities.h"
#include "engine/content/Registry.h"
#include "menus/story/MenuStory.h"
#include "menus/story/MenuStoryBossCall.h"
#include "menus/story/MenuStoryStageBoss.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"
#include "menus/story/MenuStoryStarsReward.h"
#include "menus/tips/MenuTips.h"

namespace gf {

GF_BEHAVIOUR(MenuStoryChapter);
GF_OPERATION(MenuStoryChapter, NextChapter);
GF_OPERATION(MenuStoryChapter, CloseDetails);

void MenuStoryChapter::Setup(int chapterNumber, const UserDataStoryChapter& record,
                             const SettingsDataStoryChapter& settings, bool isLast) {
    chapter = chapterNumber;
    userData = record;
    chestsReward = settings.chests;
    if (auto* next = nextButtonObj.Get()) next->SetActive(!isLast);
    numberOfStages = int(settings.stages.size());
    currentIndex = -1;
    bool currentFound = false;
    for (int i = 0; i < numberOfStages && std::size_t(i) < stageScripts.size(); ++i) {
        auto* node = stageScripts[std::size_t(i)].Get();
        if (!node) continue;
        const auto& stage = settings.stages[std::size_t(i)];
        std::shared_ptr<UserDataStoryStage> stageRecord;
        if (std::size_t(i) < record.stages.size()) stageRecord = record.stages[std::size_t(i)];
        bool current = false;
        if (stage.final && record.completed) {
            // A finished chapter counts its last stage won whatever the record holds.
            stageRecord = std::make_shared<UserDataStoryStage>();
            stageRecord->completed = true;
        } else if (!stageRecord && !currentFound) {
            // The first stage without a record is the current one. With 5 stages and records for
            // the first 2, currentIndex becomes 2, the third stage; the stages after it are set up
            // as not current.
            current = currentFound = true;
            currentIndex = i;
        }
        node->Setup(chapter, i + 1, stageRecord, stage, current);
    }
    // With no stage left to win the line runs to the last one: 5 stages give index 4.
    if (!currentFound) currentIndex = numberOfStages - 1;
}

void MenuStoryChapter::Open() {
    for (auto& stage : stageScripts)
        if (auto* node = stage.Get()) node->Open();
    SetLine(currentIndex);
    if (auto* stars = MenuStoryStarsReward::data.Get()) {
        stars->Setup(chapter, userData, chestsReward);
        stars->Show(true);
    }
    if (auto* update = MenuStoryStageRaceUpdate::data.Get())
        update->SetBossCall([self = Ref<MenuStoryChapter>(this)](std::function<void()> callback) {
            // The hook keeps a weak handle; a strip that is gone answers false, the same as when
            // no boss call is shown.
            auto* strip = self.Get();
            return strip && strip->ShowBoss(std::move(callback));
        });
}

// The callback is stored before the checks, for CloseBoss or MenuStory::CloseBossCall to run. True
// is returned only after ShowBossCall was called; a repeated win or a result of another chapter
// gives false.
bool MenuStoryChapter::ShowBoss(std::function<void()> callback) {
    bossCallAction = std::move(callback);
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    auto result = update ? update->RaceResult() : nullptr;
    if (!result || !result->firstTime || result->chapter != chapter) return false;
    int message = 0, stagesLeft = 0;
    if (result->stage == bossCallStage) {
        message = 1;
        // Counts the stages between the one just won and the boss: after stage 2 of 5 it is 5 - 2
        // - 1 = 2, stages 3 and 4.
        stagesLeft = numberOfStages - result->stage - 1;
    } else if (int(stageScripts.size()) == result->stage + 1) {
        // The stage won is the last before the boss, such as stage 4 of 5.
        message = 2;
    } else {
        return false;
    }
    auto* boss = stageScripts.empty() ? nullptr : dynamic_cast<MenuStoryStageBoss*>(stageScripts.back().Get());
    auto* call = MenuStoryBossCall::data.Get();
    if (!boss || !call) return false;
    call->ShowBossCall(boss->boss.carTag, stagesLeft, message);
    return true;
}

void MenuStoryChapter::CloseBoss() {
    if (bossCallAction) bossCallAction();
}

void MenuStoryChapter::SetLine(int index) {
    int width = index, target = index;
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    if (auto result = update && update->Actived() ? update->RaceResult() : nullptr;
        result && result->chapter == chapter) {
        target = result->stage - 1;
        // A first win that opens a stage draws the line one stage short, and grows it as the sequence goes.
        if (result->firstTime && !result->completed) {
            // After a first win of stage 3, currentIndex is 3 and target is 2. The line starts at
            // width 2, and the hook below later grows it to 3.
            width = index - 1;
            update->SetLineAction([self = Ref<MenuStoryChapter>(this)] {
                if (auto* strip = self.Get()) strip->UpdateNextLine();
            });
        }
    }
    if (auto* line = lineRectTransform.Get()) line->size.x = float(LINE_START + LINE_PER_ITEM * width);
    ScrollToCurrentStage(target);
}

void MenuStoryChapter::UpdateNextLine() {
    if (node().ActiveInHierarchy()) StartTask(WaitUpdateNextLine());
}

Task<> MenuStoryChapter::WaitUpdateNextLine() {
    if (auto* effect = lineNextEffectObj.Get()) effect->SetActive(true);
    AnimatorUtilities::AnimateElementByObject(lineNextEffectObj, STORY_CHAPTER_LINE_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(lineNextEffectObj);
    // The full width is set once the effect has ended, and CompleteLine comes last, so the race
    // update hears of the line only after it has grown.
    if (auto* line = lineRectTransform.Get()) line->size.x = float(LINE_START + LINE_PER_ITEM * currentIndex);
    if (auto* update = MenuStoryStageRaceUpdate::data.Get()) update->CompleteLine();
}

float MenuStoryChapter::ScrollPosition(int index) const {
    float last = float(stageScripts.size()) - 1;
    if (index < 2) return 0;
    // The formula below gives exactly 1 at index last - SCROLL_ITEM_MAX, so it meets this clamp
    // without a jump. Ten stages make last 9.
    if (float(index) > last - SCROLL_ITEM_MAX) return 1;
    return (float(index) - SCROLL_ITEM_MIN) / (last - SCROLL_ITEM_MIN - SCROLL_ITEM_MAX);
}

void MenuStoryChapter::ScrollToCurrentStage(int index) {
    auto* story = MenuStory::data.Get();
    if (!story) return;
    if (auto* scroll = story->scrollRect.Get())
        ScrollRectExtensions::ScrollHorizontally(*scroll, ScrollPosition(index));
}

void MenuStoryChapter::NextChapter() {
    if (auto* story = MenuStory::data.Get()) story->NextChapter();
}

void MenuStoryChapter::CloseDetails() {
    // A new-player tip over the map keeps the details as they are.
    if (auto* tips = MenuTips::Instance.Get(); tips && tips->IsActive()) return;
    if (auto* details = MenuStoryStageDetails::data.Get()) details->ShowDetails(false);
}

} // namespace gf

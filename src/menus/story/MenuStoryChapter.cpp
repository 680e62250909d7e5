#include "menus/story/MenuStoryChapter.h"

#include "core/ui/UiUtilities.h"
#include "engine/content/Registry.h"
#include "menus/story/MenuStory.h"
#include "menus/story/MenuStoryStageDetails.h"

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
            current = currentFound = true;
            currentIndex = i;
        }
        node->Setup(chapter, i + 1, stageRecord, stage, current);
    }
    if (!currentFound) currentIndex = numberOfStages - 1;
}

void MenuStoryChapter::Open() {
    for (auto& stage : stageScripts)
        if (auto* node = stage.Get()) node->Open();
    SetLine(currentIndex);
}

void MenuStoryChapter::SetLine(int index) {
    if (auto* line = lineRectTransform.Get()) {
        line->size.x = float(LINE_START + LINE_PER_ITEM * index);
    }
    ScrollToCurrentStage(index);
}

float MenuStoryChapter::ScrollPosition(int index) const {
    float last = float(stageScripts.size()) - 1;
    if (index < 2) return 0;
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
    // A new-player tip over the map keeps the details as they are; tips are not shown on this map yet.
    if (auto* details = MenuStoryStageDetails::data.Get()) details->ShowDetails(false);
}

} // namespace gf

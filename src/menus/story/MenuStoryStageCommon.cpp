#include "menus/story/MenuStoryStageCommon.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuStoryStageCommon);

void MenuStoryStageCommon::Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
                                 const SettingsDataStoryChapterStage& settings, bool current) {
    MenuStoryStage::Setup(chapter, stage, std::move(userData), settings, current);
    UpdateObjectives(UseServerData(settings), settings.objectives);
}

void MenuStoryStageCommon::UpdateObjectives(bool hasUseServerData,
                                            const std::vector<SettingsDataStoryChapterStageObjective>& objectives) {
    std::vector<StoryObjective> list;
    if (hasUseServerData) {
        // "None" is no task name, so it never parses.
        for (auto& entry : objectives)
            if (auto task = ParseTag<StoryObjective::Task>(entry.objective))
                list.push_back(StoryObjective{*task, entry.amount});
    } else {
        for (auto* authored : {&objective2, &objective3})
            if (authored->objective != StoryObjective::Task::None) list.push_back(*authored);
    }
    stageData->objectives = std::move(list);
}

} // namespace gf

#pragma once
// An ordinary stage: beside its opponents it sets the two objectives that earn its second and third stars.

#include "core/data/records/StoryObjective.h"
#include "menus/story/MenuStoryStage.h"

namespace gf {

class MenuStoryStageCommon final : public MenuStoryStage {
public:
    /// The objectives when the server's stage cannot be used; a task of None means none.
    StoryObjective objective2;
    StoryObjective objective3;
    FIELDS_EXTEND(MenuStoryStage, objective2, objective3)

    void Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
               const SettingsDataStoryChapterStage& settings, bool isCurrent) override;
    /// A new objective list: the server's entries with known task names, else the authored ones.
    void UpdateObjectives(bool hasUseServerData, const std::vector<SettingsDataStoryChapterStageObjective>& objectives);
};

} // namespace gf

#pragma once
// An ordinary stage: beside its opponents it sets the two objectives that earn its second and third stars,
// and shows its track, weather, the stars won and the gun a first win unlocks.

#include "core/data/records/StoryObjective.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"
#include "menus/story/MenuStoryStage.h"

#include <array>

namespace gf {

class MenuStoryStageCommon final : public MenuStoryStage {
public:
    /// The objectives when the server's stage cannot be used; a task of None means none.
    StoryObjective objective2;
    StoryObjective objective3;
    Ref<Image> sceneImage;
    Ref<LocalizedLabel> trackNameLocalizeStringEvent;
    Ref<Image> weatherIconImage;
    /// Three stars; each one's first child is its lit face.
    std::vector<Ref<Node>> starObjs;
    Ref<Node> weaponObj;
    Ref<LocalizedLabel> weaponLocalizeStringEvent;
    Ref<Image> weaponImage;
    Ref<Node> competitiveObj;
    FIELDS_EXTEND(MenuStoryStage, objective2, objective3, sceneImage, trackNameLocalizeStringEvent, weatherIconImage,
                  starObjs, weaponObj, weaponLocalizeStringEvent, weaponImage, competitiveObj)

    /// Which stars show, and which of them light up now.
    std::array<bool, 3> stars{};
    std::array<bool, 3> needAnimate{};

    void Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
               const SettingsDataStoryChapterStage& settings, bool isCurrent) override;
    void Open() override;
    void SelectStage() override;
    /// A new objective list: the server's entries with known task names, else the authored ones.
    void UpdateObjectives(bool hasUseServerData, const std::vector<SettingsDataStoryChapterStageObjective>& objectives);
    /// The gun a first win unlocks, shown only on a stage never won.
    void UpdateWeapon(int weaponId);
    /// The badge of the stage whose first win opens competitive play, until it is open.
    void UpdateCompetitive();
    /// The stars the stored record has earned; `firstTime` lights them as news.
    void UpdateStars(const std::vector<bool>& beforeRaceObjectives, bool firstTime);
    /// After a win of this stage: the stars it earned wait unlit for the sequence to light them.
    void UpdateCurrentStars();
    void AnimateCurrentStars();

private:
    Task<> AnimateStars();
};

} // namespace gf

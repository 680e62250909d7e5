#pragma once
// A stage node of the story map. It builds the stage's race set-up each time it is set up: from the
// server's stage when that lists bots, else from what the map authors on the node. Opened, it shows
// whether it can be raced; pressed, it opens the stage details.

#include "core/data/records/SettingsDataStory.h"
#include "core/data/records/SettingsTags.h"
#include "core/data/records/StoryBot.h"
#include "core/data/records/StorySceneData.h"
#include "core/data/records/UserDataStoryStage.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"

#include <memory>
#include <vector>

namespace gf {

class MenuStoryStage : public Behaviour {
public:
    static constexpr const char* STORY_STAGE_STAR_TAG = "StageStar";
    static constexpr const char* STORY_STAGE_CURRENT_TAG = "StageCurrent";
    static constexpr const char* STORY_STAGE_SELECTED_TAG = "StageSelected";
    static constexpr const char* STORY_STAGE_UNLOCK_TAG = "LockBroken";

    /// The stage's race time scale; the server's is not used.
    float timeScale = 1.2f;
    // What the stage races when the server's stage cannot be used.
    int levelRecommended = 0;
    RaceSceneTrack sceneTrack = RaceSceneTrack::DesertTown_Highway9;
    std::vector<AmbientModifier> ambientModifiers;
    std::vector<StoryBot> bots;
    // The node's views; each may be absent.
    Ref<Node> lockObj;
    Ref<Node> currentEffectObj;
    Ref<Node> selectedObj;
    Ref<Node> unclockEffectObj;
    Ref<Button> buttonObj;
    FIELDS(timeScale, levelRecommended, sceneTrack, ambientModifiers, bots, lockObj, currentEffectObj, selectedObj,
           unclockEffectObj, buttonObj)

    /// Always the server's values.
    int gasCost = 0;
    int silverReward = 0;
    /// The chapter's next unbeaten stage.
    bool isCurrent = false;

    /// Fills the stage's race set-up; `userData` is null for a stage never won.
    virtual void Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
                       const SettingsDataStoryChapterStage& settings, bool isCurrent);
    /// Shows the node as the profile has it: locked, open, current.
    virtual void Open();
    /// After a first win: the lock of the stage it opened breaks.
    void UpdateUnlock();
    /// The node's button: opens the stage details for this stage.
    virtual void SelectStage() = 0;

    /// The server's stage is used when it lists bots.
    static bool UseServerData(const SettingsDataStoryChapterStage& settings) { return !settings.bots.empty(); }
    /// A new opponent list: the server's bots with known car and gun names, else the authored ones.
    void PopulateBots(bool hasUseServerData, const std::vector<SettingsDataStoryChapterStageBot>& serverBots);

    /// The lock shows when the stage cannot be raced; the button takes taps when it can.
    void UpdateLockedIcon(bool canPlay);
    void ShowCurrentEffect();
    void ShowSelectedEffect(bool showed);

    /// Won before, or the next one to win.
    bool Playable() const;
    bool Completed() const { return stageData->userData && stageData->userData->completed; }
    const std::shared_ptr<StorySceneData>& StageData() const { return stageData; }

protected:
    Task<> WaitUpdateUnlock();
    std::shared_ptr<StorySceneData> stageData = std::make_shared<StorySceneData>();
};

} // namespace gf

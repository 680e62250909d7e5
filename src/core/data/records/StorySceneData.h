#pragma once
// The set-up of one story race, filled by the story stage menu and read by the story mode, the objectives
// panel and the tutorial trigger actions.

#include "core/data/records/PlayerData.h"
#include "core/data/records/StoryObjective.h"
#include "core/data/records/UserDataStoryStage.h"
#include "engine/content/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

struct StorySceneData {
    /// 1-based; chapter 1 stage 1 is the first story race, where the tutorial actions apply.
    int chapter = 0;
    int stage = 0;
    float timeScale = 0;
    int gasCost = 0;
    /// A RaceSceneTrack name: scene, "_", track.
    std::string sceneTrack;
    std::string scene;
    std::string track;
    /// AmbientModifier names.
    std::vector<std::string> modifiers;
    /// The player's record of the stage, shared with the profile; null when never played.
    std::shared_ptr<UserDataStoryStage> userData;
    /// The opponents, boss first on a boss stage; the identity service completes them into participants.
    std::vector<std::shared_ptr<PlayerDataCar>> bots;
    std::vector<StoryObjective> objectives;
    int levelRecommended = 0;
    bool isBossStage = false;
    bool isFirstTimeInStage = false;
    int stageSilverReward = 0;
    /// Enables the tutorial slow-down trigger for bots.
    bool slowDownCollider = false;
    FIELDS(chapter, stage, timeScale, gasCost, sceneTrack, scene, track, modifiers, userData, bots, objectives,
           levelRecommended, isBossStage, isFirstTimeInStage, stageSilverReward, slowDownCollider)

    /// Sets sceneTrack and the scene and track it joins ("MineCaves_TNTDrums": "MineCaves", "TNTDrums").
    void SetSceneTrack(std::string_view name);
};

/// One objective of the running story race; `completed` is set at the finish and sent with a victory.
struct StoryRaceObjective {
    StoryObjective objective;
    bool completed = false;
    FIELDS(objective, completed)
};

} // namespace gf

#pragma once
// The replies of a story race's end and of its doubled reward.

#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/SettingsDataStory.h"
#include "core/data/records/UserDataStory.h"
#include "core/data/records/UserDataStoryStage.h"
#include "engine/content/Fields.h"

#include <memory>

namespace gf {

struct StoryRaceResultResponseUser {
    RaceResultResponseXpData xp;
    FIELDS(xp)
};

struct StoryRaceResult {
    /// The stage was beaten for the first time.
    bool firstTime = false;
    /// The chapter is now completed (meaningful on its final stage).
    bool completed = false;
    /// The chapter's new star total.
    int stars = 0;
    int chapter = 0;
    int stage = 0;
    /// The player's new record of the stage, kept by the profile as it is.
    std::shared_ptr<UserDataStoryStage> stageData;
    /// What the win pays: `silver`, and the `carId` and `weaponId` unlocked for purchase (0 none).
    SettingsDataStoryChapterStage rewards;
    std::shared_ptr<UserDataStoryGas> gas;
    StoryRaceResultResponseUser user;
    FIELDS(firstTime, completed, stars, chapter, stage, stageData, rewards, gas, user)
};

struct StoryRaceDoubleRewardResult {
    /// The extra silver granted.
    int silver = 0;
    FIELDS(silver)
};

} // namespace gf

#pragma once
// The player's story progress and gas.

#include "core/data/records/UserDataStoryStage.h"
#include "engine/content/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

struct UserDataStoryGas {
    /// Used and not yet regained.
    int consumed = 0;
    /// When the tank is full again.
    std::string completeAt;
    FIELDS(consumed, completeAt)
};

struct UserDataStoryChapter {
    /// From 1.
    int chapter = 0;
    int stars = 0;
    /// The last stage is beaten.
    bool completed = false;
    /// Star chests already opened.
    std::vector<bool> chestsOpened;
    /// Stage n at index n - 1; only stages reached are present. Replies replace a stage's record whole.
    std::vector<std::shared_ptr<UserDataStoryStage>> stages;
    /// The stage to play next, from 1.
    int currentStage = 0;
    FIELDS(chapter, stars, completed, chestsOpened, stages, currentStage)
};

struct UserDataStory {
    /// Replaced whole by the replies that carry it.
    std::shared_ptr<UserDataStoryGas> gas;
    /// Chapter n at index n - 1.
    std::vector<UserDataStoryChapter> chapters;
    FIELDS(gas, chapters)
};

} // namespace gf

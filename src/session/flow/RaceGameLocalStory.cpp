/*
 * Builds the sample outcome of a story race, with its objectives and stage progress. The
 * experience total follows the main player, and a boss stage has neither objectives nor flags for
 * them.
 */
#include "session/flow/RaceGameLocal.h"

namespace gf {

StoryRaceResult RaceGameLocal::RaceResultStory() const {
    StoryRaceResult result;
    result.firstTime = true;
    result.completed = false;
    result.chapter = 1;
    result.stage = 2;
    result.stars = 6;
    result.stageData = std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {true, true}});
    result.rewards.silver = 50;
    result.gas = std::make_shared<UserDataStoryGas>(UserDataStoryGas{2, "2021-11-27T22:02:39Z"});
    // A missing player or user counts as 0 experience, giving {15, 15, false}; with 1000 the
    // result is {1015, 15, false}.
    int experience = mainPlayer && mainPlayer->user ? mainPlayer->user->experience : 0;
    result.user.xp = {experience + 15, 15, false};
    return result;
}

std::vector<StoryRaceObjective> RaceGameLocal::RaceObjectives() const {
    if (RaceStoryIsBossStage()) return {};
    return {{{StoryObjective::Task::Flips, 1}, true}, {{StoryObjective::Task::Time, 100}, false}};
}

std::shared_ptr<UserDataStoryStage> RaceGameLocal::StoryUserData() const {
    if (RaceStoryIsBossStage()) return std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {}});
    return std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {false, true}});
}

} // namespace gf

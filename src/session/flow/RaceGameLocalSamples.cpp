/*
 * Builds sample results, missions and story progress without asking a server. The totals that
 * depend on the player are worked out from mainPlayer at the time of the call, while the other
 * values are constants. Whether the stage counts as a boss stage decides if objectives and their
 * flags are present.
 */
#include "session/flow/RaceGameLocal.h"

namespace gf {

RaceResultResponse RaceGameLocal::RaceResultCompetitive() const {
    RaceResultResponse result;
    auto& user = result.user;
    // The new total stands first and the gain second: a player with 200 trophies gets {210, 10}.
    // mainPlayer and its user must be set, and so must its car for the car trophies further down.
    user.trophies = {mainPlayer->user->trophies + 10, 10};
    auto divisions = std::make_shared<UserDataSeasonLeagueDivisions>();
    divisions->scores = {0, 10, 20, 30};
    user.league = RaceResultResponseLeagueData{1, 10, 26, divisions};
    user.xp = {mainPlayer->user->experience + 25, 25, false};
    user.chips.exhausted = false;
    user.chips.position = 25;
    user.chips.missions = 100;
    user.ranking = UserDataRanking{};
    // The ranking needs a value before its member can be set through the arrow.
    user.ranking->globalPosition = 52;
    user.missions = std::make_shared<UserDataMissions>();
    // The leading numbers 1 to 4 match the ids of the first four sample missions; the fifth has no
    // entry here.
    user.missions->current = {{1, 10, true}, {2, 0, false}, {3, 10, true}, {4, 10, false}};
    user.missions->rescued = {1};
    result.car.trophies = {mainPlayer->car->trophies + 10, 10};
    return result;
}

std::vector<SettingsDataMission> RaceGameLocal::Missions() const {
    std::vector<SettingsDataMission> missions;
    // The helper fixes what the samples share, type, car id and reward, so each call gives only
    // what differs.
    auto add = [&](int id, const char* objective, int value) {
        SettingsDataMission m;
        m.id = id;
        m.type = "daily";
        m.objective = objective;
        m.carId = 0;
        m.value = value;
        m.rewardChips = 100;
        missions.push_back(m);
    };
    add(1, "flips", 10);
    add(2, "kills", 20);
    add(3, "victories", 10);
    add(4, "races", 20);
    add(5, "kills", 20);
    return missions;
}

StoryRaceResult RaceGameLocal::RaceResultStory() const {
    StoryRaceResult result;
    result.firstTime = true;
    result.completed = false;
    result.chapter = 1;
    result.stage = 2;
    result.stars = 6;
    result.stageData = std::make_shared<UserDataStoryStage>();
    result.stageData->completed = true;
    result.stageData->objectives = {true, true};
    result.rewards.silver = 50;
    result.gas = std::make_shared<UserDataStoryGas>();
    result.gas->consumed = 2;
    result.gas->completeAt = "2021-11-27T22:02:39Z";
    result.user.xp = {mainPlayer->user->experience + 15, 15, false};
    return result;
}

std::vector<StoryRaceObjective> RaceGameLocal::RaceObjectives() const {
    if (RaceStoryIsBossStage()) return {};
    return {{{StoryObjective::Task::Flips, 1}, true}, {{StoryObjective::Task::Time, 100}, false}};
}

UserDataStoryStage RaceGameLocal::StoryUserData() const {
    UserDataStoryStage stage;
    stage.completed = true;
    // On a boss stage the flags are left as constructed, in step with RaceObjectives, which
    // returns no objectives there.
    if (!RaceStoryIsBossStage()) stage.objectives = {false, true};
    return stage;
}

} // namespace gf

#include "session/flow/RaceGameLocal.h"

namespace gf {

RaceResultResponse RaceGameLocal::RaceResultCompetitive() const {
    RaceResultResponse r;
    r.user.trophies = {mainPlayer->user->trophies + 10, 10};
    r.user.xp = {mainPlayer->user->experience + 25, 25, false};
    r.user.chips.position = 25;
    r.user.chips.missions = 100;
    auto missions = std::make_shared<UserDataMissions>();
    missions->current = {{1, 10, true}, {2, 0, false}, {3, 10, true}, {4, 10, false}};
    missions->rescued = {1};
    r.user.missions = missions;
    r.car.trophies = {mainPlayer->car->trophies + 10, 10};
    return r;
}

std::vector<SettingsDataMission> RaceGameLocal::Missions() const {
    auto m = [](int id, const char* objective, int value) {
        SettingsDataMission mission;
        mission.id = id;
        mission.type = "daily";
        mission.objective = objective;
        mission.value = value;
        mission.rewardChips = 100;
        return mission;
    };
    return {m(1, "flips", 10), m(2, "kills", 20), m(3, "victories", 10), m(4, "races", 20), m(5, "kills", 20)};
}

} // namespace gf

#pragma once
// The league division rule the race search, the league bars and the end screens share.

#include "core/data/records/UserDataSeason.h"

#include <memory>

namespace gf {

struct MenuPlayerLeagueData {
    /// 0 below the first threshold.
    int division = -1;
    int score = 0;
    /// Every threshold is passed: the top division.
    bool isMax = false;
    /// The score range of the division's bar; the top division's bar spans the last two thresholds.
    /// Both 0 when there is no division to draw.
    int intervalMin = 0;
    int intervalMax = 0;
};

class MenuPlayerLeague {
public:
    static MenuPlayerLeagueData UserLeagueDivisionData(const UserDataSeasonLeagueDivisions& divisions, int score);
    /// No divisions yet: division 0 and no interval.
    static MenuPlayerLeagueData UserLeagueDivisionData(const std::shared_ptr<UserDataSeasonLeagueDivisions>& divisions,
                                                       int score);
};

} // namespace gf

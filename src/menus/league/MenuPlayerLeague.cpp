#include "menus/league/MenuPlayerLeague.h"

namespace gf {

MenuPlayerLeagueData MenuPlayerLeague::UserLeagueDivisionData(const UserDataSeasonLeagueDivisions& divisions,
                                                              int score) {
    MenuPlayerLeagueData data;
    const auto& scores = divisions.scores;
    data.division = divisions.DivisionOf(score);
    data.score = score;
    int count = int(scores.size());
    data.isMax = data.division == count;
    int d = data.isMax ? data.division - 1 : data.division;
    // Below the first threshold, or a single threshold passed, leaves no range to draw.
    if (d >= 1 && d < count) {
        data.intervalMin = scores[d - 1];
        data.intervalMax = scores[d];
    }
    return data;
}

MenuPlayerLeagueData
MenuPlayerLeague::UserLeagueDivisionData(const std::shared_ptr<UserDataSeasonLeagueDivisions>& divisions, int score) {
    if (divisions) return UserLeagueDivisionData(*divisions, score);
    MenuPlayerLeagueData data;
    data.division = 0;
    data.score = score;
    return data;
}

} // namespace gf

/*
 * Records the player's kills, deaths, suicides and place changes and decides which line each one
 * earns. An event is stored before it is tested, so it counts towards its own streak. Times must
 * come from one clock in rising order, since only the third latest is compared with now.
 */
#include "session/hud/announcer/GameInterfaceActionTextData.h"

namespace gf {

bool GameInterfaceActionTextStatistics::ThirdWithin(const std::vector<double>& times, double now, float seconds) {
    // The bound is inclusive: times 10, 12 and 15 pass a window of 5.
    return times.size() >= 3 && now - times[times.size() - 3] <= double(seconds);
}

GameInterfaceActionTextStatistics::KillLine GameInterfaceActionTextStatistics::Kill(double now) {
    ++killsInRow;
    kills.push_back(now);
    // Tested before the spree, so a third quick kill is a triple even when it also completes a
    // spree.
    if (ThirdWithin(kills, now, props.tripleKillsSeconds)) return KillLine::TripleKill;
    if (props.killingSpreeValue != 0 && killsInRow % props.killingSpreeValue == 0) return KillLine::KillingSpree;
    return KillLine::Kill;
}

void GameInterfaceActionTextStatistics::Death() {
    killsInRow = 0;
    ++deaths;
}

GameInterfaceActionTextStatistics::SuicideLine GameInterfaceActionTextStatistics::Suicide() {
    killsInRow = 0;
    ++suicides;
    ++deaths;
    bool tooMuch = props.suicideTooMuchValue != 0 && suicides % props.suicideTooMuchValue == 0;
    return tooMuch ? SuicideLine::SuicideTooMuch : SuicideLine::Suicide;
}

bool GameInterfaceActionTextStatistics::Overtaking(double now) {
    // A gain ends the run of losses, and the reverse.
    lostPosition.clear();
    overtaking.push_back(now);
    return ThirdWithin(overtaking, now, props.positionsSeconds);
}

bool GameInterfaceActionTextStatistics::LostPosition(double now) {
    overtaking.clear();
    lostPosition.push_back(now);
    return ThirdWithin(lostPosition, now, props.positionsSeconds);
}

} // namespace gf

#pragma once
// The race counters (flips, damage, kills, deaths), counted up one row after another.

#include "session/end/GameInterfaceEndGameStatus.h"
#include "session/flow/RaceGameStatistics.h"

#include <vector>

namespace gf {

class GameInterfaceEndGameStatsValue;

class GameInterfaceEndGameStatsTrack final : public GameInterfaceEndGameStatus {
public:
    static constexpr const char* GAME_END_STATS_TAG = "EndGameStats";
    static constexpr const char* GAME_END_STATS_TRACK_TAG = "EndGameStatsTrack";

    float timeValueAnimation = 1;
    Ref<GameInterfaceEndGameStatsValue> flipsObj, damageObj, killsObj, deathsObj;
    FIELDS(timeValueAnimation, flipsObj, damageObj, killsObj, deathsObj)

    std::vector<Ref<GameInterfaceEndGameStatsValue>> tracks;
    int index = 0;
    /// The panel is being hidden.
    bool isRewind = false;

    void Setup(const RaceGameStatisticsCar& row);
    void HideStats();

protected:
    void Update() override;

private:
    Task<> Open();
};

/// Plays a list of count-up rows one after another, each with its own tween; a tap ends the running count.
/// Returns true once past the last row.
bool PlayValueRows(std::vector<Ref<GameInterfaceEndGameStatsValue>>& rows, int& index, const char* rowTween);

} // namespace gf

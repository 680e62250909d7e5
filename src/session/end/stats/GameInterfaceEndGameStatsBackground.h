#pragma once
// The backdrop the statistics panels sit on; the sequence waits for it to be in place.

#include "session/end/GameInterfaceEndGameStatus.h"

namespace gf {

class GameInterfaceEndGameStatsBackground final : public GameInterfaceEndGameStatus {
public:
    static constexpr const char* GAME_END_STATISTICS_TAG = "EndGameStatistics";

    Task<> Show();
};

} // namespace gf

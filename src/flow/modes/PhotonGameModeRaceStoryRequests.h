#pragma once
// The game-server requests of story races. Each returns the error and the reply; those whose failure the
// player must see raise the connection-lost screen and wait for it first. None changes game data: the
// callers apply the replies.

#include "core/net/WebRequests.h"

namespace gf {

struct PhotonGameModeRaceStoryRequests {
    /// Shows the connection-lost screen on failure.
    static Task<ServerReply<StoryRaceResult>> FinishVictoryRace(int chapter, int stage, bool objective1,
                                                                bool objective2);
    /// Fails silently.
    static Task<ServerReply<StoryRaceResult>> FinishDefeatRace(int chapter, int stage);
    /// Shows the connection-lost screen on failure.
    static Task<ServerReply<StoryRaceDoubleRewardResult>> DoubleReward();
    /// The stage's gas bonus after an advert; shows the connection-lost screen on failure.
    static Task<ServerReply<UserDataStoryGas>> GasBonus(int chapter, int stage);
    /// The free refill; fails silently.
    static Task<ServerReply<UserDataStoryGas>> GasAdd();
};

} // namespace gf

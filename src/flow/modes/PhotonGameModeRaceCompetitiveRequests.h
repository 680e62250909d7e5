#pragma once
// The game-server requests of a competitive race. Each returns the error and the reply; those whose
// failure the player must see raise the connection-lost screen and wait for it first.

#include "core/data/records/RaceCarStatistics.h"
#include "core/net/WebRequests.h"

namespace gf {

struct PhotonGameModeRaceCompetitiveRequests {
    /// gameMode: "trophy" or "league". The player's record is rebuilt first, and the car the server raced
    /// with must be the selected one: its levels become the race's.
    static Task<ServerReply<RaceData>> StartRace(std::string gameMode);
    static Task<ServerStatus> JoinRace(int identifier);
    static Task<ServerStatus> CancelRace(int identifier);
    static Task<ServerReply<RaceResultResponse>> FinishRace(int identifier, int position, RaceCarStatistics statistics);
    static Task<ServerReply<UserDataSeasonBattlePass>> DoubleChipsRace(int identifier);
    static Task<ServerReply<RaceResultResponse>> DisconnectRace(int identifier, bool loseTrophies);
};

} // namespace gf

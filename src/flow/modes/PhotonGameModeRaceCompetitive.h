#pragma once
// The competitive race: six cars, matched and scored by the trophies of the player's car or by the league
// division. A race is registered with the game server before it runs, online or against bots, and its
// finish, give-up or loss of connection is reported once; the reply waits in the data store until the menus
// commit it.

#include "core/data/records/CompetitiveType.h"
#include "core/data/records/RaceCarStatistics.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/SettingsDataMatchmaking.h"
#include "core/net/WebRequests.h"
#include "flow/modes/PhotonGameMode.h"
#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"

namespace gf {

class PhotonGameModeRaceCompetitive final : public PhotonGameMode {
public:
    /// The game-time scale of a competitive race from its start to its end.
    static constexpr float timeScale = 1.2f;
    /// A finish faster than this is no race a car can drive.
    static constexpr double MIN_RACE_SECONDS = 20;
    static constexpr const char* GAME_MODE_PROP_KEY = "C0";
    static constexpr const char* ELO_PROP_KEY = "C1";
    static constexpr const char* GAME_MODE_TROPHY_PROP_VALUE = "RC";
    static constexpr const char* GAME_MODE_LEAGUE_PROP_VALUE = "LV";

    using CompetitiveType = gf::CompetitiveType;

    PhotonGameModeRaceCompetitive();

    /// The car's trophies in a trophy race, the league division in a league race.
    int playerElo = 0;
    int eloBase = 0;
    float eloMultiplier = 1;
    bool giveUp = false;
    CompetitiveType Type = CompetitiveType::Trophy;
    /// The server's race id; 0 while no race is registered.
    int Identifier = 0;
    /// The server's answer to the finish or give-up report; null until then.
    std::shared_ptr<RaceResultResponse> RaceResult;

    void SetupTrophy(int elo, int base, float multiplier);
    void SetupLeague(int division);
    bool HasData() const { return Identifier > 0; }

    /// Registers a new race with the server.
    Task<> StartRace(CompetitiveType type);
    Task<> JoinRace();
    /// Calls the registered race off when its registration failed or its scene is not in the game.
    Task<> CancelRaceIfNeed(std::optional<ServerError> error);

    Task<> OfflineStart() override;
    Task<> OnlineStart() override;
    void OnlineSceneLoaded(Scene& scene) override;
    void OnlineAllReady() override;
    void RemovePlayer(int actor) override;
    /// The master's side of the online start: registers the race, sends its data, loads it for the room.
    Task<> OnlineStartMaster();
    /// The other players' side, once the race data has come.
    Task<> OnlineStartJoin(std::shared_ptr<RaceData> raceInfo);
    /// Ready once this machine's share of the grid is set up.
    Task<> ReportReady(OnlineGridShare share);
    Task<> CancelRace() override;
    Task<> DisconnectRace() override;

    /// The report of the player's finish; the race ending waits for it. Nothing for a race given up.
    Task<> FinishRace(int position, RaceCarStatistics statistics);
    bool IsHacker(const RaceCarStatistics& statistics) const;
    /// After a watched advert: the race's chips doubled into the pending result.
    Task<> DoubleChipsRace();
    /// The pause menu's give-up: the race reported as lost with trophies, back to the competitive hub.
    Task<> GiveUp();
    /// The trophy change of giving up: that of finishing last; 0 in a league race.
    int GiveUpTrophiesLose() const;

    /// Trophy races need more than 3 trophies to search, league races a division above 1; below that the
    /// player always makes a room of its own.
    bool CanStartSearching() override;
    std::string GetSqlRoomFilter(float multiplier) override;
    PhotonRoomOptions GetRoomOptions() override;
    float GetRoomMaxTime() override;
    /// The filter rule itself, in single precision with halves to even.
    static std::string SqlRoomFilter(CompetitiveType type, int elo, int base, float multiplier, float m);
    /// The room wait rule itself, for a ping in milliseconds.
    static float RoomMaxTime(CompetitiveType type, int elo, const SettingsDataMatchmakingRoom& settings, int ping);

private:
    void Clear();
};

} // namespace gf

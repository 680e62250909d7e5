#pragma once
// The online start's remote calls and the split of the grid between the room's players. Every player sees
// the same sorted list, so the slots each one fills never collide and together fill the grid.

#include "core/data/records/RaceData.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

/// One player's share of the grid.
struct OnlineGridShare {
    int mainSlot = 0;
    int firstBotSlot = 0;
    int bots = 0;
};

struct PhotonGameModeRaceCompetitiveOnline {
    /// Player i of P on a grid of T: its own car at P - 1 - i, and its bots after every player's car.
    static OnlineGridShare GridShare(int roomPlayerIndex, int totalPlayers, int playersInRoom);
    /// This machine's share, made through the room so that every other player gets copies.
    static void CreateCars(int roomPlayerIndex, int totalPlayers, int playersInRoom);

    static void SendRaceData(const RaceData& raceInfo);
    static void ReceiveRaceData(int raceId, std::string scene, std::string track, std::vector<std::string> modifiers);
    static void SendStartCarPresentation();
    static void StartCarPresentation();
    /// The race intro's start panel on the master of an online race.
    static void SendStartCount();
    static void StartCounter();
    /// The master: 3.7 s of game time after its own countdown began, the start for everybody.
    static Task<> WaitRaceCounter();
    static void SendStartRace();
    static void StartRace();
    /// A player who left after the start: its cars, bots included, are closed as disconnected.
    static void RemovePlayer(int actor);
};

} // namespace gf

#pragma once
// A game mode knows how one kind of race is started, run and reported to the game server. Matchmaking
// keeps one instance per kind for the life of the app, so every set-up clears what the last race left.
// A mode is a plain object: its tasks run on the persistent matchmaking object, or on the screen that
// asked for them.

#include "core/data/records/RaceData.h"
#include "engine/content/Fields.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>

namespace gf {

class Scene;

/// What a room is created with: the lobby sees "C0" and "C1" and filters on them.
struct PhotonRoomOptions {
    bool isVisible = true;
    bool isOpen = true;
    int maxPlayers = 0;
    /// "C0": the race kind.
    std::string gameMode;
    /// "C1": the matching value.
    int elo = 0;
};

class PhotonGameMode {
public:
    enum class GameModeStatus {
        /// Set up, not started.
        None = 0,
        /// The start sequence has begun (music stopped, overlay shown).
        Started = 1,
        /// The result has been reported, or the report failed: the end screens may go on.
        Finished = 2
    };

    virtual ~PhotonGameMode() = default;

    /// Cars on the grid, the player's included; the story mode sizes its grid from the stage instead.
    int TotalPlayers = 0;
    bool Tutorial = false;
    /// Searches realtime rooms before it races.
    bool Online = false;
    /// May race without a room: matchmaking falls back to OfflineStart only then.
    bool Offline = false;
    /// The current race's identity and place; null until it is registered.
    std::shared_ptr<RaceData> RaceInfo;
    /// Seconds between the finish and the end screens.
    float SecondsToShow = 2;
    GameModeStatus Status = GameModeStatus::None;

    virtual Task<> TutorialStart() { co_return; }
    virtual Task<> OfflineStart() { co_return; }
    virtual Task<> OnlineStart() { co_return; }
    virtual void OnlineSceneLoaded(Scene&) {}
    virtual void OnlineAllReady() {}
    virtual Task<> CancelRace() { co_return; }
    virtual Task<> DisconnectRace() { co_return; }
    /// A room player left after the start; `actor` is its actor number.
    virtual void RemovePlayer(int actor) { (void)actor; }
    virtual bool CanStartSearching() { return true; }
    /// The lobby filter of one search attempt, widened by `multiplier`.
    virtual std::string GetSqlRoomFilter(float multiplier) = 0;
    virtual PhotonRoomOptions GetRoomOptions() = 0;
    /// Seconds a created room waits for players.
    virtual float GetRoomMaxTime() = 0;
};

} // namespace gf

GF_ENUM_NAMES(gf::PhotonGameMode::GameModeStatus, None, Started, Finished);

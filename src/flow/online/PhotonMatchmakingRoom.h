#pragma once
// The room half of matchmaking: it makes a room (or takes the one the search joined), waits for players,
// closes the room for the race, follows every player's readiness through the online start, and calls the
// race off when a player leaves too early, the connection goes or the player gives up. App-wide, like the
// matchmaking it sits beside: the pause menu offers a give-up whenever it exists.

#include "core/data/records/SettingsDataMatchmaking.h"

#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

namespace gf {

class Scene;

class PhotonMatchmakingRoom final : public Behaviour {
public:
    enum class RoomStatus {
        Disable = 0,
        Creating = 1,
        /// No room could be made, or the master's wait ended alone: the race goes on against bots.
        Error = 2,
        Created = 3,
        /// Closed for the race; the race scene is being set up.
        Closed = 4,
        /// This machine built its grid and reported ready.
        Ready = 5,
        /// The master has every player's ready report.
        AllReady = 6,
        Playing = 7
    };

    static inline Ref<PhotonMatchmakingRoom> Instance;

    RoomStatus Status = RoomStatus::Disable;
    float maxRoomTime = 0;
    float activeTime = 0;
    int playersReady = 0;
    float waitingPlayersTime = 0;

    bool IsMaster() const;
    bool InRoom() const;
    int PlayersInRoom() const;
    /// This player's place in the room's list, which every player sees in the same order.
    int PlayerIndex() const;
    static const SettingsDataMatchmakingRoom& Settings();

    void CreateRoomIfNeed();
    void CreateRoom();
    void SetCreated();
    void StartGameRoom();
    /// The master counts one ready report; `sender` is the reporting actor, each counted once.
    void AddPlayerReady(int sender);
    /// Leaves the room and stops matchmaking when a room was in use.
    void GiveUpRoom();
    Task<> CancelRoom();
    Task<> DisconnectRoom();
    float TimePercentage() const;

    // The room service's word, passed on by the controller.
    void OnCreatedRoom();
    void OnCreateRoomFailed(int code, const std::string& message);
    void OnPlayerEnteredRoom(int actor);
    void OnPlayerLeftRoom(int actor);
    void OnMasterClientSwitched(int actor);
    /// A scene finished loading while in a room.
    void OnSceneLoaded(Scene& scene);
    /// The overlay's end of a room's level load: the bar full and closed, then the overlay hidden unless a
    /// system screen came up meanwhile.
    Task<> SceneLoadedSteps();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void DisconnectIfNeed();

    std::optional<SettingsDataMatchmakingRoom> settings;
    /// Actors whose ready report has been counted.
    std::vector<int> readyActors;
};

} // namespace gf

GF_ENUM_NAMES(gf::PhotonMatchmakingRoom::RoomStatus, Disable, Creating, Error, Created, Closed, Ready, AllReady,
              Playing);

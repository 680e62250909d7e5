#pragma once
// The persistent realtime object's controller: the one owner of the connection to the room service that
// carries online races. It connects only while a competitive search runs in the menu, drops the connection
// when the network goes during a race, and answers the connection, ping and send-rate questions of the rest
// of the game. The room service is reached on the UDP port of the game server's own host and number.
//
//   <Node name="Realtime"><PhotonController/></Node>   (once, in the first scene; it stays across loads)

#include "core/data/records/SettingsDataMatchmaking.h"
#include "flow/modes/PhotonGameMode.h"

#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class Node;
class RoomClient;
struct RoomEvent;
struct SceneLoad;

class PhotonController final : public Behaviour {
public:
    static constexpr int PHOTON_RATE_LOW = 5;
    static constexpr int PHOTON_RATE_MEDIUM = 15;
    static constexpr int PHOTON_RATE_HIGH = 35;

    /// The connection's life as the rest of the game asks after it.
    enum class ClientState { PeerCreated = 0, Connecting = 1, ConnectedToMaster = 2, Joined = 3, Disconnected = 4 };

    static inline Ref<PhotonController> Instance;

    /// The matchmaking reads the two authored copies below instead of the server's settings document.
    bool useEditorSettings = false;
    SettingsDataMatchmakingSearch matchmakingSearchingSettings;
    SettingsDataMatchmakingRoom matchmakingRoomSettings;
    /// Seconds without network in a race before the connection is dropped.
    float noInternetSeconds = 5;
    float ipUpdSeconds = 10;
    FIELDS(useEditorSettings, matchmakingSearchingSettings, matchmakingRoomSettings, noInternetSeconds, ipUpdSeconds)

    float noInternetDate = 0;
    /// The last local address seen.
    std::string Ip;
    /// Starts at the period, so the first check comes on the first frame.
    float ipUpdTime = 10;

    /// Whether the device can reach a network; replaced by tests. Unset: always.
    static inline std::function<bool()> networkReachable;
    /// The device's local address; replaced by tests. Unset: the first wireless or wired IPv4 address.
    static inline std::function<std::string()> localAddress;

    void ConnectToPhoton();
    void DisconnectFromPhoton();
    bool IsConnected() const;
    /// Connected, signed in to the room service with the account's token, and free to search.
    bool IsConnectedAndReady() const;
    ClientState GetClientStatus() const;
    /// Round trip to the room service in milliseconds.
    int Ping() const;
    /// The pose send rate; the race asks for one of the three rates every frame.
    void SetRate(int value);
    int SendRate() const { return sendRate; }

    // --- The room, for matchmaking ---
    void JoinRandomRoom(const std::string& filter, int expectedMaxPlayers);
    void CreateRoom(const PhotonRoomOptions& options);
    void LeaveRoom();
    bool InRoom() const;
    bool IsMasterClient() const;
    /// The room's actor numbers, rising; the same list on every machine.
    std::vector<int> PlayerList() const;
    int LocalActor() const;
    bool RoomIsOpen() const;
    void SetRoomOpen(bool open);
    /// The master loads a scene for the whole room, by its place in the scene list.
    void LoadLevel(int buildIndex);
    /// Between 0 and 1 while a room's level load runs here; 0 otherwise.
    float LevelLoadingProgress() const;

    /// Makes an object of a template on every machine of the room; `onCreated` runs here once it exists.
    void Instantiate(const std::string& path, std::function<void(Node&)> onCreated);
    /// The region code the room service reports; "" when it has none.
    std::string Region() const;

    /// The network subsystem's room client; null without one.
    RoomClient* Client() const;

    void OnConnectedToMaster();
    void OnDisconnected(const std::string& cause);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ValidIp(bool& skip);
    void UpdateMenu();
    void UpdateRace();
    void PollClient();
    void Dispatch(const RoomEvent& event);
    void OnInstantiated(const RoomEvent& event);
    void OnDestroyed(const RoomEvent& event);
    void OnLoadLevel(const RoomEvent& event);
    void SendPoses();

    std::shared_ptr<SceneLoad> levelLoad;
    std::map<uint32_t, std::function<void(Node&)>> pendingCreations;
    float poseClock = 0;
    int sendRate = PHOTON_RATE_LOW;
    bool everConnected = false;
};

struct PhotonUtilities {
    /// Seconds of game time added to the search schedule and the room wait.
    static constexpr float timeAdditional = 15;
    /// The first IPv4 address of a wireless or wired interface; "" when none has one.
    static std::string GetLocalIPAddress();
    static float CalculateMaxActiveSeconds();
    /// The search button's count: a progress figure, not the room's real number of players.
    static int CalculateCurrentPlayers();
};

} // namespace gf

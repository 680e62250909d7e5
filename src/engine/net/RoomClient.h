#pragma once
// The client of the realtime room service that the game server hosts on the UDP port of its own number:
// the lobby, rooms and their players, remote calls, network-created objects, level loads and poses.
// NetSystem updates it once a frame; the game then takes events one by one with NextEvent. It never blocks
// and never calls back: every answer and every message from the room arrives as an event, in the room's
// order, and the accessors (players, master, room) answer as of the last event taken.

#include "engine/net/RoomProtocol.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gf {

class EnetHost;

enum class RoomClientState {
    Never,      // no connection was ever started
    Connecting, // the transport is connecting
    SigningIn,  // connected, the hello is unanswered
    Ready,      // signed in, in the lobby: rooms can be created or joined
    Joining,    // a create or join is pending
    InRoom,
    Leaving,      // a leave is pending
    Disconnected, // after Disconnect, a refusal of the hello or a lost connection
};

struct RoomEvent {
    enum class Kind {
        Connected,               // signed in; `name` is the user the relay knows
        Disconnected,            // `code`: why (see RoomClient::DisconnectReason)
        JoinFailed,              // a create or join was refused: `code` (rooms::Refusal), `name` the message
        JoinedRoom,              // `created`: this client made it; Room() and Actors() are set
        LeftRoom,                // after LeaveRoom
        PlayerEntered,           // `actor`
        PlayerLeft,              // `actor`: gone from Actors(), its objects still listed; their Destroyed follow
        MasterChanged,           // `actor`: the new master
        RoomPropertiesChanged,   // Room() holds the new values
        PlayerPropertiesChanged, // `actor`
        Call,                    // `actor` the true sender, `view`, `name`, `args`
        Instantiated,            // `actor` the owner, `view`, `name` the template path, `args` its data
        Destroyed,               // `view`, `actor` its owner; listed until this event is taken
        LoadLevel,               // `actor` the master, `name` the level; later messages wait for FinishLevelLoad
        Pose,                    // `actor`, `view`, `sequence`, `timeMs` (the sender's clock), `values`
    };
    Kind kind = Kind::Connected;
    int actor = 0;
    uint32_t view = 0;
    std::string name;
    rooms::Args args;
    int code = 0;
    bool created = false;
    uint32_t sequence = 0;
    uint32_t timeMs = 0;
    std::vector<float> values;
};

struct RoomOptions {
    int maxPlayers = 6;
    bool visible = true;
    bool open = true;
    rooms::Properties properties;
    /// The properties that lobby filters may read ("C0", "C1").
    std::vector<std::string> lobbyProperties;
};

/// The room as this client last heard of it.
struct RoomState {
    std::string name;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    rooms::Properties properties;
};

class RoomClient {
public:
    enum class DisconnectReason { ByClient = 0, Lost = 1, Refused = 2, ByServer = 3 };

    RoomClient();
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    /// Starts connecting and signing in with the game server's access token; a Connected or Disconnected
    /// event follows. False when a connection is already under way or the address does not resolve.
    bool Connect(const std::string& host, uint16_t port, const std::string& token);
    /// Takes effect at once: the state is Disconnected, queued and held messages and a pending level load are
    /// dropped, and the one event left is Disconnected (ByClient). Nothing when not connected.
    void Disconnect();

    /// Sends what is queued and reads what arrived (keep-alives go on while a level load holds messages).
    /// NetSystem calls it once a frame.
    void Update();
    /// The next event, its message applied to the room as it is taken; none while a level load holds them.
    std::optional<RoomEvent> NextEvent();

    RoomClientState State() const { return state; }
    bool IsConnected() const;
    /// Signed in and not busy with a join or leave.
    bool IsReady() const { return state == RoomClientState::Ready || state == RoomClientState::InRoom; }
    /// Round trip to the relay in milliseconds, 0 when unknown.
    int PingMs() const;
    /// The user name the relay gave this client on signing in.
    const std::string& User() const { return user; }

    // Lobby. Each is answered by JoinedRoom or JoinFailed; false when not Ready outside a room.
    bool CreateRoom(const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    /// The oldest open room of that size whose lobby properties pass the filter.
    bool JoinRandomRoom(int expectedMaxPlayers, const std::string& filter);
    /// Answered by LeftRoom; the client is Ready again.
    bool LeaveRoom();

    // The room. Accessors answer empty values outside a room.
    bool InRoom() const { return state == RoomClientState::InRoom; }
    const RoomState& Room() const { return room; }
    /// Sorted by actor number, this client included; the same list on every client.
    const std::vector<rooms::Actor>& Actors() const { return actors; }
    const rooms::Actor* FindActor(int number) const;
    int LocalActor() const { return localActor; }
    int MasterActor() const { return masterActor; }
    bool IsMaster() const { return InRoom() && localActor == masterActor; }
    /// The owner of a network-created object still listed, or of a room view (0); -1 when unknown.
    int ViewOwner(uint32_t view) const;

    /// Master only: room properties, and its open and visible flags, which the relay enforces.
    bool SetRoomProperties(const rooms::Properties& properties);
    bool SetRoomOpen(bool open);

    /// A reliable call in the room's one order; the receivers see this client as its sender.
    bool SendCall(uint32_t view, const std::string& name, rooms::Target target, const rooms::Args& args = {});
    /// A fresh view id of this client's range, for Instantiate.
    uint32_t AllocateView();
    /// Creates an object of a template on every client, this one included (as an Instantiated event);
    /// late joiners get it too. The view must be of this client's range.
    bool Instantiate(uint32_t view, const std::string& path, const rooms::Args& data = {});
    /// The owner or the master removes an object on every client.
    bool Destroy(uint32_t view);
    /// Master only: every client, this one included, gets LoadLevel in the room's order.
    bool LoadLevel(const std::string& level);
    /// The scene of the last LoadLevel event is loaded: held messages flow again.
    void FinishLevelLoad();
    bool LoadingLevel() const { return holding; }

    /// An unreliable pose of one of this client's objects; the newest received wins.
    bool SendPose(uint32_t view, const std::vector<float>& values);
    /// How often the game sends poses, per second; the client only keeps it.
    int SendRate() const { return sendRate; }
    void SetSendRate(int rate) { sendRate = rate; }

    /// Bytes received and sent by the transport so far, headers included.
    uint64_t BytesReceived() const;
    uint64_t BytesSent() const;

private:
    struct Incoming {
        std::optional<rooms::Message> message;
        /// Without a message: the transport was lost for this reason.
        DisconnectReason lost = DisconnectReason::Lost;
    };
    void Apply(rooms::Message&& message);
    void Push(RoomEvent&& event) { pending.push_back(std::move(event)); }
    bool Send(const rooms::Message& message, bool reliable = true);
    void ClearRoom();
    void Close(DisconnectReason reason);
    uint32_t NowMs() const;

    std::unique_ptr<EnetHost> host;
    uint32_t peer = 0;
    RoomClientState state = RoomClientState::Never;
    std::string token;
    std::string user;
    RoomState room;
    std::vector<rooms::Actor> actors;
    int localActor = 0;
    int masterActor = 0;
    std::unordered_map<uint32_t, int> objects; // view → owner of network-created objects
    uint32_t nextView = 1;
    std::unordered_map<uint32_t, uint32_t> poseSequences; // view → newest sequence seen or sent
    /// Read but not yet taken, in the room's order; from a LoadLevel event until FinishLevelLoad they wait.
    std::deque<Incoming> inbox;
    /// The events of the message taken last that are still to be handed out.
    std::deque<RoomEvent> pending;
    bool holding = false;
    int sendRate = 5;
    std::chrono::steady_clock::time_point start;
};

} // namespace gf

#pragma once
// The realtime room service: a lobby of rooms, each a set of players with rising actor numbers and a master,
// through which remote calls, network-created objects, level loads and poses pass in one order. The sender of
// every message is the connection it came on; a peer that sends what the protocol cannot read is cut off.

#include "engine/net/RoomFilter.h"
#include "engine/net/RoomProtocol.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace gf {
class EnetHost;
}

namespace gf::server {

struct RoomRelayOptions {
    /// The user an access token belongs to, or nothing when it is not good.
    std::function<std::optional<std::string>(const std::string& token)> authenticate;
    /// A peer silent this long, keep-alives included, is taken out of its room.
    uint32_t peerTimeoutMs = 8000;
    /// A peer that has not signed in this long after connecting is cut off.
    uint32_t signInMs = 5000;
    int maxPeers = 4000;
    /// Records of objects and buffered calls a room keeps for late joiners.
    size_t maxRoomRecords = 2048;
};

class RoomRelay {
public:
    explicit RoomRelay(RoomRelayOptions options);
    ~RoomRelay();
    RoomRelay(const RoomRelay&) = delete;
    RoomRelay& operator=(const RoomRelay&) = delete;

    /// Listens on the UDP port of that number (0 takes a free one). False when it is taken.
    bool Listen(const std::string& address, uint16_t port);
    uint16_t Port() const;

    /// Handles what arrived, waiting up to waitMs for the first event.
    void Step(uint32_t waitMs);
    /// Steps on a thread of its own until Stop or destruction.
    void Start();
    /// Stops stepping and tells every peer at once, so no player waits for a relay that is gone.
    void Stop();

    size_t RoomCount() const { return rooms.size(); }
    size_t PeerCount() const { return peers.size(); }

private:
    struct Record {
        std::vector<uint8_t> bytes; // the relayed message as sent
        int sender = 0;
        uint32_t view = 0;
        bool instantiation = false;
        bool level = false;
    };
    struct Room {
        std::string name;
        uint64_t order = 0;
        uint8_t maxPlayers = 0;
        bool open = true;
        bool visible = true;
        rooms::Properties properties;
        std::vector<std::string> lobbyProperties;
        int nextActor = 1;
        int master = 0;
        std::map<int, uint32_t> members; // actor → peer
        std::map<int, rooms::Actor> actors;
        std::map<uint32_t, int> objects; // view → owner
        std::vector<Record> records;
    };
    struct Peer {
        std::chrono::steady_clock::time_point connected = std::chrono::steady_clock::now();
        bool signedIn = false;
        std::string user;
        std::string room;
        int actor = 0;
    };

    void Receive(uint32_t peer, std::span<const uint8_t> data, uint8_t channel);
    void Handle(uint32_t peer, Peer& who, rooms::Message&& message);
    void Refuse(uint32_t peer, uint8_t request, rooms::Refusal code, std::string message);
    void CutOff(uint32_t peer);
    void Enter(uint32_t peer, Peer& who, Room& room, bool created);
    void Leave(uint32_t peer, Peer& who);
    Room* RoomOf(const Peer& who);
    bool Matches(const Room& room, int expectedMaxPlayers, const rooms::RoomFilter& filter) const;
    void SendTo(uint32_t peer, const std::vector<uint8_t>& bytes, bool reliable = true);
    void SendTo(uint32_t peer, const rooms::Message& message) { SendTo(peer, rooms::Encode(message)); }
    /// To every member; `except` leaves one actor out.
    void Broadcast(const Room& room, const std::vector<uint8_t>& bytes, int except = 0, bool reliable = true);
    void Record(Room& room, Record record);

    RoomRelayOptions options;
    std::unique_ptr<EnetHost> host;
    std::unordered_map<uint32_t, Peer> peers;
    std::map<std::string, Room> rooms;
    uint64_t nextRoom = 1;
    std::chrono::steady_clock::time_point lastSweep;
    std::atomic<bool> running = false;
    std::unique_ptr<std::thread> thread;
};

} // namespace gf::server

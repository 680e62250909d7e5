#pragma once
// The wire format of realtime rooms, shared by the client and the relay. A packet is one message: a kind
// byte, then its fields, little-endian. The reader checks every length and count against what is left of the
// packet and against the bounds below, so nothing it allocates is sized by the sender alone; a packet it
// cannot read whole, with bytes left over, of an unknown kind or with a non-finite float is refused.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace gf::rooms {

inline constexpr uint16_t kProtocolVersion = 1;
/// Channels: everything ordered and reliable on one, poses on the other.
inline constexpr uint8_t kReliableChannel = 0;
inline constexpr uint8_t kPoseChannel = 1;
inline constexpr int kChannels = 2;

inline constexpr size_t kMaxPacket = 16 * 1024;
inline constexpr size_t kMaxName = 64;    // call names, property keys, room names, user names
inline constexpr size_t kMaxString = 256; // string values, template paths, level names, tokens
inline constexpr size_t kMaxFilter = 512; // lobby filter text
inline constexpr size_t kMaxArray = 64;   // elements of an array value
inline constexpr size_t kMaxArgs = 16;    // arguments of a call, data of an instantiation
inline constexpr size_t kMaxProperties = 16;
inline constexpr size_t kMaxActors = 16; // players of a room; also the largest room size
inline constexpr size_t kMaxPoseValues = 16;

/// View ids: actor × kViewsPerActor + n belong to that actor; ids below kViewsPerActor belong to the room
/// (objects that every client has in its scene, such as the persistent realtime object).
inline constexpr uint32_t kViewsPerActor = 1000;
inline constexpr int ViewOwner(uint32_t view) {
    return int(view / kViewsPerActor);
}

/// A value of a call argument or a property.
using Value =
    std::variant<int32_t, float, bool, std::string, std::vector<int32_t>, std::vector<float>, std::vector<std::string>>;
using Args = std::vector<Value>;
/// Sorted by key, so every client walks them in the same order.
using Properties = std::map<std::string, Value>;

/// Who receives a call. Buffered calls are kept by the room and replayed to later joiners; All includes the
/// sender, in the room's one order.
enum class Target : uint8_t { All = 0, Others = 1, Master = 2, AllBuffered = 3, OthersBuffered = 4 };

/// Why a join, a create or another request was refused.
enum class Refusal : int16_t {
    BadRequest = 1,  // malformed or out of bounds
    NotSignedIn = 2, // no accepted hello yet, or a bad token
    NoMatch = 3,     // join-random found no open room that passes the filter
    NotFound = 4,    // no room of that name
    Full = 5,
    Closed = 6, // the room is not open
    AlreadyInRoom = 7,
    NotInRoom = 8,
    NotAllowed = 9, // the operation is the master's or another actor's
    BadFilter = 10, // the filter text does not parse
};

struct Actor {
    int32_t number = 0;
    std::string user;
    Properties properties;
};

// Client to relay.
struct Hello {
    uint16_t version = kProtocolVersion;
    /// The game server's access token; the relay takes the player's identity from it.
    std::string token;
};
struct CreateRoom {
    uint8_t maxPlayers = 0;
    bool visible = true;
    bool open = true;
    Properties properties;
    /// The properties that lobby filters may read.
    std::vector<std::string> lobbyProperties;
};
struct JoinRoom {
    std::string room;
};
struct JoinRandom {
    /// 0 takes a room of any size.
    uint8_t expectedMaxPlayers = 0;
    /// e.g. C0 = "RC" AND C1 >= 12; empty takes any open room.
    std::string filter;
};
struct LeaveRoom {};
struct SetRoomProperties {
    Properties properties;
    /// Changed only when set; the master's alone.
    std::optional<bool> open;
    std::optional<bool> visible;
};
struct SetActorProperties {
    Properties properties;
};
struct SendCall {
    Target target = Target::All;
    uint32_t view = 0;
    std::string name;
    Args args;
};
struct SendInstantiate {
    uint32_t view = 0;
    std::string path;
    Args data;
};
struct SendDestroy {
    uint32_t view = 0;
};
struct SendLoadLevel {
    std::string level;
};
struct SendPose {
    uint32_t view = 0;
    uint32_t sequence = 0;
    uint32_t timeMs = 0;
    std::vector<float> values;
};

// Relay to client.
struct Welcome {
    std::string user;
};
struct Refused {
    uint8_t request = 0; // the kind of the refused message
    Refusal code = Refusal::BadRequest;
    std::string message;
};
struct Joined {
    std::string room;
    int32_t actor = 0;
    int32_t master = 0;
    uint8_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    bool created = false;
    Properties properties;
    /// Sorted by actor number, this client included.
    std::vector<Actor> actors;
};
struct ActorEntered {
    Actor actor;
};
struct ActorLeft {
    int32_t actor = 0;
    int32_t master = 0;
};
struct LeftRoom {};
struct RoomChanged {
    Properties properties;
    bool open = true;
    bool visible = true;
};
struct ActorChanged {
    int32_t actor = 0;
    Properties properties;
};
struct Call {
    int32_t sender = 0;
    uint32_t view = 0;
    std::string name;
    Args args;
};
struct Instantiated {
    int32_t owner = 0;
    uint32_t view = 0;
    std::string path;
    Args data;
};
struct Destroyed {
    uint32_t view = 0;
};
struct LoadLevel {
    int32_t sender = 0;
    std::string level;
};
struct Pose {
    int32_t sender = 0;
    uint32_t view = 0;
    uint32_t sequence = 0;
    uint32_t timeMs = 0;
    std::vector<float> values;
};

/// The index of each alternative is its kind byte on the wire.
using Message =
    std::variant<Hello, CreateRoom, JoinRoom, JoinRandom, LeaveRoom, SetRoomProperties, SetActorProperties, SendCall,
                 SendInstantiate, SendDestroy, SendLoadLevel, SendPose, Welcome, Refused, Joined, ActorEntered,
                 ActorLeft, LeftRoom, RoomChanged, ActorChanged, Call, Instantiated, Destroyed, LoadLevel, Pose>;

/// Kinds up to SendPose travel from a client to the relay, the rest back.
inline constexpr uint8_t kFirstRelayKind = 12;
inline bool FromClient(const Message& message) {
    return message.index() < kFirstRelayKind;
}

std::vector<uint8_t> Encode(const Message& message);
/// The message of one packet, or nothing when the packet is not a whole valid message.
std::optional<Message> Decode(std::span<const uint8_t> packet);

} // namespace gf::rooms

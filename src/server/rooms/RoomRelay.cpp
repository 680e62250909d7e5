/*
 * Polls a network host and turns what peers send into room state and relayed messages. Step passes
 * each packet to Receive, which checks decoding, channel and sign-in before Handle acts on the
 * message type and answers or broadcasts. Enter and Leave keep a peer's room and actor in step
 * with the room's own members and actors, and a room lives only while it has a member. Nothing
 * runs until Listen has succeeded. The maps carry no lock, so once Start has run its thread alone
 * may step the relay, and Stop joins that thread before clearing them.
 */
#include "server/rooms/RoomRelay.h"

#include "engine/base/Log.h"
#include "engine/net/EnetHost.h"

#include <fmt/format.h>

namespace gf::server {
namespace {

using namespace gf::rooms;

// The disconnect values a client reads; they match RoomClient::DisconnectReason.
constexpr uint32_t kByServer = 3;
constexpr uint32_t kRefused = 2;

template <typename T>
uint8_t KindOf() {
    return uint8_t(Message(T{}).index());
}

// The length is counted in bytes. Lobby property keys and call names go through this check.
bool ValidName(const std::string& s) {
    return !s.empty() && s.size() <= kMaxName;
}

} // namespace

RoomRelay::RoomRelay(RoomRelayOptions o) : options(std::move(o)) {}

// The thread's lambda holds this, and destroying a joinable std::thread ends the program, so it
// has to be joined before the members go.
RoomRelay::~RoomRelay() {
    Stop();
}

// After a failure host is null, and Step and Start return at once.
bool RoomRelay::Listen(const std::string& address, uint16_t port) {
    host = EnetHost::Listen(address, port, options.maxPeers, kChannels);
    return host != nullptr;
}

uint16_t RoomRelay::Port() const {
    return host ? host->Port() : 0;
}

// A second call while the thread exists does nothing, so there is one stepping thread at most.
void RoomRelay::Start() {
    if (!host || thread) return;
    // Set before the thread exists; otherwise the loop could read false on its first test and end
    // at once.
    running = true;
    thread = std::make_unique<std::thread>([this] {
        while (running) Step(5);
    });
}

// May be called repeatedly: a second call finds no thread and no peers. It must not be called from
// the authenticate callback when the relay runs on its own thread, as a thread cannot join itself.
void RoomRelay::Stop() {
    running = false;
    if (thread) {
        thread->join();
        thread.reset();
    }
    if (!host) return;
    // Comes after the join, since the thread uses the same host and peers. The rooms are dropped
    // without any ActorLeft, because every member is being disconnected. The host stays, so Start
    // can run again.
    for (const auto& [peer, who] : peers) host->DisconnectNow(peer, kByServer);
    peers.clear();
    rooms.clear();
}

void RoomRelay::Step(uint32_t waitMs) {
    if (!host) return;
    for (EnetEvent& e : host->Poll(waitMs)) {
        switch (e.kind) {
        case EnetEvent::Kind::Connected:
            host->SetTimeout(e.peer, options.peerTimeoutMs);
            // A fresh Peer takes the current time as its connected value, which starts the sign-in
            // clock.
            peers[e.peer] = Peer{};
            break;
        case EnetEvent::Kind::Disconnected: {
            auto found = peers.find(e.peer);
            // A peer removed by CutOff is no longer in the map, so a later event for it ends here.
            if (found == peers.end()) break;
            // Leave reads and clears the Peer inside the map entry, so the entry is erased only
            // afterwards.
            Leave(e.peer, found->second);
            peers.erase(found);
            break;
        }
        case EnetEvent::Kind::Received:
            Receive(e.peer, e.data, e.channel);
            break;
        }
    }
    // Once a second: a peer that connected but never signed in only holds a slot.
    auto now = std::chrono::steady_clock::now();
    // The sweep runs at most once a second, so the cut comes a little late: with signInMs at 5000
    // and steady stepping, a silent peer goes between about 5 and 6 seconds after connecting.
    if (now - lastSweep < std::chrono::seconds(1)) return;
    lastSweep = now;
    // CutOff erases from peers, which would invalidate the iterator of a loop over that map, so
    // the numbers are collected first.
    std::vector<uint32_t> idle;
    for (const auto& [peer, who] : peers)
        if (!who.signedIn && now - who.connected > std::chrono::milliseconds(options.signInMs)) idle.push_back(peer);
    for (uint32_t peer : idle) CutOff(peer);
}

// Takes the peer out of its room, telling the members who remain, then forgets it and disconnects
// it. Any Peer reference held by a caller is dead afterwards, so callers return straight away.
void RoomRelay::CutOff(uint32_t peer) {
    auto found = peers.find(peer);
    if (found == peers.end()) return;
    Leave(peer, found->second);
    peers.erase(found);
    host->DisconnectNow(peer, kByServer);
}

void RoomRelay::Receive(uint32_t peer, std::span<const uint8_t> data, uint8_t channel) {
    auto found = peers.find(peer);
    // One Poll can hold several packets from a peer; those after the one that got it cut off are
    // ignored here.
    if (found == peers.end()) return;
    std::optional<Message> message = Decode(data);
    if (!message || !FromClient(*message)) {
        Log::Warning("rooms: peer {} sent what the protocol cannot read; cut off", peer);
        CutOff(peer);
        return;
    }
    // Poses alone travel unreliably; anything else on that channel could overtake the room's order.
    if ((channel == kPoseChannel) != std::holds_alternative<SendPose>(*message)) {
        // The test compares two truths, so it fails both ways: a pose on the reliable channel is
        // cut off just like a call on the pose channel.
        CutOff(peer);
        return;
    }
    // References into an unordered_map survive insertions and rehashing; only erasing this peer
    // ends this one.
    Peer& who = found->second;
    if (!who.signedIn && !std::holds_alternative<Hello>(*message)) {
        // Hello is the one message taken before sign-in, so the other branches of Handle can count
        // on who.user being set.
        CutOff(peer);
        return;
    }
    Handle(peer, who, std::move(*message));
}

// The request value is the variant index of the refused message, which tells the client which kind
// of request failed. The peer stays connected unless the caller disconnects it.
void RoomRelay::Refuse(uint32_t peer, uint8_t request, Refusal code, std::string message) {
    SendTo(peer, Refused{.request = request, .code = code, .message = std::move(message)});
}

// One flag picks both the channel and the delivery mode, so the two cannot disagree.
void RoomRelay::SendTo(uint32_t peer, const std::vector<uint8_t>& bytes, bool reliable) {
    host->Send(peer, reliable ? kReliableChannel : kPoseChannel, bytes, reliable);
}

// Actor numbers start at 1, so the default except of 0 leaves nobody out. The bytes are encoded
// once by the caller and shared by all sends.
void RoomRelay::Broadcast(const Room& room, const std::vector<uint8_t>& bytes, int except, bool reliable) {
    for (const auto& [actor, peer] : room.members)
        if (actor != except) SendTo(peer, bytes, reliable);
}

// Null means the peer is in no room. The pointer stays good while other rooms come and go, since
// std::map does not move its entries; it dies when Leave erases the room.
RoomRelay::Room* RoomRelay::RoomOf(const Peer& who) {
    if (who.room.empty()) return nullptr;
    auto found = rooms.find(who.room);
    return found == rooms.end() ? nullptr : &found->second;
}

// The type is written struct Record because this method hides the plain name. No limit is applied
// here: the handlers for buffered calls and instantiations test maxRoomRecords before they relay
// anything.
void RoomRelay::Record(Room& room, struct Record record) {
    room.records.push_back(std::move(record));
}

bool RoomRelay::Matches(const Room& room, int expectedMaxPlayers, const RoomFilter& filter) const {
    if (!room.open || !room.visible || room.members.size() >= room.maxPlayers) return false;
    // Zero accepts any size; another value must equal the room's limit, so asking for 4 skips a
    // room for 8 even if it has free places.
    if (expectedMaxPlayers != 0 && room.maxPlayers != expectedMaxPlayers) return false;
    // Filters read the listed properties alone.
    Properties listed;
    // A listed key that the room has not set is left out, so the filter sees it as absent.
    for (const std::string& key : room.lobbyProperties)
        if (auto p = room.properties.find(key); p != room.properties.end()) listed.insert(*p);
    return filter.Matches(listed);
}

// The caller has already checked that the peer is in no room and that this room can take it.
// Numbers are not reused within a room: if actors 1 to 3 have entered and 2 has left, the next is
// 4.
void RoomRelay::Enter(uint32_t peer, Peer& who, Room& room, bool created) {
    int actor = room.nextActor++;
    Actor record{.number = actor, .user = who.user, .properties = {}};
    if (created) room.master = actor;
    // Sent before the newcomer joins members, so only the others get it. The newcomer learns of
    // itself from Joined, whose actor list is built after it was added.
    Broadcast(room, Encode(ActorEntered{.actor = record}));
    room.members[actor] = peer;
    room.actors[actor] = record;
    // This name is the key RoomOf looks up, so it has to equal the key in rooms.
    who.room = room.name;
    who.actor = actor;

    Joined joined{.room = room.name,
                  .actor = actor,
                  .master = room.master,
                  .maxPlayers = room.maxPlayers,
                  .open = room.open,
                  .visible = room.visible,
                  .created = created,
                  .properties = room.properties};
    for (const auto& [number, a] : room.actors) joined.actors.push_back(a);
    SendTo(peer, joined);
    // What the room keeps for late joiners follows the join, in the order it happened.
    for (const struct Record& r : room.records) SendTo(peer, r.bytes);
}

// Does nothing of note for a peer in no room, so it can be called for any peer that goes. It sends
// the leaver nothing; the LeaveRoom handler answers that itself.
void RoomRelay::Leave(uint32_t peer, Peer& who) {
    Room* room = RoomOf(who);
    // The room and actor are read before the fields are cleared, as RoomOf finds nothing
    // afterwards.
    int actor = who.actor;
    who.room.clear();
    who.actor = 0;
    if (!room) return;
    room->members.erase(actor);
    room->actors.erase(actor);
    if (room->members.empty()) {
        // The name is copied because the original lives inside the entry being erased.
        std::string name = room->name;
        rooms.erase(name);
        return;
    }
    // The map is sorted by actor number, so the longest-present member takes over: with 1, 2 and 5
    // in the room, 2 follows when 1 leaves. The room is not empty here, so begin() is valid.
    if (room->master == actor) room->master = room->members.begin()->first;
    // Its objects and everything it left for late joiners go with it.
    std::erase_if(room->records,
                  [&](const struct Record& r) { return r.sender == actor || ViewOwner(r.view) == actor; });
    std::erase_if(room->objects, [&](const auto& o) { return o.second == actor; });
    // The leaver is already out of members, and the message carries the master chosen above, so
    // the others learn both changes together.
    Broadcast(*room, Encode(ActorLeft{.actor = actor, .master = room->master}));
}

void RoomRelay::Handle(uint32_t peer, Peer& who, Message&& message) {
    // Read before the message is moved into the visit; each refusal below sends it back.
    uint8_t kind = uint8_t(message.index());
    std::visit(
        [&](auto&& m) {
            using T = std::decay_t<decltype(m)>;
            Room* room = RoomOf(who);
            if constexpr (std::is_same_v<T, Hello>) {
                if (who.signedIn) return Refuse(peer, kind, Refusal::BadRequest, "already signed in");
                std::optional<std::string> user;
                // A wrong version is refused without calling authenticate, and with no callback
                // set nobody can sign in.
                if (m.version == kProtocolVersion && options.authenticate) user = options.authenticate(m.token);
                if (!user) {
                    Refuse(peer, kind, Refusal::NotSignedIn, "not signed in");
                    // The entry stays in peers, not signed in, until the Disconnected event or the
                    // sweep removes it.
                    host->Disconnect(peer, kRefused);
                    return;
                }
                who.signedIn = true;
                who.user = user->substr(0, kMaxName);
                SendTo(peer, Welcome{.user = who.user});
            } else if constexpr (std::is_same_v<T, CreateRoom>) {
                if (room) return Refuse(peer, kind, Refusal::AlreadyInRoom, "already in a room");
                if (m.maxPlayers < 1 || m.maxPlayers > kMaxActors)
                    return Refuse(peer, kind, Refusal::BadRequest, "a room holds 1 to 16 players");
                // All checks come before the room is made, so a refusal leaves no empty room
                // behind and uses up no number.
                for (const std::string& key : m.lobbyProperties)
                    if (!ValidName(key)) return Refuse(peer, kind, Refusal::BadRequest, "bad lobby property");
                // Room 12 becomes R0000000012. The zero padding makes the text order of the map
                // match the order of creation, which JoinRandom relies on.
                std::string name = fmt::format("R{:010}", nextRoom++);
                Room& made = rooms[name];
                made.name = name;
                made.maxPlayers = m.maxPlayers;
                made.open = m.open;
                made.visible = m.visible;
                made.properties = std::move(m.properties);
                made.lobbyProperties = std::move(m.lobbyProperties);
                // The creator enters as actor 1 and becomes master, so the room has a member from
                // the start.
                Enter(peer, who, made, true);
            } else if constexpr (std::is_same_v<T, JoinRoom>) {
                if (room) return Refuse(peer, kind, Refusal::AlreadyInRoom, "already in a room");
                // Visibility is not tested here: a hidden room is skipped by JoinRandom but can be
                // joined by name.
                auto found = rooms.find(m.room);
                if (found == rooms.end()) return Refuse(peer, kind, Refusal::NotFound, "no such room");
                if (!found->second.open) return Refuse(peer, kind, Refusal::Closed, "the room is closed");
                if (found->second.members.size() >= found->second.maxPlayers)
                    return Refuse(peer, kind, Refusal::Full, "the room is full");
                Enter(peer, who, found->second, false);
            } else if constexpr (std::is_same_v<T, JoinRandom>) {
                if (room) return Refuse(peer, kind, Refusal::AlreadyInRoom, "already in a room");
                std::optional<RoomFilter> filter = RoomFilter::Parse(m.filter);
                if (!filter) return Refuse(peer, kind, Refusal::BadFilter, "the filter does not parse");
                // Names rise with creation, so the first match is the oldest room.
                for (auto& [name, candidate] : rooms)
                    if (Matches(candidate, m.expectedMaxPlayers, *filter)) return Enter(peer, who, candidate, false);
                Refuse(peer, kind, Refusal::NoMatch, "no room matches");
            } else if constexpr (std::is_same_v<T, LeaveRoom>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                Leave(peer, who);
                SendTo(peer, LeftRoom{});
            } else if constexpr (std::is_same_v<T, SetRoomProperties>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                if (room->master != who.actor) return Refuse(peer, kind, Refusal::NotAllowed, "not the master");
                // Keys that are merely overwritten count again: 10 stored and 10 sent count as 20
                // even when they are the same keys. The test comes before any change, so a refused
                // message alters nothing.
                if (room->properties.size() + m.properties.size() > kMaxProperties * 2)
                    return Refuse(peer, kind, Refusal::BadRequest, "too many properties");
                for (const auto& [key, value] : m.properties) room->properties[key] = value;
                if (m.open) room->open = *m.open;
                if (m.visible) room->visible = *m.visible;
                // Carries only the properties that were sent, but the full current open and
                // visible. The sender receives it too.
                Broadcast(*room,
                          Encode(RoomChanged{
                              .properties = std::move(m.properties), .open = room->open, .visible = room->visible}));
            } else if constexpr (std::is_same_v<T, SetActorProperties>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                Properties& own = room->actors[who.actor].properties;
                if (own.size() + m.properties.size() > kMaxProperties * 2)
                    return Refuse(peer, kind, Refusal::BadRequest, "too many properties");
                for (const auto& [key, value] : m.properties) own[key] = value;
                Broadcast(*room, Encode(ActorChanged{.actor = who.actor, .properties = std::move(m.properties)}));
            } else if constexpr (std::is_same_v<T, SendCall>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                if (!ValidName(m.name)) return Refuse(peer, kind, Refusal::BadRequest, "a call needs a name");
                bool buffered = m.target == Target::AllBuffered || m.target == Target::OthersBuffered;
                // Tested before relaying, so a buffered call is either both sent and kept or
                // neither.
                if (buffered && room->records.size() >= options.maxRoomRecords)
                    return Refuse(peer, kind, Refusal::NotAllowed, "the room keeps no more");
                std::vector<uint8_t> bytes = Encode(
                    Call{.sender = who.actor, .view = m.view, .name = std::move(m.name), .args = std::move(m.args)});
                switch (m.target) {
                case Target::All:
                case Target::AllBuffered:
                    // The sender gets its own call back, in the same order as the others see it.
                    Broadcast(*room, bytes);
                    break;
                case Target::Others:
                case Target::OthersBuffered:
                    Broadcast(*room, bytes, who.actor);
                    break;
                case Target::Master:
                    // Enter and Leave keep master among the members, so at() finds it. A master
                    // that calls the master gets its own call.
                    SendTo(room->members.at(room->master), bytes);
                    break;
                }
                // The bytes are moved away, so this has to follow the sends.
                if (buffered) Record(*room, {.bytes = std::move(bytes), .sender = who.actor, .view = m.view});
            } else if constexpr (std::is_same_v<T, SendInstantiate>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                // A view must lie in the sender's own range, not be a multiple of kViewsPerActor,
                // and not be in use; the path must not be empty.
                if (ViewOwner(m.view) != who.actor || m.view % kViewsPerActor == 0 || room->objects.count(m.view) ||
                    m.path.empty())
                    return Refuse(peer, kind, Refusal::NotAllowed, "not a free view of the sender");
                if (room->records.size() >= options.maxRoomRecords)
                    return Refuse(peer, kind, Refusal::NotAllowed, "the room keeps no more");
                room->objects[m.view] = who.actor;
                std::vector<uint8_t> bytes = Encode(Instantiated{
                    .owner = who.actor, .view = m.view, .path = std::move(m.path), .data = std::move(m.data)});
                Broadcast(*room, bytes);
                Record(*room, {.bytes = std::move(bytes), .sender = who.actor, .view = m.view, .instantiation = true});
            } else if constexpr (std::is_same_v<T, SendDestroy>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                auto object = room->objects.find(m.view);
                if (object == room->objects.end()) return Refuse(peer, kind, Refusal::NotFound, "no such object");
                // The master may destroy objects of any actor, others only their own.
                if (object->second != who.actor && room->master != who.actor)
                    return Refuse(peer, kind, Refusal::NotAllowed, "not the owner");
                room->objects.erase(object);
                // Buffered calls on the view go along with its instantiation, so a late joiner is
                // not sent calls for an object that no longer exists. The view can then be used
                // again.
                std::erase_if(room->records, [&](const struct Record& r) { return r.view == m.view && !r.level; });
                Broadcast(*room, Encode(Destroyed{.view = m.view}));
            } else if constexpr (std::is_same_v<T, SendLoadLevel>) {
                if (!room) return Refuse(peer, kind, Refusal::NotInRoom, "not in a room");
                if (room->master != who.actor) return Refuse(peer, kind, Refusal::NotAllowed, "not the master");
                if (m.level.empty()) return Refuse(peer, kind, Refusal::BadRequest, "a level needs a name");
                // Late joiners load the room's latest level only.
                std::erase_if(room->records, [](const struct Record& r) { return r.level; });
                std::vector<uint8_t> bytes = Encode(LoadLevel{.sender = who.actor, .level = std::move(m.level)});
                Broadcast(*room, bytes);
                // No actor has number 0, so the sender test in Leave does not drop the level when
                // the master who loaded it goes.
                Record(*room, {.bytes = std::move(bytes), .sender = 0, .level = true});
            } else if constexpr (std::is_same_v<T, SendPose>) {
                // Poses of another's objects are forged; they are dropped without a word, as poses are lossy.
                if (!room || ViewOwner(m.view) != who.actor) return;
                // Goes to the others alone and is not recorded, so a late joiner sees no pose
                // until the next one is sent.
                Broadcast(*room,
                          Encode(Pose{.sender = who.actor,
                                      .view = m.view,
                                      .sequence = m.sequence,
                                      .timeMs = m.timeMs,
                                      .values = std::move(m.values)}),
                          who.actor, false);
            } else {
                CutOff(peer);
            }
        },
        std::move(message));
}

} // namespace gf::server

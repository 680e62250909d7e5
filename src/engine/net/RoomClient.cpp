/*
 * Keeps the client's side of a relay connection and its picture of the current room. Update polls
 * the host and queues decoded messages in inbox; NextEvent applies them one at a time through
 * Apply, which updates the room and puts events in pending. Requests such as JoinRoom or
 * Instantiate only send: their effect shows when the relay's answer is applied. A caller runs
 * Update, then NextEvent until it returns nothing, and calls FinishLevelLoad after each LoadLevel
 * event.
 */
#include "engine/net/RoomClient.h"

#include "engine/base/Log.h"
#include "engine/net/EnetHost.h"

#include <algorithm>

namespace gf {
namespace {

// Longest silence of the relay, keep-alives included, before the room is given up.
constexpr uint32_t kRelayTimeoutMs = 8000;

// The number of a message kind is its position in the Message variant. Apply compares it with the
// request number in a Refused message, so reordering the variant changes what those numbers mean.
template <typename T>
uint8_t KindOf() {
    return uint8_t(rooms::Message(T{}).index());
}

} // namespace

RoomClient::RoomClient() : start(std::chrono::steady_clock::now()) {}

RoomClient::~RoomClient() {
    // Destroying the host alone would tell the relay nothing, and it would have to find out by
    // timeout.
    if (host && IsConnected()) host->DisconnectNow(peer);
}

uint32_t RoomClient::NowMs() const {
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Counts from this client's construction and wraps after 2^32 ms, about 49.7 days. It is not
    // comparable with another machine's clock.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool RoomClient::Connect(const std::string& address, uint16_t port, const std::string& accessToken) {
    if (state != RoomClientState::Never && state != RoomClientState::Disconnected) return false;
    host = EnetHost::Client(rooms::kChannels);
    if (!host) return false;
    // The protocol version travels with the connection request itself, and again in the Hello once
    // connected.
    std::optional<EnetPeerId> started = host->Connect(address, port, rooms::kProtocolVersion);
    if (!started) {
        host.reset();
        return false;
    }
    peer = *started;
    // This also bounds the attempt to connect: a relay that does not answer ends in a Disconnected
    // event from the host.
    host->SetTimeout(peer, kRelayTimeoutMs);
    token = accessToken;
    user.clear();
    inbox.clear();
    pending.clear();
    holding = false;
    state = RoomClientState::Connecting;
    return true;
}

// Takes effect at once. Unread messages and undelivered events are discarded, so the Disconnected
// event is the next thing NextEvent returns. DisconnectNow raises no event of its own, which is
// why one is pushed here.
void RoomClient::Disconnect() {
    if (!IsConnected()) return;
    host->DisconnectNow(peer, uint32_t(DisconnectReason::ByClient));
    inbox.clear();
    pending.clear();
    ClearRoom();
    state = RoomClientState::Disconnected;
    Push({.kind = RoomEvent::Kind::Disconnected, .code = int(DisconnectReason::ByClient)});
}

bool RoomClient::IsConnected() const {
    return state != RoomClientState::Never && state != RoomClientState::Disconnected;
}

// Ends a connection that was lost rather than left. The state changes at once, but the loss is
// queued in inbox as an entry without a message, behind what had already arrived, so NextEvent
// delivers those messages first and clears the room only on reaching it.
void RoomClient::Close(DisconnectReason reason) {
    state = RoomClientState::Disconnected;
    Incoming lost;
    lost.lost = reason;
    inbox.push_back(std::move(lost));
}

void RoomClient::Update() {
    if (!host || !IsConnected()) return;
    for (EnetEvent& e : host->Poll()) {
        // An unreadable message closes the connection in the middle of the batch; the events after
        // it are ignored.
        if (!IsConnected()) break;
        switch (e.kind) {
        case EnetEvent::Kind::Connected:
            state = RoomClientState::SigningIn;
            Send(rooms::Hello{.version = rooms::kProtocolVersion, .token = token});
            break;
        case EnetEvent::Kind::Disconnected:
            // The order of the tests matters. A refusal is recognised by its value in any state;
            // while still connecting, other values mean Lost; after that a nonzero value means the
            // relay ended it, and 0, as after a timeout, means Lost.
            Close(e.value == uint32_t(DisconnectReason::Refused) ? DisconnectReason::Refused
                  : state == RoomClientState::Connecting         ? DisconnectReason::Lost
                  : e.value != 0                                 ? DisconnectReason::ByServer
                                                                 : DisconnectReason::Lost);
            break;
        case EnetEvent::Kind::Received: {
            std::optional<rooms::Message> message = rooms::Decode(e.data);
            // A message that only clients send is treated like an undecodable one.
            if (!message || rooms::FromClient(*message)) {
                // A relay that speaks garbage is not one to trust with the rest of the race.
                Log::Warning("rooms: an unreadable message from the relay; leaving");
                host->DisconnectNow(peer);
                Close(DisconnectReason::Lost);
                break;
            }
            // The first pose of a view is accepted whatever its number. After 3 and 5, a late 4 or
            // a repeated 5 is dropped before it reaches inbox.
            if (auto* pose = std::get_if<rooms::Pose>(&*message)) {
                // Newest wins: an older pose than one already read is stale on arrival.
                auto [seen, first] = poseSequences.try_emplace(pose->view, pose->sequence);
                if (!first && pose->sequence <= seen->second) break;
                seen->second = pose->sequence;
            }
            inbox.push_back({.message = std::move(*message)});
            break;
        }
        }
    }
}

// Hands out one event at a time and applies the next message only when pending is empty, so the
// room's state does not run ahead of the events by more than one message. The loop is needed
// because a message may yield no event, as a repeated ActorEntered does, or several, as ActorLeft
// can.
std::optional<RoomEvent> RoomClient::NextEvent() {
    while (pending.empty()) {
        // While a level loads, messages wait in inbox; Update goes on filling it and keeps the
        // connection alive.
        if (holding || inbox.empty()) return std::nullopt;
        Incoming next = std::move(inbox.front());
        inbox.pop_front();
        if (!next.message) {
            inbox.clear();
            ClearRoom();
            Push({.kind = RoomEvent::Kind::Disconnected, .code = int(next.lost)});
            break;
        }
        Apply(std::move(*next.message));
    }
    RoomEvent event = std::move(pending.front());
    pending.pop_front();
    // The owner is forgotten only as the event is handed out, so ViewOwner still answers while an
    // earlier event of the same message, such as PlayerLeft, is handled.
    if (event.kind == RoomEvent::Kind::Destroyed) objects.erase(event.view);
    // Messages behind a LoadLevel are meant for the new level, so they are held until
    // FinishLevelLoad.
    if (event.kind == RoomEvent::Kind::LoadLevel) holding = true;
    return event;
}

void RoomClient::FinishLevelLoad() {
    holding = false;
}

// Forgets everything tied to one room but leaves state, inbox and pending to the caller. View
// numbering restarts at 1, and holding is released so that a level load cut short cannot block
// later events.
void RoomClient::ClearRoom() {
    room = {};
    actors.clear();
    localActor = 0;
    masterActor = 0;
    objects.clear();
    poseSequences.clear();
    nextView = 1;
    holding = false;
}

// Applies one relay message: each branch updates the stored room first and then pushes its events,
// so a handler finds the change already made. Message kinds without a branch are ignored.
void RoomClient::Apply(rooms::Message&& message) {
    using Kind = RoomEvent::Kind;
    std::visit(
        [&](auto&& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, rooms::Welcome>) {
                // A Welcome still queued when the connection was lost must not bring the state
                // back to Ready.
                if (state != RoomClientState::SigningIn) return;
                user = m.user;
                state = RoomClientState::Ready;
                Push({.kind = Kind::Connected, .name = m.user});
            } else if constexpr (std::is_same_v<T, rooms::Refused>) {
                bool joining = m.request == KindOf<rooms::CreateRoom>() || m.request == KindOf<rooms::JoinRoom>() ||
                               m.request == KindOf<rooms::JoinRandom>();
                // A refused join goes back to Ready so that another can be tried. Other refusals
                // change nothing and are only logged.
                if (joining && state == RoomClientState::Joining) {
                    state = RoomClientState::Ready;
                    Push({.kind = Kind::JoinFailed, .name = m.message, .code = int(m.code)});
                } else {
                    Log::Warning("rooms: the relay refused a request of kind {}: {}", m.request, m.message);
                }
            } else if constexpr (std::is_same_v<T, rooms::Joined>) {
                // Cleared before filling, so that no actor, object or pose number of an earlier
                // room remains.
                ClearRoom();
                room = {.name = m.room,
                        .maxPlayers = m.maxPlayers,
                        .open = m.open,
                        .visible = m.visible,
                        .properties = std::move(m.properties)};
                actors = std::move(m.actors);
                localActor = m.actor;
                masterActor = m.master;
                state = RoomClientState::InRoom;
                Push({.kind = Kind::JoinedRoom, .actor = m.actor, .name = m.room, .created = m.created});
            } else if constexpr (std::is_same_v<T, rooms::LeftRoom>) {
                ClearRoom();
                // The relay may also remove a client that did not ask to leave, hence InRoom. In
                // other states, such as Disconnected, the state is left alone.
                if (state == RoomClientState::Leaving || state == RoomClientState::InRoom)
                    state = RoomClientState::Ready;
                Push({.kind = Kind::LeftRoom});
            } else if constexpr (std::is_same_v<T, rooms::ActorEntered>) {
                int number = m.actor.number;
                // Keeps actors sorted by number, which relies on the list in Joined being sorted
                // too: with 1, 2, 4 present, 3 goes in before 4. A number already there is
                // ignored, without an event.
                auto at = std::lower_bound(actors.begin(), actors.end(), number,
                                           [](const rooms::Actor& a, int n) { return a.number < n; });
                if (at != actors.end() && at->number == number) return;
                actors.insert(at, std::move(m.actor));
                Push({.kind = Kind::PlayerEntered, .actor = number});
            } else if constexpr (std::is_same_v<T, rooms::ActorLeft>) {
                std::erase_if(actors, [&](const rooms::Actor& a) { return a.number == m.actor; });
                Push({.kind = Kind::PlayerLeft, .actor = m.actor});
                // Its objects go after the event, in view order so every client removes them alike.
                std::vector<uint32_t> gone;
                for (const auto& [view, owner] : objects)
                    if (owner == m.actor) gone.push_back(view);
                std::sort(gone.begin(), gone.end());
                for (uint32_t view : gone) Push({.kind = Kind::Destroyed, .actor = m.actor, .view = view});
                // If the departing actor was master and owned two views, the events are
                // PlayerLeft, Destroyed twice, then MasterChanged. masterActor is already the new
                // one when the first of them is handled.
                if (m.master != masterActor) {
                    masterActor = m.master;
                    Push({.kind = Kind::MasterChanged, .actor = m.master});
                }
            } else if constexpr (std::is_same_v<T, rooms::RoomChanged>) {
                // Properties are merged: keys that the message does not mention keep their values.
                for (auto& [key, value] : m.properties) room.properties[key] = std::move(value);
                room.open = m.open;
                room.visible = m.visible;
                Push({.kind = Kind::RoomPropertiesChanged});
            } else if constexpr (std::is_same_v<T, rooms::ActorChanged>) {
                for (rooms::Actor& a : actors)
                    if (a.number == m.actor)
                        for (auto& [key, value] : m.properties) a.properties[key] = std::move(value);
                Push({.kind = Kind::PlayerPropertiesChanged, .actor = m.actor});
            } else if constexpr (std::is_same_v<T, rooms::Call>) {
                Push({.kind = Kind::Call,
                      .actor = m.sender,
                      .view = m.view,
                      .name = std::move(m.name),
                      .args = std::move(m.args)});
            } else if constexpr (std::is_same_v<T, rooms::Instantiated>) {
                // Ownership is recorded here and not in Instantiate, so ViewOwner gives -1 for a
                // new object until the relay's message is applied.
                objects[m.view] = m.owner;
                Push({.kind = Kind::Instantiated,
                      .actor = m.owner,
                      .view = m.view,
                      .name = std::move(m.path),
                      .args = std::move(m.data)});
            } else if constexpr (std::is_same_v<T, rooms::Destroyed>) {
                auto found = objects.find(m.view);
                // The actor is -1 for a view that is not in objects. The entry itself is erased in
                // NextEvent.
                Push({.kind = Kind::Destroyed, .actor = found == objects.end() ? -1 : found->second, .view = m.view});
            } else if constexpr (std::is_same_v<T, rooms::LoadLevel>) {
                Push({.kind = Kind::LoadLevel, .actor = m.sender, .name = std::move(m.level)});
            } else if constexpr (std::is_same_v<T, rooms::Pose>) {
                Push({.kind = Kind::Pose,
                      .actor = m.sender,
                      .view = m.view,
                      .sequence = m.sequence,
                      .timeMs = m.timeMs,
                      .values = std::move(m.values)});
            }
        },
        std::move(message));
}

// Checks and queues one message. True means that it was handed to the host, not that it arrived.
// The reliable flag picks both the channel and the delivery, so poses do not wait behind reliable
// traffic.
bool RoomClient::Send(const rooms::Message& message, bool reliable) {
    if (!host) return false;
    std::vector<uint8_t> bytes = rooms::Encode(message);
    // What the relay would refuse is refused here, where the caller can still be told.
    if (!rooms::Decode(bytes)) {
        Log::Warning("rooms: a message out of the protocol's bounds was not sent");
        return false;
    }
    return host->Send(peer, reliable ? rooms::kReliableChannel : rooms::kPoseChannel, bytes, reliable);
}

int RoomClient::PingMs() const {
    return host && IsConnected() ? int(host->RoundTripMs(peer)) : 0;
}

bool RoomClient::CreateRoom(const RoomOptions& options) {
    if (state != RoomClientState::Ready) return false;
    // The range is checked before the narrowing to uint8_t, where 257 would turn into 1.
    if (options.maxPlayers < 1 || options.maxPlayers > int(rooms::kMaxActors)) return false;
    rooms::CreateRoom m{.maxPlayers = uint8_t(options.maxPlayers),
                        .visible = options.visible,
                        .open = options.open,
                        .properties = options.properties,
                        .lobbyProperties = options.lobbyProperties};
    if (!Send(m)) return false;
    // Set only after the message was queued, so a failed send leaves the client Ready. Joining
    // blocks a second request until Joined or Refused is applied.
    state = RoomClientState::Joining;
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (state != RoomClientState::Ready || !Send(rooms::JoinRoom{.room = name})) return false;
    state = RoomClientState::Joining;
    return true;
}

bool RoomClient::JoinRandomRoom(int expectedMaxPlayers, const std::string& filter) {
    // Unlike CreateRoom, 0 is accepted here and passed on to the relay.
    if (state != RoomClientState::Ready || expectedMaxPlayers < 0 || expectedMaxPlayers > int(rooms::kMaxActors))
        return false;
    if (!Send(rooms::JoinRandom{.expectedMaxPlayers = uint8_t(expectedMaxPlayers), .filter = filter})) return false;
    state = RoomClientState::Joining;
    return true;
}

bool RoomClient::LeaveRoom() {
    if (state != RoomClientState::InRoom || !Send(rooms::LeaveRoom{})) return false;
    // The room's data stays in place until LeftRoom is applied.
    state = RoomClientState::Leaving;
    return true;
}

const rooms::Actor* RoomClient::FindActor(int number) const {
    for (const rooms::Actor& a : actors)
        if (a.number == number) return &a;
    return nullptr;
}

// Ids below kViewsPerActor belong to scene views and give 0 without a lookup; an unknown object
// gives -1.
int RoomClient::ViewOwner(uint32_t view) const {
    if (view < rooms::kViewsPerActor) return 0;
    auto found = objects.find(view);
    return found == objects.end() ? -1 : found->second;
}

bool RoomClient::SetRoomProperties(const rooms::Properties& properties) {
    // Nothing is changed locally: the master too sees the new values only when RoomChanged comes
    // back.
    return IsMaster() && Send(rooms::SetRoomProperties{.properties = properties});
}

bool RoomClient::SetRoomOpen(bool open) {
    return IsMaster() && Send(rooms::SetRoomProperties{.open = open});
}

bool RoomClient::SendCall(uint32_t view, const std::string& name, rooms::Target target, const rooms::Args& args) {
    return InRoom() && Send(rooms::SendCall{.target = target, .view = view, .name = name, .args = args});
}

// Each actor numbers its own block, so ids do not clash and the relay need not be asked. If
// kViewsPerActor were 1000, actor 3 would get 3001, then 3002. Ids are not reused within a room,
// and 0 means that the block is used up or there is no room.
uint32_t RoomClient::AllocateView() {
    if (!InRoom() || nextView >= rooms::kViewsPerActor) return 0;
    return uint32_t(localActor) * rooms::kViewsPerActor + nextView++;
}

bool RoomClient::Instantiate(uint32_t view, const std::string& path, const rooms::Args& data) {
    // Only ids from this actor's own block may be instantiated.
    return InRoom() && rooms::ViewOwner(view) == localActor &&
           Send(rooms::SendInstantiate{.view = view, .path = path, .data = data});
}

bool RoomClient::Destroy(uint32_t view) {
    return InRoom() && Send(rooms::SendDestroy{.view = view});
}

bool RoomClient::LoadLevel(const std::string& level) {
    return IsMaster() && Send(rooms::SendLoadLevel{.level = level});
}

bool RoomClient::SendPose(uint32_t view, const std::vector<float>& values) {
    if (!InRoom()) return false;
    // The counter is shared with the poses received for the view: if the last one read was 40, the
    // next one sent is 41, which other clients still accept as newer. It advances even when the
    // send fails, and the gap does no harm because receivers only test for a greater number.
    uint32_t& sequence = poseSequences[view];
    ++sequence;
    return Send(rooms::SendPose{.view = view, .sequence = sequence, .timeMs = NowMs(), .values = values}, false);
}

uint64_t RoomClient::BytesReceived() const {
    // The totals belong to the current host: they can still be read after a disconnect and start
    // again with the next Connect.
    return host ? host->BytesReceived() : 0;
}

uint64_t RoomClient::BytesSent() const {
    return host ? host->BytesSent() : 0;
}

} // namespace gf

/*
 * Wraps ENet so that callers work with peer slots, copied event data and plain return values.
 * Listen and Client both start ENet first, then hand a created host to the wrapper, which destroys
 * it at the end. Sends and connects only queue work; Poll moves traffic in both directions and
 * turns ENet's events into EnetEvent values. Peer ids are indices into the host's peer array, so
 * the methods that take one check it against peerCount first.
 */
#include "engine/net/EnetHost.h"

#include "engine/base/Log.h"

#include <enet/enet.h>
#include <mutex>

namespace gf {
namespace {

bool InitialiseEnet() {
    // The flag makes the first call do the work, and ok keeps its outcome: after a failed start
    // each later call logs and fails again without a retry.
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok) std::atexit(enet_deinitialize);
    });
    if (!ok) Log::Error("the realtime network layer could not start");
    return ok;
}

} // namespace

EnetHost::EnetHost(ENetHost* h, int c) : host(h), channels(c) {}

EnetHost::~EnetHost() {
    // Destroying a host does not notify its peers. A caller that wants them told calls
    // DisconnectNow first.
    if (host) enet_host_destroy(host);
}

std::unique_ptr<EnetHost> EnetHost::Listen(const std::string& address, uint16_t port, int maxPeers, int channels) {
    if (!InitialiseEnet()) return nullptr;
    ENetAddress at{};
    if (enet_address_set_host(&at, address.c_str()) != 0) {
        Log::Error("realtime host: the address \"{}\" does not resolve", address);
        return nullptr;
    }
    at.port = port;
    // The two zeros leave incoming and outgoing bandwidth unlimited.
    ENetHost* h = enet_host_create(&at, size_t(maxPeers), size_t(channels), 0, 0);
    if (!h) {
        Log::Error("realtime host: could not listen on {}:{}", address, port);
        return nullptr;
    }
    return std::unique_ptr<EnetHost>(new EnetHost(h, channels));
}

std::unique_ptr<EnetHost> EnetHost::Client(int channels, int maxPeers) {
    if (!InitialiseEnet()) return nullptr;
    ENetHost* h = enet_host_create(nullptr, size_t(maxPeers), size_t(channels), 0, 0);
    if (!h) {
        Log::Error("realtime host: could not create a client host");
        return nullptr;
    }
    return std::unique_ptr<EnetHost>(new EnetHost(h, channels));
}

std::optional<EnetPeerId> EnetHost::Connect(const std::string& address, uint16_t port, uint32_t value) {
    ENetAddress at{};
    if (enet_address_set_host(&at, address.c_str()) != 0) return std::nullopt;
    at.port = port;
    ENetPeer* peer = enet_host_connect(host, &at, size_t(channels), value);
    if (!peer) return std::nullopt;
    // The id is the slot's index: a peer at host->peers + 3 gets id 3. It is returned before the
    // handshake ends, and Send refuses it until then.
    return EnetPeerId(peer - host->peers);
}

bool EnetHost::Send(EnetPeerId id, uint8_t channel, std::span<const uint8_t> data, bool reliable) {
    if (id >= host->peerCount || channel >= channels) return false;
    ENetPeer* peer = &host->peers[id];
    if (peer->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return false;
    // On success ENet owns the packet and frees it; on failure it is still ours, so it must be
    // destroyed here.
    if (enet_peer_send(peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetHost::Disconnect(EnetPeerId id, uint32_t value) {
    if (id < host->peerCount) enet_peer_disconnect(&host->peers[id], value);
}

void EnetHost::DisconnectNow(EnetPeerId id, uint32_t value) {
    if (id < host->peerCount) enet_peer_disconnect_now(&host->peers[id], value);
}

void EnetHost::SetTimeout(EnetPeerId id, uint32_t milliseconds) {
    // With the minimum and maximum equal, the retry limit (0 picks ENet's default) no longer
    // decides when the peer is dropped; the time alone does.
    if (id < host->peerCount) enet_peer_timeout(&host->peers[id], 0, milliseconds, milliseconds);
}

std::vector<EnetEvent> EnetHost::Poll(uint32_t waitMs) {
    std::vector<EnetEvent> events;
    ENetEvent e;
    uint32_t wait = waitMs;
    while (enet_host_service(host, &e, wait) > 0) {
        // Only the first event is waited for. The remaining passes drain what is already there, so
        // a busy host cannot stretch the wait.
        wait = 0;
        EnetEvent out;
        out.peer = EnetPeerId(e.peer - host->peers);
        out.channel = e.channelID;
        out.value = e.data;
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // Poses are few, small and newest-wins; the throttle's guesses at congestion only drop fresh ones.
            enet_peer_throttle_configure(e.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
            out.kind = EnetEvent::Kind::Connected;
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            out.kind = EnetEvent::Kind::Disconnected;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            out.kind = EnetEvent::Kind::Received;
            // The bytes are copied because the packet, which the receiver must destroy, goes away
            // on the next line.
            out.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
            enet_packet_destroy(e.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            continue;
        }
        events.push_back(std::move(out));
    }
    enet_host_flush(host);
    return events;
}

uint16_t EnetHost::Port() const {
    return host->address.port;
}

uint32_t EnetHost::RoundTripMs(EnetPeerId id) const {
    return id < host->peerCount ? host->peers[id].roundTripTime : 0;
}

uint64_t EnetHost::BytesReceived() const {
    return host->totalReceivedData;
}

uint64_t EnetHost::BytesSent() const {
    return host->totalSentData;
}

} // namespace gf

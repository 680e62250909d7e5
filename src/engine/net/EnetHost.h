#pragma once
// A thin wrapper over an ENet host for realtime rooms: a listening or connecting host, peers, reliable and
// unreliable sends on channels, and the events of one frame. Poll it once a frame; it never blocks.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct _ENetHost;

namespace gf {

/// A peer of one host, stable while it stays connected (its slot in the host).
using EnetPeerId = uint32_t;

struct EnetEvent {
    enum class Kind { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    EnetPeerId peer = 0;
    uint8_t channel = 0;
    std::vector<uint8_t> data;
    /// What the other side passed when connecting or disconnecting.
    uint32_t value = 0;
};

class EnetHost {
public:
    /// A host that accepts up to maxPeers on the given port (0 picks a free one) of the given address.
    static std::unique_ptr<EnetHost> Listen(const std::string& address, uint16_t port, int maxPeers, int channels);
    /// A host that connects out to one or a few servers.
    static std::unique_ptr<EnetHost> Client(int channels, int maxPeers = 1);
    ~EnetHost();
    EnetHost(const EnetHost&) = delete;
    EnetHost& operator=(const EnetHost&) = delete;

    /// Starts a connection; a Connected or Disconnected event for that peer follows. Null when the address
    /// does not resolve or no slot is free.
    std::optional<EnetPeerId> Connect(const std::string& address, uint16_t port, uint32_t value = 0);
    /// Queues a packet; it leaves at the next Poll. False when the peer or channel is not there.
    bool Send(EnetPeerId peer, uint8_t channel, std::span<const uint8_t> data, bool reliable);
    bool Send(EnetPeerId peer, uint8_t channel, std::string_view text, bool reliable) {
        return Send(peer, channel, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), reliable);
    }
    /// Asks the peer to disconnect gracefully; a Disconnected event follows.
    void Disconnect(EnetPeerId peer, uint32_t value = 0);
    /// Drops the peer at once, telling it once without waiting; no event follows.
    void DisconnectNow(EnetPeerId peer, uint32_t value = 0);
    /// A peer silent for longer than this (in milliseconds) is disconnected.
    void SetTimeout(EnetPeerId peer, uint32_t milliseconds);

    /// Sends what is queued and returns what arrived since the last call. With a wait, blocks up to that
    /// many milliseconds for the first event.
    std::vector<EnetEvent> Poll(uint32_t waitMs = 0);

    uint16_t Port() const;
    int Channels() const { return channels; }
    /// The peer's round-trip time in milliseconds, 0 when unknown.
    uint32_t RoundTripMs(EnetPeerId peer) const;
    /// Bytes through the socket so far, protocol headers included.
    uint64_t BytesReceived() const;
    uint64_t BytesSent() const;

private:
    EnetHost(_ENetHost* host, int channels);

    _ENetHost* host;
    int channels;
};

} // namespace gf

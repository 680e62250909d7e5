#pragma once
// A UDP forwarder on loopback that delays, jitters and drops datagrams in both directions, to race over a
// poor link without a network. Each sender gets an upstream socket of its own, so the far end sees one peer
// per sender. It runs on a thread of its own until destroyed.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace gf::test {

struct LossyLinkOptions {
    /// Listens here (0 takes a free port) and forwards to toPort, both on 127.0.0.1.
    uint16_t port = 0;
    uint16_t toPort = 0;
    /// One-way delay, and a uniform spread of ± jitter around it.
    int delayMs = 0;
    int jitterMs = 0;
    /// Share of datagrams dropped, each way.
    double loss = 0;
    uint32_t seed = 1;
};

class LossyLink {
public:
    explicit LossyLink(LossyLinkOptions options);
    ~LossyLink();
    LossyLink(const LossyLink&) = delete;
    LossyLink& operator=(const LossyLink&) = delete;

    /// 0 when it could not listen.
    uint16_t Port() const { return port; }
    uint64_t Forwarded() const { return forwarded; }
    uint64_t Dropped() const { return dropped; }

private:
    void Run();

    LossyLinkOptions options;
    int listener = -1;
    uint16_t port = 0;
    std::atomic<bool> running = true;
    std::atomic<uint64_t> forwarded = 0, dropped = 0;
    std::thread thread;
};

} // namespace gf::test

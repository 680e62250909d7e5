/*
 * Runs a server and a client host in one process over loopback and takes one connection through
 * connect, send and disconnect. Both hosts have to be polled for events to arrive, so Link polls
 * them in turn and gathers the events in two lists, which the test waits on and then inspects.
 */
#include "engine/net/EnetHost.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace gf {
namespace {

/// Polls both hosts, as two frame loops would, until the wanted events arrived or a few wall seconds passed.
struct Link {
    // Port 0 leaves the choice to the system, so a port already in use is no obstacle; the test
    // asks Port() for the real number.
    std::unique_ptr<EnetHost> server = EnetHost::Listen("127.0.0.1", 0, 4, 2);
    std::unique_ptr<EnetHost> client = EnetHost::Client(2);
    std::vector<EnetEvent> atServer, atClient;

    bool PollUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the clock, so events from the last poll still count when
        // the deadline has just passed.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            for (auto& e : server->Poll()) atServer.push_back(std::move(e));
            for (auto& e : client->Poll()) atClient.push_back(std::move(e));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static size_t Count(const std::vector<EnetEvent>& events, EnetEvent::Kind kind) {
        return size_t(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.kind == kind; }));
    }
};

TEST(EnetHost, ConnectsSendsOnChannelsAndDisconnectsOverLoopback) {
    Link link;
    ASSERT_TRUE(link.server && link.client);
    ASSERT_NE(link.server->Port(), 0);
    auto peer = link.client->Connect("127.0.0.1", link.server->Port(), 42);
    ASSERT_TRUE(peer);
    ASSERT_TRUE(link.PollUntil([&] {
        return Link::Count(link.atServer, EnetEvent::Kind::Connected) == 1 &&
               Link::Count(link.atClient, EnetEvent::Kind::Connected) == 1;
    }));
    // The 42 given to Connect reaches the server with its Connected event, as the 7 given to
    // Disconnect does below.
    EXPECT_EQ(link.atServer[0].value, 42u);
    EnetPeerId atServer = link.atServer[0].peer;

    EXPECT_TRUE(link.client->Send(*peer, 0, "reliable", true));
    EXPECT_TRUE(link.client->Send(*peer, 1, "unreliable", false));
    // Both hosts were opened with two channels, 0 and 1, so channel 2 is refused at the call.
    EXPECT_FALSE(link.client->Send(*peer, 2, "no such channel", true));
    EXPECT_TRUE(link.server->Send(atServer, 1, "back", true));
    ASSERT_TRUE(link.PollUntil([&] {
        return Link::Count(link.atServer, EnetEvent::Kind::Received) == 2 &&
               Link::Count(link.atClient, EnetEvent::Kind::Received) == 1;
    }));
    auto text = [](const EnetEvent& e) { return std::string(e.data.begin(), e.data.end()); };
    std::map<int, std::string> byChannel;
    // Keyed by channel because the order of arrival between two channels is not fixed.
    for (auto& e : link.atServer)
        if (e.kind == EnetEvent::Kind::Received) byChannel[e.channel] = text(e);
    EXPECT_EQ(byChannel, (std::map<int, std::string>{{0, "reliable"}, {1, "unreliable"}}));
    EXPECT_EQ(text(link.atClient.back()), "back");
    EXPECT_EQ(link.atClient.back().channel, 1);

    link.client->Disconnect(*peer, 7);
    ASSERT_TRUE(link.PollUntil([&] { return Link::Count(link.atServer, EnetEvent::Kind::Disconnected) == 1; }));
    EXPECT_EQ(link.atServer.back().value, 7u);
    EXPECT_FALSE(link.client->Send(*peer, 0, "after", true));
}

} // namespace
} // namespace gf

// The room service of the real gearfang-server program: signed in with the game server's own tokens, and lost
// by its players, never waited for, when the program is killed.

#include "../engine/platform/TempFolder.h"
#include "engine/net/RoomClient.h"
#include "server/GameServer.h"
#include "support/ServerProgram.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gf::test {
namespace {

using Kind = RoomEvent::Kind;

// A player's end of the connection, with the events received so far kept in order of arrival, so a
// check can look back at one after later ones came.
struct Client {
    RoomClient rooms;
    std::vector<RoomEvent> events;
    // Nothing arrives unless this is called: Update drives the connection, then the waiting events
    // are drained into the list.
    void Pump() {
        rooms.Update();
        while (auto e = rooms.NextEvent()) events.push_back(std::move(*e));
    }
    // Searches from the newest event back and gives null if there is none of the kind. The pointer
    // is into the list, so it holds only until the next Pump.
    const RoomEvent* Last(Kind kind) const {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->kind == kind) return &*e;
        return nullptr;
    }
};

// Pumps all the clients on the test's own thread until the condition holds or the time is up.
// Clients that aren't being waited for must be passed too, or their connections would stand still.
bool PumpUntil(std::vector<Client*> clients, const std::function<bool()>& done, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        for (Client* c : clients) c->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(RoomServerProgram, SignsInWithTheServersTokensAndLosesNoPlayerToAKilledServer) {
    TempFolder folder;
    std::vector<std::string> tokens;
    {
        // Lives in a block of its own, so the database is closed before the program opens the same
        // folder.
        server::Database db(folder.path / "gearfang.sqlite");
        db.Transaction([&](SQLite::Database& handle) {
            auto offer = server::Catalogue::Load(gf::test::SourceDir() / "content" / "catalogue");
            // The program runs by the real clock, so the accounts and tokens must be dated by it
            // too, unlike in tests that set the time themselves.
            int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
            for (const char* name : {"Vanguard", "Rust"}) {
                auto id = server::Accounts::Create(handle, offer, name, std::string("phone-") + name, now);
                tokens.push_back(server::Accounts::Issue(handle, id, now, {}).accessToken);
            }
        });
    }
    auto [pid, port] = StartServerProgram(folder.path);
    ASSERT_GT(pid, 0);
    ASSERT_GT(port, 0);

    Client a, b, stranger;
    ASSERT_TRUE(a.rooms.Connect("127.0.0.1", uint16_t(port), tokens[0]));
    ASSERT_TRUE(b.rooms.Connect("127.0.0.1", uint16_t(port), tokens[1]));
    ASSERT_TRUE(stranger.rooms.Connect("127.0.0.1", uint16_t(port), "not-a-token"));
    std::vector<Client*> all{&a, &b, &stranger};
    // Waits for both outcomes together: the two real tokens are let in and the made-up one is
    // turned away.
    ASSERT_TRUE(PumpUntil(
        all, [&] { return a.rooms.IsReady() && b.rooms.IsReady() && stranger.Last(Kind::Disconnected); },
        std::chrono::seconds(10)));
    EXPECT_EQ(stranger.Last(Kind::Disconnected)->code, int(RoomClient::DisconnectReason::Refused));
    EXPECT_FALSE(a.rooms.User().empty());
    EXPECT_NE(a.rooms.User(), b.rooms.User()) << "each is known by its own account";

    ASSERT_TRUE(a.rooms.CreateRoom({.maxPlayers = 6,
                                    .properties = {{"C0", std::string("RC")}, {"C1", int32_t(40)}},
                                    .lobbyProperties = {"C0", "C1"}}));
    ASSERT_TRUE(PumpUntil(
        all, [&] { return a.rooms.InRoom(); }, std::chrono::seconds(5)));
    // The filter fits the room made above: C0 is "RC" and C1 is 40, between 20 and 80.
    ASSERT_TRUE(b.rooms.JoinRandomRoom(6, "C0 = \"RC\" AND C1 >= 20 AND C1 <= 80"));
    ASSERT_TRUE(PumpUntil(
        all, [&] { return b.rooms.InRoom(); }, std::chrono::seconds(5)));
    ASSERT_TRUE(b.rooms.SendCall(1, "RPC_ReadyToStart", rooms::Target::Master));
    ASSERT_TRUE(PumpUntil(
        all, [&] { return a.Last(Kind::Call) != nullptr; }, std::chrono::seconds(5)));
    // Actors are numbered as they enter, so the joiner is 2. The call went to the master, the
    // player who made the room.
    EXPECT_EQ(a.Last(Kind::Call)->actor, 2);
    EXPECT_EQ(a.rooms.FindActor(2)->user, b.rooms.User());

    // SIGKILL can't be caught, so the server sends no goodbye and the clients have to notice the
    // loss themselves.
    kill(pid, SIGKILL);
    // Collects the dead child, so it is really gone before the wait starts and doesn't linger as a
    // zombie.
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(PumpUntil(
        all, [&] { return a.Last(Kind::Disconnected) && b.Last(Kind::Disconnected); }, std::chrono::seconds(20)))
        << "a player waits for a dead server";
    // Lost and not Refused: the same kind of event as the stranger's, told apart by its code.
    EXPECT_EQ(a.Last(Kind::Disconnected)->code, int(RoomClient::DisconnectReason::Lost));
    EXPECT_FALSE(a.rooms.InRoom());
    EXPECT_FALSE(b.rooms.IsConnected());
}

} // namespace
} // namespace gf::test

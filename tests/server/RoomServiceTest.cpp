// The room service end to end: the game's room client against the relay on a loopback port.

#include "engine/net/EnetHost.h"
#include "engine/net/RoomClient.h"
#include "server/rooms/RoomRelay.h"
#include "support/LossyLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace gf::test {
namespace {

using Kind = RoomEvent::Kind;
using namespace std::chrono_literals;

/// A client and every event it took, with the players list as it stood when each was taken.
struct Player {
    RoomClient client;
    std::vector<RoomEvent> events;
    // Runs parallel to events: entry i holds the actor numbers listed right after events[i] was
    // taken. Pump appends to both together, so an index into one is valid in the other.
    std::vector<std::vector<int>> playersAt;
    // While false, Pump still calls Update on the client but takes no events from it.
    bool taking = true;

    // Counts over the player's whole life and is never reset, so a test that repeats an action
    // either compares with an earlier count or expects the running total.
    size_t Count(Kind kind) const {
        return size_t(std::count_if(events.begin(), events.end(), [&](const RoomEvent& e) { return e.kind == kind; }));
    }
    // The newest event of a kind, or null when there was none. The pointer goes into events, so it
    // must not be kept across a Pump, which may grow the vector.
    const RoomEvent* Last(Kind kind) const {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->kind == kind) return &*e;
        return nullptr;
    }
    // Puts calls, created objects and level loads into one list in the order taken, so a single
    // comparison checks their order relative to each other. An object shows up as its path and a
    // level as its name.
    std::vector<std::string> Calls() const {
        std::vector<std::string> names;
        for (const RoomEvent& e : events)
            if (e.kind == Kind::Call || e.kind == Kind::Instantiated || e.kind == Kind::LoadLevel)
                names.push_back(e.name);
        return names;
    }
};

// Fixture that runs a real relay and drives its clients from the test's own thread. Nothing moves
// on the client side unless the test pumps, so each expectation about another player's view needs
// a wait before it.
class RoomService : public ::testing::Test {
protected:
    explicit RoomService(uint32_t peerTimeoutMs = 8000, uint32_t signInMs = 5000) {
        server::RoomRelayOptions options;
        // The token is the user's name here; "bad" is not signed in.
        options.authenticate = [](const std::string& token) -> std::optional<std::string> {
            if (token == "bad") return std::nullopt;
            return token;
        };
        options.peerTimeoutMs = peerTimeoutMs;
        options.signInMs = signInMs;
        relay = std::make_unique<server::RoomRelay>(options);
        // Port 0 lets the system pick a free port, which Add later reads back through Port().
        // EXPECT is used because a constructor cannot contain gtest's ASSERT macros.
        EXPECT_TRUE(relay->Listen("127.0.0.1", 0));
        relay->Start();
    }

    // Connects a player and waits until it is signed in. The returned reference stays valid as
    // more players are added, because the vector holds pointers and not the players themselves. A
    // nonzero port sends the client somewhere other than straight to the relay, such as through a
    // LossyLink.
    Player& Add(const std::string& name, uint16_t port = 0) {
        players.push_back(std::make_unique<Player>());
        Player& p = *players.back();
        EXPECT_TRUE(p.client.Connect("127.0.0.1", port ? port : relay->Port(), name));
        EXPECT_TRUE(PumpUntil([&] { return p.client.IsReady(); })) << name << " never signed in";
        return p;
    }

    /// Updates every client, as frame loops would, until `done` or a few wall seconds passed.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the first pump and before the deadline, so one that
        // already holds returns at once, and one met by the last pump still counts as success.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Pump();
        }
        return true;
    }
    void Pump() {
        for (auto& p : players) {
            p->client.Update();
            while (p->taking) {
                std::optional<RoomEvent> e = p->client.NextEvent();
                if (!e) break;
                std::vector<int> numbers;
                // The list is read after this event is taken and before the next one is, so it
                // shows the state that goes with this event and not the state after the whole
                // batch.
                for (const rooms::Actor& a : p->client.Actors()) numbers.push_back(a.number);
                p->playersAt.push_back(numbers);
                p->events.push_back(std::move(*e));
            }
        }
        // Keeps the wait loops from spinning at full speed between updates.
        std::this_thread::sleep_for(1ms);
    }
    // Pumps for the full time, since its condition never holds; the false result is expected and
    // ignored. It is for checking that something did not arrive, which no condition can wait for.
    void Settle(std::chrono::milliseconds time = 150ms) {
        PumpUntil([] { return false; }, time);
    }

    // A six-seat room whose C0 and C1 are also named as lobby properties; these are the two the
    // tests' join filters ask about.
    RoomOptions Competitive(int trophies) {
        return {.maxPlayers = 6,
                .properties = {{"C0", std::string("RC")}, {"C1", int32_t(trophies)}},
                .lobbyProperties = {"C0", "C1"}};
    }
    /// The first creates a room, the others join it at random, in order.
    void Room(const std::vector<Player*>& who) {
        // On failure an ASSERT in this helper returns from the helper alone, and the calling test
        // carries on.
        ASSERT_TRUE(who[0]->client.CreateRoom(Competitive(100)));
        ASSERT_TRUE(PumpUntil([&] { return who[0]->client.InRoom(); }));
        // Each join is finished before the next begins, so actor numbers follow the order of the
        // argument: who[0] is actor 1 and master, who[1] is actor 2, and so on. The tests rely on
        // these numbers.
        for (size_t i = 1; i < who.size(); ++i) {
            ASSERT_TRUE(who[i]->client.JoinRandomRoom(6, ""));
            ASSERT_TRUE(PumpUntil([&] { return who[i]->client.InRoom(); }));
        }
        // Being in the room says nothing about what the earlier players have heard, so this also
        // waits until each one lists everybody.
        ASSERT_TRUE(PumpUntil([&] {
            for (Player* p : who)
                if (p->client.Actors().size() != who.size()) return false;
            return true;
        }));
    }

    // Declared before players, so it is destroyed after them: the clients go away while the relay
    // still exists.
    std::unique_ptr<server::RoomRelay> relay;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(RoomService, JoinRandomTakesTheOldestOpenRoomThatPassesTheFilter) {
    Player& a = Add("a");
    Player& b = Add("b");
    Player& c = Add("c");
    Player& d = Add("d");
    ASSERT_TRUE(a.client.CreateRoom(Competitive(500)));
    // The wait makes a's room certain to exist before b's is asked for, which is what makes it the
    // older one.
    ASSERT_TRUE(PumpUntil([&] { return a.client.InRoom(); }));
    ASSERT_TRUE(b.client.CreateRoom(Competitive(30)));
    ASSERT_TRUE(PumpUntil([&] { return b.client.InRoom(); }));
    EXPECT_TRUE(a.Last(Kind::JoinedRoom)->created);

    // Both pass a wide filter: the older one is taken.
    ASSERT_TRUE(c.client.JoinRandomRoom(6, "C0 = \"RC\" AND C1 >= 10 AND C1 <= 1000"));
    ASSERT_TRUE(PumpUntil([&] { return c.client.InRoom(); }));
    EXPECT_EQ(c.client.Room().name, a.client.Room().name);
    EXPECT_FALSE(c.Last(Kind::JoinedRoom)->created);

    // A narrow one, a league one, another size and a filter that does not parse: each is answered.
    struct Case {
        int size;
        std::string filter;
        rooms::Refusal refusal;
        std::string room; // joined instead, when set
    };
    // In the first case C1 <= 40 shuts out a's room with 500 and lets in b's with 30. The next two
    // match no room by property or by size, and the last has a broken operator.
    for (const Case& k : std::vector<Case>{{6, "C0 = \"RC\" AND C1 <= 40", {}, b.client.Room().name},
                                           {6, "C0 = \"LV\"", rooms::Refusal::NoMatch, ""},
                                           {4, "", rooms::Refusal::NoMatch, ""},
                                           {6, "C1 >>= 3", rooms::Refusal::BadFilter, ""}}) {
        SCOPED_TRACE(k.filter);
        // Taken before the request, because failures from earlier cases are still in the count.
        size_t failed = d.Count(Kind::JoinFailed);
        ASSERT_TRUE(d.client.JoinRandomRoom(k.size, k.filter));
        ASSERT_TRUE(PumpUntil([&] { return d.client.InRoom() || d.Count(Kind::JoinFailed) > failed; }));
        if (!k.room.empty()) {
            EXPECT_EQ(d.client.Room().name, k.room);
            ASSERT_TRUE(d.client.LeaveRoom());
            // The next case's join needs a client that is back to Ready, so the leave has to
            // finish first.
            ASSERT_TRUE(PumpUntil([&] { return d.client.State() == RoomClientState::Ready; }));
        } else {
            EXPECT_EQ(d.Last(Kind::JoinFailed)->code, int(k.refusal));
            EXPECT_EQ(d.client.State(), RoomClientState::Ready);
        }
    }

    // A closed room is passed over by join-random and refused by name; only the master may close it.
    EXPECT_FALSE(c.client.SetRoomOpen(false)) << "the client refuses what the relay would";
    ASSERT_TRUE(a.client.SetRoomOpen(false));
    // Seeing the change on c, which did not make it, shows that the close has gone through the
    // relay before d tries to join.
    ASSERT_TRUE(PumpUntil([&] { return !c.client.Room().open; }));
    ASSERT_TRUE(d.client.JoinRandomRoom(6, "C1 >= 100"));
    // The table left three failures, two for no match and one for the bad filter, and this is the
    // fourth. C1 >= 100 excludes b's room with 30, so a's closed room was the one candidate.
    ASSERT_TRUE(PumpUntil([&] { return d.Count(Kind::JoinFailed) == 2 + 1 + 1; }));
    ASSERT_TRUE(d.client.JoinRoom(a.client.Room().name));
    ASSERT_TRUE(PumpUntil([&] { return d.Count(Kind::JoinFailed) == 5; }));
    EXPECT_EQ(d.Last(Kind::JoinFailed)->code, int(rooms::Refusal::Closed));

    // Empty rooms vanish.
    EXPECT_EQ(relay->RoomCount(), 2u);
    // b is alone in its room, since d left it during the table, while a's room still holds a and
    // c. The count below is read without a further wait, so the room must be gone by the time b
    // hears that it left.
    ASSERT_TRUE(b.client.LeaveRoom());
    ASSERT_TRUE(PumpUntil([&] { return b.Count(Kind::LeftRoom) == 1; }));
    EXPECT_EQ(relay->RoomCount(), 1u);
}

TEST_F(RoomService, AFullRoomTurnsTheNextPlayerAway) {
    Player& a = Add("a");
    ASSERT_TRUE(a.client.CreateRoom({.maxPlayers = 2}));
    ASSERT_TRUE(PumpUntil([&] { return a.client.InRoom(); }));
    Player& b = Add("b");
    ASSERT_TRUE(b.client.JoinRoom(a.client.Room().name));
    ASSERT_TRUE(PumpUntil([&] { return b.client.InRoom(); }));
    Player& c = Add("c");
    ASSERT_TRUE(c.client.JoinRoom(a.client.Room().name));
    ASSERT_TRUE(PumpUntil([&] { return c.Count(Kind::JoinFailed) == 1; }));
    EXPECT_EQ(c.Last(Kind::JoinFailed)->code, int(rooms::Refusal::Full));
    // The same full room gives a different answer here: by name it is Full, but a random join does
    // not consider it and finds no match.
    ASSERT_TRUE(c.client.JoinRandomRoom(0, ""));
    ASSERT_TRUE(PumpUntil([&] { return c.Count(Kind::JoinFailed) == 2; }));
    EXPECT_EQ(c.Last(Kind::JoinFailed)->code, int(rooms::Refusal::NoMatch));
}

TEST_F(RoomService, PlayersShareOneSortedListAndTheMasterPassesToTheLowest) {
    Player& a = Add("a");
    Player& b = Add("b");
    Player& c = Add("c");
    Player& d = Add("d");
    Room({&a, &b, &c, &d});
    for (Player* p : {&a, &b, &c, &d}) {
        std::vector<int> numbers;
        for (const rooms::Actor& x : p->client.Actors()) numbers.push_back(x.number);
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(p->client.MasterActor(), 1);
        EXPECT_EQ(p->client.FindActor(2)->user, "b");
    }
    EXPECT_TRUE(a.client.IsMaster());

    // b's objects are still listed when its leaving is taken; their removal follows.
    uint32_t car = b.client.AllocateView();
    ASSERT_TRUE(b.client.Instantiate(car, "cars/Online", {int32_t(0)}));
    ASSERT_TRUE(PumpUntil([&] { return c.Count(Kind::Instantiated) == 1; }));
    ASSERT_TRUE(b.client.LeaveRoom());
    // The removal comes after the leaving, so once it has arrived both events are there to be
    // searched.
    ASSERT_TRUE(PumpUntil([&] { return c.Count(Kind::Destroyed) == 1; }));
    auto left = std::find_if(c.events.begin(), c.events.end(), [](auto& e) { return e.kind == Kind::PlayerLeft; });
    ASSERT_NE(left, c.events.end());
    EXPECT_EQ(left->actor, 2);
    // Checks that the two events are neighbours, with nothing taken between them.
    EXPECT_EQ((left + 1)->kind, Kind::Destroyed);
    EXPECT_EQ((left + 1)->view, car);
    EXPECT_EQ((left + 1)->actor, 2);
    // The distance from the start of events picks the list stored with that event. It already
    // lacks 2, although b's car had not yet been removed.
    EXPECT_EQ(c.playersAt[size_t(left - c.events.begin())], (std::vector<int>{1, 3, 4}));

    // The master leaves: the lowest remaining takes over everywhere; a newcomer gets a fresh number.
    a.client.Disconnect();
    // Actor 2 left earlier, so with 1 gone the lowest remaining number is 3, which is c.
    ASSERT_TRUE(PumpUntil([&] { return c.client.MasterActor() == 3 && d.client.MasterActor() == 3; }));
    EXPECT_TRUE(c.client.IsMaster());
    EXPECT_EQ(d.Last(Kind::MasterChanged)->actor, 3);
    Player& e = Add("e");
    ASSERT_TRUE(e.client.JoinRoom(c.client.Room().name));
    ASSERT_TRUE(PumpUntil([&] { return d.client.Actors().size() == 3; }));
    // Numbers 1 and 2 are free by now, yet the newcomer gets 5: numbers are not used again within
    // a room.
    EXPECT_EQ(e.client.LocalActor(), 5);
    EXPECT_EQ(d.Last(Kind::PlayerEntered)->actor, 5);
}

TEST_F(RoomService, CallsKeepOneOrderCarryTheTrueSenderAndBufferedOnesReachLateJoiners) {
    Player& a = Add("a");
    Player& b = Add("b");
    Room({&a, &b});
    uint32_t car = b.client.AllocateView();
    ASSERT_TRUE(b.client.Instantiate(car, "cars/Online"));
    ASSERT_TRUE(b.client.SendCall(car, "RPC_SetSettings", rooms::Target::AllBuffered, {int32_t(1), std::string("b")}));
    // Each side waits to see the other's messages before sending, so the room's order is known here.
    ASSERT_TRUE(PumpUntil([&] { return a.Count(Kind::Call) == 1; }));
    ASSERT_TRUE(a.client.SendCall(1, "RPC_SendRaceData", rooms::Target::AllBuffered, {int32_t(7)}));
    ASSERT_TRUE(a.client.LoadLevel("DesertTown"));
    ASSERT_TRUE(a.client.SendCall(1, "RPC_StartCounter", rooms::Target::OthersBuffered));
    ASSERT_TRUE(PumpUntil([&] { return a.Count(Kind::LoadLevel) == 1 && b.Count(Kind::LoadLevel) == 1; }));
    // Both sides are still loading the level here. Sending works during a load; it is taking
    // messages that waits for FinishLevelLoad.
    ASSERT_TRUE(b.client.SendCall(1, "RPC_ReadyToStart", rooms::Target::Master));
    ASSERT_TRUE(b.client.SendCall(car, "RPC_GameCarSkill", rooms::Target::Others));
    a.client.FinishLevelLoad();
    b.client.FinishLevelLoad();
    // The lists below must also lack certain calls, so a wait for the expected ones would not be
    // enough.
    Settle();

    // Each sees one order; All and AllBuffered reach the sender too, Others and Master do not.
    EXPECT_EQ(a.Calls(), (std::vector<std::string>{"cars/Online", "RPC_SetSettings", "RPC_SendRaceData", "DesertTown",
                                                   "RPC_ReadyToStart", "RPC_GameCarSkill"}));
    // b lacks its own RPC_ReadyToStart, sent to the master, and its own RPC_GameCarSkill, sent to
    // the others. In the same way a's list lacks the RPC_StartCounter it sent.
    EXPECT_EQ(b.Calls(), (std::vector<std::string>{"cars/Online", "RPC_SetSettings", "RPC_SendRaceData", "DesertTown",
                                                   "RPC_StartCounter"}));
    for (const RoomEvent& e : a.events)
        if (e.kind == Kind::Call) EXPECT_EQ(e.actor, e.name == "RPC_SendRaceData" ? 1 : 2) << e.name;

    // A late joiner gets the buffered ones, in order, after its join; unbuffered ones are gone.
    Player& c = Add("c");
    ASSERT_TRUE(c.client.JoinRoom(a.client.Room().name));
    // The level load is buffered too and holds back what follows it, so c has to finish loading
    // before RPC_StartCounter can be taken.
    ASSERT_TRUE(PumpUntil([&] { return c.Count(Kind::LoadLevel) == 1; }));
    c.client.FinishLevelLoad();
    Settle();
    EXPECT_EQ(c.Calls(), (std::vector<std::string>{"cars/Online", "RPC_SetSettings", "RPC_SendRaceData", "DesertTown",
                                                   "RPC_StartCounter"}));
    EXPECT_EQ(c.client.ViewOwner(car), 2);

    // Once the object goes, its buffered calls go with it.
    ASSERT_TRUE(b.client.Destroy(car));
    ASSERT_TRUE(PumpUntil([&] { return c.Count(Kind::Destroyed) == 1; }));
    Player& d = Add("d");
    ASSERT_TRUE(d.client.JoinRoom(a.client.Room().name));
    ASSERT_TRUE(PumpUntil([&] { return d.Count(Kind::LoadLevel) == 1; }));
    d.client.FinishLevelLoad();
    Settle();
    // RPC_SetSettings was sent on the car's view and went with it. The two remaining calls were
    // sent on view 1, which the destroy did not touch.
    EXPECT_EQ(d.Calls(), (std::vector<std::string>{"RPC_SendRaceData", "DesertTown", "RPC_StartCounter"}));
}

TEST_F(RoomService, ForgedRequestsChangeNothing) {
    Player& a = Add("a");
    Player& b = Add("b");
    Room({&a, &b});
    uint32_t car = a.client.AllocateView();
    ASSERT_TRUE(a.client.Instantiate(car, "cars/Online"));
    ASSERT_TRUE(PumpUntil([&] { return b.Count(Kind::Instantiated) == 1; }));

    // The client refuses these itself; a raw sender below proves the relay does too.
    EXPECT_FALSE(b.client.LoadLevel("MineCaves"));
    // car + 1 follows a view allocated to a, so b may not use it.
    EXPECT_FALSE(b.client.Instantiate(car + 1, "cars/Online"));

    // A bare transport peer that encodes messages itself, so none of RoomClient's own checks stand
    // between it and the relay.
    auto raw = EnetHost::Client(rooms::kChannels);
    auto peer = raw->Connect("127.0.0.1", relay->Port());
    ASSERT_TRUE(peer);
    std::vector<rooms::Message> answers;
    // Messages go out reliably on the reliable channel and unreliably on any other.
    auto send = [&](const rooms::Message& m, uint8_t channel = rooms::kReliableChannel) {
        raw->Send(*peer, channel, rooms::Encode(m), channel == rooms::kReliableChannel);
    };
    bool connected = false, dropped = false;
    auto pumpRaw = [&] {
        for (auto& e : raw->Poll()) {
            if (e.kind == EnetEvent::Kind::Connected) connected = true;
            if (e.kind == EnetEvent::Kind::Disconnected) dropped = true;
            if (e.kind == EnetEvent::Kind::Received)
                if (auto m = rooms::Decode(e.data)) answers.push_back(std::move(*m));
        }
    };
    // Pump does not know this peer, so each wait has to poll it as well. The comma runs the poll
    // and then yields the flag as the condition.
    ASSERT_TRUE(PumpUntil([&] { return pumpRaw(), connected; }));
    send(rooms::Hello{.token = "mallory"});
    send(rooms::JoinRoom{.room = a.client.Room().name});
    // The requests below must come from a member of the room, so this waits until b lists the
    // newcomer as the third actor.
    ASSERT_TRUE(PumpUntil([&] { return pumpRaw(), b.client.Actors().size() == 3; }));
    send(rooms::SendLoadLevel{.level = "MineCaves"});
    send(rooms::SetRoomProperties{.properties = {{"C1", int32_t(9999)}}, .open = false});
    send(rooms::SendInstantiate{.view = car + 1, .path = "cars/Online"});
    // Built on the sender's own actor number, 3, unlike the view before it, so this request
    // differs from the last in its empty path as well as in whose view it names.
    send(rooms::SendInstantiate{.view = 3 * rooms::kViewsPerActor + 1, .path = ""});
    send(rooms::SendDestroy{.view = car});
    send(rooms::SendPose{.view = car, .sequence = 1000, .values = {99, 99}}, rooms::kPoseChannel);
    // The one request that is allowed goes last on the ordered reliable channel, so once b has it
    // the relay has dealt with the reliable ones before it. The pose took another channel, and the
    // Settle below gives it time.
    send(rooms::SendCall{.target = rooms::Target::All, .view = 1, .name = "RPC_StartRace"});
    ASSERT_TRUE(PumpUntil([&] { return pumpRaw(), b.Count(Kind::Call) == 1; }));
    Settle();
    pumpRaw();

    // Only the call passed, and under the sender's own number, not the master's.
    EXPECT_EQ(b.Last(Kind::Call)->actor, 3);
    EXPECT_EQ(b.Count(Kind::LoadLevel), 0u);
    EXPECT_EQ(b.Count(Kind::Destroyed), 0u);
    EXPECT_EQ(b.Count(Kind::Pose), 0u);
    EXPECT_EQ(b.Count(Kind::Instantiated), 1u);
    // Still the 100 that Room() created the room with, not the 9999 sent above.
    EXPECT_EQ(std::get<int32_t>(b.client.Room().properties.at("C1")), 100);
    EXPECT_TRUE(b.client.Room().open);
    size_t refusals = std::count_if(answers.begin(), answers.end(),
                                    [](auto& m) { return std::holds_alternative<rooms::Refused>(m); });
    // One each for the level load, the room properties, the two instantiates and the destroy. The
    // pose is dropped without an answer, and the call went through.
    EXPECT_EQ(refusals, 5u);

    // A reliable message on the pose channel, then plain garbage: cut off, and gone from the room.
    send(rooms::SendCall{.view = 1, .name = "x"}, rooms::kPoseChannel);
    ASSERT_TRUE(PumpUntil([&] { return pumpRaw(), b.client.Actors().size() == 2; }));
    EXPECT_EQ(b.Last(Kind::PlayerLeft)->actor, 3);
}

TEST_F(RoomService, GarbageAndMessagesBeforeSigningInCutThePeerOff) {
    // Bytes that are no proper message, a well-formed request sent before any Hello, and a message
    // meant to travel from relay to client. Each gets a fresh connection, since each one ends it.
    for (std::vector<uint8_t> garbage : {std::vector<uint8_t>{0xff, 1, 2}, rooms::Encode(rooms::JoinRandom{}),
                                         rooms::Encode(rooms::Welcome{.user = "x"})}) {
        auto raw = EnetHost::Client(rooms::kChannels);
        auto peer = raw->Connect("127.0.0.1", relay->Port());
        bool connected = false, dropped = false;
        auto pumpRaw = [&] {
            for (auto& e : raw->Poll()) {
                connected |= e.kind == EnetEvent::Kind::Connected;
                dropped |= e.kind == EnetEvent::Kind::Disconnected;
            }
        };
        ASSERT_TRUE(PumpUntil([&] { return pumpRaw(), connected; }));
        raw->Send(*peer, rooms::kReliableChannel, garbage, true);
        EXPECT_TRUE(PumpUntil([&] { return pumpRaw(), dropped; }));
    }
    EXPECT_TRUE(PumpUntil([&] { return relay->PeerCount() == 0; }));
}

TEST_F(RoomService, ABadTokenIsRefusedAndTheConnectionClosed) {
    // Add cannot be used here, because it expects the sign-in to succeed.
    players.push_back(std::make_unique<Player>());
    Player& p = *players.back();
    ASSERT_TRUE(p.client.Connect("127.0.0.1", relay->Port(), "bad"));
    ASSERT_TRUE(PumpUntil([&] { return p.Count(Kind::Disconnected) == 1; }));
    EXPECT_EQ(p.Last(Kind::Disconnected)->code, int(RoomClient::DisconnectReason::Refused));
    EXPECT_EQ(p.Count(Kind::Connected), 0u);
    EXPECT_FALSE(p.client.IsConnected());
}

TEST_F(RoomService, ALevelLoadHoldsMessagesAndDisconnectDropsThemAtOnce) {
    Player& a = Add("a");
    Player& b = Add("b");
    Room({&a, &b});
    ASSERT_TRUE(a.client.LoadLevel("DesertTown"));
    // Sent right after the level load, so it is behind it in the room's order and must wait on
    // every client that is still loading.
    ASSERT_TRUE(a.client.SendCall(1, "RPC_SendRaceData", rooms::Target::AllBuffered));
    ASSERT_TRUE(PumpUntil([&] { return a.Count(Kind::LoadLevel) == 1 && b.Count(Kind::LoadLevel) == 1; }));
    a.client.FinishLevelLoad();
    EXPECT_TRUE(b.client.LoadingLevel());
    // Long enough for the call to have reached b, so a count of zero means it is being held and
    // not that it is still on its way.
    Settle(300ms);
    EXPECT_EQ(b.Count(Kind::Call), 0u) << "a message taken while the level loads";
    b.client.FinishLevelLoad();
    ASSERT_TRUE(PumpUntil([&] { return b.Count(Kind::Call) == 1; }));

    ASSERT_TRUE(a.client.LoadLevel("MineCaves"));
    ASSERT_TRUE(a.client.SendCall(1, "RPC_StartRace", rooms::Target::All));
    ASSERT_TRUE(PumpUntil([&] { return a.Count(Kind::LoadLevel) == 2 && b.Count(Kind::LoadLevel) == 2; }));
    a.client.FinishLevelLoad();
    // Gives RPC_StartRace time to reach b, which has not finished this second load, so that there
    // is a held message for the disconnect to drop.
    Settle();
    b.client.Disconnect();
    EXPECT_EQ(b.client.State(), RoomClientState::Disconnected);
    EXPECT_FALSE(b.client.InRoom());
    EXPECT_FALSE(b.client.LoadingLevel());
    // Finishing a load normally releases what was held; after a disconnect it must release
    // nothing.
    b.client.FinishLevelLoad();
    // Counted before any further pump, so the single event allowed after it is the Disconnected
    // one.
    size_t before = b.events.size();
    Settle();
    ASSERT_EQ(b.events.size(), before + 1) << "a held message outlived the disconnect";
    EXPECT_EQ(b.events.back().kind, Kind::Disconnected);
    EXPECT_EQ(b.events.back().code, int(RoomClient::DisconnectReason::ByClient));
    ASSERT_TRUE(PumpUntil([&] { return a.client.Actors().size() == 1; }));
    EXPECT_FALSE(b.client.SendCall(1, "x", rooms::Target::All)) << "a call sent while disconnected";
}

class RoomServiceTimeouts : public RoomService {
protected:
    // Peers time out after 1.5 seconds and must sign in within one, so the test waits seconds less
    // than with the fixture's defaults of 8 and 5.
    RoomServiceTimeouts() : RoomService(1500, 1000) {}
};

TEST_F(RoomServiceTimeouts, KeepAlivesGoOnThroughALongLoadWhileASilentPeerTimesOut) {
    Player& a = Add("a");
    Player& b = Add("b");
    Player& c = Add("c");
    Room({&a, &b, &c});
    ASSERT_TRUE(a.client.LoadLevel("DesertTown"));
    ASSERT_TRUE(PumpUntil([&] { return b.Count(Kind::LoadLevel) == 1 && c.Count(Kind::LoadLevel) == 1; }));
    a.client.FinishLevelLoad();
    // b loads for longer than the relay's timeout but its client keeps answering; c stops answering at all.
    players[2]->taking = false;
    // Out of the list, c is no longer updated and so falls silent. The object is kept alive here
    // so that its destruction does not end the connection before the timeout can.
    auto silent = std::move(players[2]);
    players.pop_back();
    // b stays in the list and is pumped all this while, still in its unfinished load, so it must
    // outlast the same timeout that removes c.
    ASSERT_TRUE(PumpUntil([&] { return a.client.Actors().size() == 2; }, 8s)) << "the silent peer stayed";
    EXPECT_EQ(a.Last(Kind::PlayerLeft)->actor, 3);
    EXPECT_TRUE(b.client.InRoom());
    b.client.FinishLevelLoad();
    // c's leaving was held behind b's level load and can be taken only now.
    ASSERT_TRUE(PumpUntil([&] { return b.Count(Kind::PlayerLeft) == 1; }));
    EXPECT_EQ(b.client.Actors().size(), 2u);

    // A peer that answers keep-alives but never signs in only holds a slot: it goes too.
    auto raw = EnetHost::Client(rooms::kChannels);
    raw->Connect("127.0.0.1", relay->Port());
    bool connected = false, dropped = false;
    // Polling inside the wait keeps the transport answering, so it is the missing Hello that ends
    // this connection. Requiring connected as well keeps a failed connection attempt from passing
    // as a drop.
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& e : raw->Poll()) {
            connected |= e.kind == EnetEvent::Kind::Connected;
            dropped |= e.kind == EnetEvent::Kind::Disconnected;
        }
        return connected && dropped;
    }));
    EXPECT_EQ(relay->PeerCount(), 2u);
}

TEST_F(RoomService, AStoppedRelayTellsItsPlayersAtOnce) {
    Player& a = Add("a");
    Player& b = Add("b");
    Room({&a, &b});
    relay->Stop();
    // One second is far below the fixture's 8-second peer timeout, so the players must have been
    // told and did not find out through silence.
    ASSERT_TRUE(PumpUntil([&] { return a.Count(Kind::Disconnected) == 1 && b.Count(Kind::Disconnected) == 1; }, 1s));
    EXPECT_EQ(a.Last(Kind::Disconnected)->code, int(RoomClient::DisconnectReason::ByServer));
    EXPECT_FALSE(b.client.InRoom());
}

TEST_F(RoomService, PosesCrossALossyJitteryLinkNewestFirst) {
    // 75 ms each way with 30 ms of jitter and 5 % loss between b and the relay.
    LossyLink link({.toPort = relay->Port(), .delayMs = 75, .jitterMs = 30, .loss = 0.05, .seed = 5});
    ASSERT_NE(link.Port(), 0);
    Player& a = Add("a");
    // Only b goes through the link; a talks to the relay directly, so the delay and loss lie on
    // b's side alone.
    Player& b = Add("b", link.Port());
    Room({&a, &b});
    uint32_t car = b.client.AllocateView();
    ASSERT_TRUE(b.client.Instantiate(car, "cars/Online"));
    for (int i = 0; i < 150; ++i) {
        b.client.SendPose(car, {float(i), 0});
        b.client.SendCall(car, "RPC_GameCarTurbo", rooms::Target::Others, {float(i)});
        // Spaces the sends about 5 ms apart, so 150 rounds take at least 750 ms and the 30 ms of
        // jitter is wide enough to let a pose overtake several others.
        PumpUntil([] { return false; }, 5ms);
    }
    // Lost calls have to be sent again over a slow link, hence the longer limit.
    ASSERT_TRUE(PumpUntil([&] { return a.Count(Kind::Call) == 150; }, 10s)) << "a reliable call was lost";
    Settle(400ms);

    // Reliable calls arrive whole and in order; poses may be lost, but never go back in time.
    float expected = 0;
    uint32_t last = 0;
    size_t poses = 0;
    for (const RoomEvent& e : a.events) {
        // The calls carry 0 to 149, and expected moves on by one per call, so a gap, a repeat or a
        // swap fails at once.
        if (e.kind == Kind::Call) EXPECT_EQ(std::get<float>(e.args.at(0)), expected++);
        if (e.kind == Kind::Pose) {
            EXPECT_GT(e.sequence, last);
            EXPECT_EQ(e.actor, 2);
            // Sequences start at 1 while the loop starts at 0, so the pose with sequence 1 carries
            // 0 and the one with sequence 150 carries 149.
            EXPECT_EQ(e.values.at(0), float(e.sequence - 1));
            last = e.sequence;
            ++poses;
        }
    }
    // Jitter reorders and the link drops some, so fewer arrive; the newest still gets through.
    EXPECT_GT(poses, 20u);
    EXPECT_LT(poses, 150u);
    // Of the 150 poses, one of the last eleven must have arrived. A run of losses at the very end
    // is thus allowed, but a stream that stalled is not.
    EXPECT_GE(last, 140u);
    // The link alone adds about 150 ms to a round trip, so 100 leaves room for jitter.
    EXPECT_GT(b.client.PingMs(), 100);
}

} // namespace
} // namespace gf::test

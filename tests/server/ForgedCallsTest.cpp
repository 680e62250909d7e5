// Forged calls from a real player of the room, through the relay on loopback, against a game that holds an
// online race: the game is the room's master and owns one car; another player owns a second; a third forges.

#include "core/data/DataController.h"
#include "engine/content/Content.h"
#include "engine/net/NetSystem.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomClient.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "flow/online/PhotonRemoteProcedureCalls.h"
#include "flow/scenes/SceneLoader.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "race/util/LayerUtilities.h"
#include "server/rooms/RoomRelay.h"
#include "session/flow/RaceGame.h"
#include "session/players/PlayerController.h"

#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>
#include <unistd.h>

namespace gf {
namespace {

using namespace std::chrono_literals;

class ForgedCalls : public ::testing::Test, protected test::HeadlessGame {
protected:
    void SetUp() override {
        server::RoomRelayOptions options;
        options.authenticate = [](const std::string& token) -> std::optional<std::string> { return token; };
        relay = std::make_unique<server::RoomRelay>(options);
        ASSERT_TRUE(relay->Listen("127.0.0.1", 0));
        relay->Start();

        ASSERT_EQ(Open("forged",
                       [](Scene& kept) {
                           // The machine's address never changes here, so the race's address check keeps the
                           // connection.
                           PhotonController::localAddress = [] { return std::string(); };
                           kept.CreateRoot("Realtime").Add<PhotonController>();
                           kept.CreateRoot("SceneLoader").Add<SceneLoader>();
                       }),
                  "");
        players->playerData = std::make_shared<PlayerData>();
        players->playerData->user->username = "Vanguard";
        players->playerData->car->tag = "Eleanor";
        ASSERT_TRUE(app->GetWorld().LoadSceneNow("DesertTown"));
        Frame();
        ASSERT_TRUE(RaceGame::race);
        RaceGame::race->Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Online, 6);

        game = &NetSystem::Current()->Rooms();
        NetworkView::defaultClient = game;
        ASSERT_TRUE(game->Connect("127.0.0.1", relay->Port(), "vanguard"));
        ASSERT_TRUE(Until([&] { return game->IsReady(); }));
        ASSERT_TRUE(game->CreateRoom({.maxPlayers = 6}));
        ASSERT_TRUE(Until([&] { return game->InRoom(); }));
        for (RoomClient* c : {&owner, &forger}) {
            ASSERT_TRUE(c->Connect("127.0.0.1", relay->Port(), c == &owner ? "owner" : "mallory"));
            ASSERT_TRUE(Until([&] { return c->IsReady(); }));
            ASSERT_TRUE(c->JoinRoom(game->Room().name));
            ASSERT_TRUE(Until([&] { return c->InRoom(); }));
        }
        ASSERT_TRUE(Until([&] { return game->Actors().size() == 3; }));
        ASSERT_EQ(owner.LocalActor(), 2);
        ASSERT_EQ(forger.LocalActor(), 3);

        // The game's own car in slot 0, the other player's in slot 4.
        PhotonGameModeUtilities::CreateOnlineMainCar(0);
        ASSERT_TRUE(Until([&] { return Slot(0) != nullptr; })) << "the game's car was never seated";
        ownerCar = owner.AllocateView();
        ASSERT_TRUE(owner.Instantiate(ownerCar, PhotonGameModeUtilities::GetPrefabgCarPath("Eleanor")));
        ASSERT_TRUE(Until([&] { return NetworkView::Find(int(ownerCar)) != nullptr; }));
    }
    void TearDown() override {
        owner.Disconnect();
        forger.Disconnect();
        Close();
        NetworkView::defaultClient = nullptr;
        PhotonController::localAddress = nullptr;
        relay.reset();
    }

    /// Game frames, with the other players' clients pumped as their own loops would, until `done`.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
        }
        return true;
    }
    void Frame() {
        for (RoomClient* c : {&owner, &forger}) {
            c->Update();
            while (auto event = c->NextEvent())
                if (c == &owner && event->kind == RoomEvent::Kind::Call) ownerCalls.push_back(*event);
        }
        app->Step(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    /// Lets every call sent so far arrive and be handled.
    void Settle() {
        auto end = std::chrono::steady_clock::now() + 200ms;
        while (std::chrono::steady_clock::now() < end) Frame();
    }
    RaceCar* Slot(int i) {
        auto& grid = RaceGame::race->raceCars;
        Node* car = i < int(grid.size()) ? grid[std::size_t(i)].Get() : nullptr;
        return car ? car->Get<RaceCar>() : nullptr;
    }
    static rooms::Args Settings(int32_t slot, std::string tag = "Eleanor", std::vector<int32_t> level = {1, 1, 1, 1, 1},
                                std::vector<std::string> items = std::vector<std::string>(10),
                                std::string username = "Rival") {
        return {slot, username, tag, level, std::vector<int32_t>{0, 0, 0, 0, 0}, items};
    }

    std::unique_ptr<server::RoomRelay> relay;
    RoomClient* game = nullptr;
    RoomClient owner, forger;
    uint32_t ownerCar = 0;
    /// The calls the other player's machine has received.
    std::vector<RoomEvent> ownerCalls;
};

TEST_F(ForgedCalls, ChangeNothingOfTheCarsWhileTheirOwnersCallsStillCount) {
    using rooms::Target;
    uint32_t mine = uint32_t(Slot(0)->node().Get<NetworkView>()->viewID);

    // Only car templates are made through the room: any other path makes nothing here.
    std::vector<uint32_t> odd;
    for (const char* path : {"GameObjects/Cars/Nothing", "GameObjects/Cars/../Cars/Eleanor", "Scenes/DesertTown",
                             "GameObjects/Cars/", "GameObjects/Cars/Eleanor/Body"}) {
        odd.push_back(owner.AllocateView());
        ASSERT_TRUE(owner.Instantiate(odd.back(), path)) << path;
    }
    Settle();
    for (uint32_t view : odd) EXPECT_FALSE(NetworkView::Find(int(view))) << view;

    // The other player's car: settings from anyone but its owner, or out of shape, seat nothing.
    std::vector<std::string> badStyle(10), shortItems(9);
    badStyle[2] = "../../save";
    forger.SendCall(ownerCar, "RPC_SetSettings", Target::AllBuffered, Settings(4));
    for (const rooms::Args& bad :
         {Settings(6), Settings(-1), Settings(4, "Predator"), Settings(4, "Nothing"),
          Settings(4, "Eleanor", {1, 1, 1, 1}), Settings(4, "Eleanor", {1, -1, 1, 1, 1}),
          Settings(4, "Eleanor", {1, 1, 1, 1, 1}, shortItems), Settings(4, "Eleanor", {1, 1, 1, 1, 1}, badStyle),
          Settings(4, "Eleanor", {1, 1, 1, 1, 1}, std::vector<std::string>(10), std::string(49, 'n')), Settings(0)})
        owner.SendCall(ownerCar, "RPC_SetSettings", Target::AllBuffered, bad);
    Settle();
    for (int slot = 1; slot < 6; ++slot) EXPECT_FALSE(Slot(slot)) << "slot " << slot;
    EXPECT_EQ(Slot(0)->node().name, "Vanguard") << "a taken slot is not taken over";

    // A name the server lets a player take, slash and all.
    owner.SendCall(ownerCar, "RPC_SetSettings", Target::AllBuffered,
                   Settings(4, "Eleanor", {1, 1, 1, 1, 1}, std::vector<std::string>(10), "AC/DC"));
    ASSERT_TRUE(Until([&] { return Slot(4) != nullptr; }));
    RaceCar& copy = *Slot(4);
    owner.SendCall(ownerCar, "RPC_SetSettings", Target::AllBuffered,
                   Settings(2, "Eleanor", {1, 1, 1, 1, 1}, std::vector<std::string>(10), "Other"));
    Settle();
    EXPECT_FALSE(Slot(2)) << "a second settings call seats nothing";
    EXPECT_EQ(copy.node().name, "AC|DC");

    // Owner-only calls on the copy, from the forger; and values no owner sends (a non-finite one never leaves
    // the client: the packet format has no room for it).
    float copyShield = copy.ProgressStatusShield().current;
    forger.SendCall(ownerCar, "RPC_GameCarShield", Target::Others, {0.1f});
    owner.SendCall(ownerCar, "RPC_GameCarShield", Target::Others, {-0.5f});
    forger.SendCall(ownerCar, "RPC_GameCarTurbo", Target::Others, {30.f});
    owner.SendCall(ownerCar, "RPC_GameCarTurbo", Target::Others, {-2.f});
    forger.SendCall(ownerCar, "RPC_GameDestroySuicide", Target::Others);
    forger.SendCall(ownerCar, "RPC_GameDestroyCar", Target::Others, {int32_t(0)});
    copy.StatisticsStart();
    forger.SendCall(ownerCar, "RPC_FinishTime", Target::AllBuffered, {int32_t(40000)});
    owner.SendCall(ownerCar, "RPC_FinishTime", Target::AllBuffered, {int32_t(-1)});
    Settle();
    EXPECT_FLOAT_EQ(copy.ProgressStatusShield().current, copyShield);
    EXPECT_FALSE(copy.DestroyIsDestroyed());
    EXPECT_FALSE(copy.StatisticsIsFinished());
    EXPECT_EQ(Slot(0)->ProgressStatistics().kills, 0);

    // The game's own car: hits only from the shooter's own machine, never from an empty or unknown slot, never
    // negative; and nothing another machine says of its shield, death or finish.
    RaceCar& car = *Slot(0);
    float shield = car.ProgressStatusShield().current;
    forger.SendCall(mine, "RPC_GameHitCar", Target::Others, {int32_t(4), int32_t(50)});
    for (int32_t slot : {-1, 6, 1000, std::numeric_limits<int32_t>::min()})
        forger.SendCall(mine, "RPC_GameHitCar", Target::Others, {slot, int32_t(50)});
    owner.SendCall(mine, "RPC_GameHitCar", Target::Others, {int32_t(4), int32_t(-50)});
    owner.SendCall(mine, "RPC_GameCarShield", Target::Others, {0.f});
    owner.SendCall(mine, "RPC_GameDestroySuicide", Target::Others);
    car.StatisticsStart();
    owner.SendCall(mine, "RPC_FinishTime", Target::AllBuffered, {int32_t(1000)});
    Settle();
    EXPECT_FLOAT_EQ(car.ProgressStatusShield().current, shield);
    EXPECT_FALSE(car.DestroyIsDestroyed());
    EXPECT_FALSE(car.StatisticsIsFinished());

    // The same paths carry the true owners' calls.
    owner.SendCall(mine, "RPC_GameHitCar", Target::Others, {int32_t(4), int32_t(1)});
    owner.SendCall(ownerCar, "RPC_GameCarShield", Target::Others, {0.5f});
    owner.SendCall(ownerCar, "RPC_FinishTime", Target::AllBuffered, {int32_t(41234)});
    Settle();
    EXPECT_LT(car.ProgressStatusShield().current, shield);
    EXPECT_FLOAT_EQ(copy.ProgressStatusShield().current, 0.5f);
    EXPECT_TRUE(copy.StatisticsIsFinished());
}

TEST_F(ForgedCalls, AHitReportedByTheShootersMachineIsAppliedAndItsNewShieldSentBack) {
    using rooms::Target;
    RaceCar& car = *Slot(0);
    uint32_t mine = uint32_t(car.node().Get<NetworkView>()->viewID);
    float shield = car.ProgressStatusShield().current;
    ownerCalls.clear();
    owner.SendCall(mine, "RPC_GameHitCar", Target::Others, {int32_t(4), int32_t(30)});
    ASSERT_TRUE(Until([&] { return car.ProgressStatusShield().current < shield; })) << "the hit was never applied";
    Settle();
    std::optional<float> told;
    for (const RoomEvent& call : ownerCalls)
        if (call.view == mine && call.name == "RPC_GameCarShield") told = NetCall{call.actor, call.args}.Float(0);
    ASSERT_TRUE(told) << "the shooter's machine never learnt the shield it cost";
    EXPECT_FLOAT_EQ(*told, car.ProgressStatusShield().current);
}

TEST_F(ForgedCalls, OnlyTheMasterPacesTheStartAndEachReadyReportCountsOnce) {
    using rooms::Target;
    const uint32_t view = PhotonRemoteProcedureCalls::VIEW_ID;
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    ASSERT_TRUE(room && PhotonMatchmaking::Instance);
    // As the online start leaves them once this machine's grid is built, with time to wait for the others.
    DataController::data->settings->matchmaking.room.complete.raceConnectingMaxTime = 60;
    PhotonMatchmaking::Instance->Status = PhotonMatchmaking::MatchmakingStatus::Starting;
    room->Status = PhotonMatchmakingRoom::RoomStatus::Ready;

    // The start calls come from the master alone: from another player they start nothing here.
    for (const char* call : {"RPC_StartCarPresentation", "RPC_StartCounter", "RPC_StartRace"})
        forger.SendCall(view, call, Target::AllBuffered);
    forger.SendCall(view, "RPC_SendRaceData", Target::AllBuffered,
                    {int32_t(7), std::string("DesertTown"), std::string("Highway9"), std::vector<std::string>{}});
    // Ready twice from one player, then from the other: with the master's own that makes three of three.
    for (RoomClient* c : {&forger, &forger, &forger}) c->SendCall(view, "RPC_ReadyToStart", Target::Master);
    Settle();
    EXPECT_FALSE(RaceGame::race->IsRaceStarted());
    EXPECT_EQ(room->Status, PhotonMatchmakingRoom::RoomStatus::Ready);
    EXPECT_EQ(room->playersReady, 1);

    PhotonRemoteProcedureCalls::SendRoomReady();
    Settle();
    EXPECT_EQ(room->playersReady, 2);
    EXPECT_EQ(room->Status, PhotonMatchmakingRoom::RoomStatus::Ready) << "two reports of three";
    owner.SendCall(view, "RPC_ReadyToStart", Target::Master);
    ASSERT_TRUE(Until([&] { return room->Status == PhotonMatchmakingRoom::RoomStatus::AllReady; }));
    EXPECT_EQ(room->playersReady, 3);

    // The master's own start call does start the race.
    PhotonRemoteProcedureCalls::ResetRace();
    game->SendCall(view, "RPC_StartRace", Target::AllBuffered);
    ASSERT_TRUE(Until([&] { return RaceGame::race->IsRaceStarted(); }));
}

} // namespace
} // namespace gf

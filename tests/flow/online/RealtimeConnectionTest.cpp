#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingFindingRoom.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Status = PhotonMatchmaking::MatchmakingStatus;

// The realtime object in the menu, with no room service reachable: what the network watchdog and the room's
// machine do on their own.
class RealtimeConnection : public test::EngineTest {
protected:
    RealtimeConnection() {
        Scene& menu = OpenScene("Menu");
        controller = &menu.CreateRoot("Realtime").Add<PhotonController>();
        Frames(1);
        matchmaking = PhotonMatchmaking::Instance.Get();
    }
    ~RealtimeConnection() override { PhotonController::networkReachable = nullptr; }

    PhotonController* controller = nullptr;
    PhotonMatchmaking* matchmaking = nullptr;
};

TEST_F(RealtimeConnection, LosingTheNetworkDropsASearchButNotARaceAlreadyStarting) {
    ASSERT_TRUE(matchmaking);
    PhotonController::networkReachable = [] { return false; };

    // A story race that is starting keeps its mode, which its race scene is about to read.
    matchmaking->SetGameMode(PhotonMatchmaking::MatchmakingGameMode::RaceStory, false);
    matchmaking->Status = Status::Starting;
    Frames(3);
    EXPECT_EQ(matchmaking->CurrentGameMode, &matchmaking->Story());
    EXPECT_EQ(matchmaking->Status, Status::Starting);

    // A search is dropped at once.
    matchmaking->Status = Status::Disable;
    matchmaking->SetGameMode(PhotonMatchmaking::MatchmakingGameMode::RaceCompetitive, false);
    matchmaking->Competitive().SetupTrophy(50, 150, 1.5f);
    matchmaking->StartRaceMatchmaking(false);
    EXPECT_EQ(matchmaking->Status, Status::FindingRoom);
    Frames(1);
    EXPECT_EQ(matchmaking->Status, Status::Disable);
    EXPECT_EQ(matchmaking->CurrentGameMode, nullptr);
}

TEST_F(RealtimeConnection, ASearchThatNeverConnectsFallsBackWhenItsBudgetRunsOut) {
    ASSERT_TRUE(matchmaking);
    matchmaking->SetGameMode(PhotonMatchmaking::MatchmakingGameMode::RaceCompetitive, false);
    matchmaking->Competitive().SetupTrophy(50, 150, 1.5f);
    matchmaking->StartRaceMatchmaking(false);
    ASSERT_EQ(matchmaking->Status, Status::FindingRoom);
    // No settings document: the budget is the fixed 15 s alone.
    EXPECT_FLOAT_EQ(matchmaking->maxActiveSeconds, PhotonUtilities::timeAdditional);
    EXPECT_EQ(matchmaking->GetSearchingLabel(), "1<size=75%>/6");
    Frames(60 * 14, 1.0 / 60);
    EXPECT_EQ(matchmaking->Status, Status::FindingRoom) << "the search waits while the budget lasts";
    // Without a game server there is no bot race to start: the fallback begins it and the start ends there.
    Frames(60 * 2, 1.0 / 60);
    EXPECT_EQ(matchmaking->Status, Status::Starting);
    EXPECT_FALSE(controller->IsConnected());
}

TEST_F(RealtimeConnection, HavingNoRoomIsNotAClosedRoom) {
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    ASSERT_TRUE(room && matchmaking);
    // A client that has lost its room must not read that as the master closing it for the race.
    matchmaking->SetGameMode(PhotonMatchmaking::MatchmakingGameMode::RaceCompetitive, false);
    matchmaking->Competitive().SetupTrophy(50, 150, 1.5f);
    matchmaking->Status = Status::Room;
    matchmaking->maxActiveSeconds = 600;
    room->SetCreated();
    Frames(5);
    EXPECT_EQ(room->Status, PhotonMatchmakingRoom::RoomStatus::Created);
    EXPECT_EQ(matchmaking->Status, Status::Room);
}

TEST_F(RealtimeConnection, AStartArrivingAfterTheRaceWasCalledOffIsIgnored) {
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    ASSERT_TRUE(room && matchmaking);
    using RoomStatus = PhotonMatchmakingRoom::RoomStatus;
    matchmaking->SetGameMode(PhotonMatchmaking::MatchmakingGameMode::RaceCompetitive, false);
    matchmaking->Status = Status::Starting;
    // A player left just before the master's start: the room is off, and must not come back as playing,
    // where its connection test would report the cancelled race as disconnected.
    for (RoomStatus before : {RoomStatus::Disable, RoomStatus::Closed, RoomStatus::Created}) {
        room->Status = before;
        PhotonGameModeRaceCompetitiveOnline::StartRace();
        EXPECT_EQ(room->Status, before);
    }
    for (RoomStatus before : {RoomStatus::Ready, RoomStatus::AllReady}) {
        room->Status = before;
        PhotonGameModeRaceCompetitiveOnline::StartRace();
        EXPECT_EQ(room->Status, RoomStatus::Playing);
    }
}

} // namespace
} // namespace gf

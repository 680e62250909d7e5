/*
 * Runs the story and competitive race modes against a loopback server that answers or fails on
 * cue, and checks which reports go out, how often, and what the replies change in the player's
 * data. Two plain tests cover the objective and trophy rules; the others share the GameModeReport
 * fixture and its profile of known starting values. These queue replies, set a mode up, then
 * start, finish or give up a race through Run, which pumps frames until the task ends. Where
 * reports overlap, the first task is started by hand so a second call arrives before its reply.
 */
#include "../../engine/platform/TempFolder.h"
#include "core/data/DataController.h"
#include "engine/content/Content.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "flow/modes/PhotonGameModeRaceCompetitive.h"
#include "flow/modes/PhotonGameModeRaceStory.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "session/players/PlayerController.h"
#include "support/EngineTest.h"
#include "support/GameClient.h"
#include "support/HttpListener.h"
#include "support/SourceDir.h"

#include <chrono>
#include <thread>

namespace gf::test {
namespace {

// The modes' reports against a listener that answers as the game server would, or fails.
class GameModeReport : public EngineTest {
protected:
    // Season 1 and 4 consumed gas are starting values that the replies differ from: a victory
    // answers 6, a later season is 2. A test can so tell an applied reply from an ignored one. The
    // closing frame lets the new behaviours start.
    GameModeReport() : platform({.dataFolder = folder.path, .appVersion = "0.1.0"}) {
        world->AddSubsystem(net);
        Scene& boot = OpenScene("Boot");
        AddGameClient(boot, server);
        data = &boot.CreateRoot("DataController").Add<DataController>();
        data->user = std::make_shared<UserData>();
        data->user->season.season = 1;
        data->user->story.gas = std::make_shared<UserDataStoryGas>();
        data->user->story.gas->consumed = 4;
        data->settings = std::make_shared<SettingsData>();
        caller = &boot.CreateRoot("Caller").Add<Caller>();
        Frames(1);
    }
    ~GameModeReport() override { world->RemoveSubsystem(net); }

    class Caller : public Behaviour {};

    /// Runs the task to its end.
    void Run(Task<> task) {
        bool done = false;
        caller->StartTask(Flag(std::move(task), &done));
        // A limit in real time, since the replies come over a socket and not with the frames. The
        // short sleep gives the listener time to answer between frames.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_TRUE(done) << "the report never ended";
    }
    // Sets the flag only after the task has ended. done is a bare pointer to the caller's local,
    // so that variable must outlive the task.
    static Task<> Flag(Task<> task, bool* done) {
        co_await task;
        *done = true;
    }
    static Task<> Until(bool* done) {
        co_await WaitUntil([done] { return *done; });
    }
    std::vector<ReceivedRequest> Sent(const std::string& target) {
        std::vector<ReceivedRequest> found;
        for (auto& r : server.Requests())
            if (r.target == target) found.push_back(r);
        return found;
    }
    static std::shared_ptr<StorySceneData> Stage(std::vector<StoryObjective> objectives) {
        auto stage = std::make_shared<StorySceneData>();
        stage->chapter = 2;
        stage->stage = 3;
        stage->SetSceneTrack("DesertTown_Highway9");
        stage->objectives = std::move(objectives);
        return stage;
    }

    TempFolder folder;
    Platform platform;
    NetSystem net;
    HttpListener server;
    DataController* data = nullptr;
    Caller* caller = nullptr;
};

constexpr const char* kStoryResult =
    R"({"success":true,"data":{"firstTime":true,"stars":2,"chapter":2,"stage":3,"gas":{"consumed":6}}})";

TEST(GameModeRules, ObjectivesAreMetAtTheirQuantity) {
    using T = StoryObjective::Task;
    RaceCarStatistics s;
    s.flips = 5;
    s.kills = 1;
    s.damage = 40;
    // Counts and damage are met from the quantity up, time from the quantity down: five flips meet
    // 5 but not 6, and 60.0 s meets 60 where 60.01 does not. The None task is met whatever its
    // quantity, while the bare value 7, cast to a task, is not met even at quantity 0.
    struct {
        StoryObjective objective;
        double raceTime;
        bool met;
    } cases[] = {{{T::Flips, 5}, 0, true},    {{T::Flips, 6}, 0, false},
                 {{T::Kills, 1}, 0, true},    {{T::Kills, 2}, 0, false},
                 {{T::Damage, 40}, 0, true},  {{T::Damage, 41}, 0, false},
                 {{T::Time, 60}, 60.0, true}, {{T::Time, 60}, 60.01, false},
                 {{T::None, 99}, 0, true},    {{StoryObjective::Task(7), 0}, 0, false}};
    for (auto& c : cases) {
        s.raceTime = c.raceTime;
        EXPECT_EQ(PhotonGameModeRaceStoryLogic::CheckObjective(c.objective, s), c.met)
            << c.objective.ToString() << " at " << c.raceTime << " s";
    }
}

TEST(GameModeRules, GivingUpCostsTheTrophiesOfTheLastPlace) {
    PhotonGameModeRaceCompetitive mode;
    // The loss is zero or negative and goes in steps, not in proportion: 49 trophies risk none, 50
    // and 120 risk one, 150 risk two, and 2000 only five.
    for (auto [trophies, lose] : {std::pair{40, 0}, {49, 0}, {50, -1}, {120, -1}, {150, -2}, {2000, -5}}) {
        mode.SetupTrophy(trophies, 0, 1);
        EXPECT_EQ(mode.GiveUpTrophiesLose(), lose) << trophies << " trophies";
    }
    // The mode still holds the 2000 trophies of the loop's last turn, so 0 shows that the league
    // set-up takes over from it.
    mode.SetupLeague(4);
    EXPECT_EQ(mode.GiveUpTrophiesLose(), 0) << "a league race risks no trophies";
}

TEST_F(GameModeReport, AVictorySendsTheObjectivesItReachedOnce) {
    using T = StoryObjective::Task;
    // The report carries two flags however many objectives the stage has here, and a missing
    // objective counts as reached. With 4 flips and 1 kill, Flips 3 is true and Kills 2 false, in
    // the stage's own order: swapping the objectives swaps the flags.
    struct {
        std::vector<StoryObjective> objectives;
        const char* sent;
    } cases[] = {{{}, "[true, true]"},
                 {{{T::Flips, 3}}, "[true, true]"},
                 {{{T::Flips, 3}, {T::Kills, 2}}, "[true, false]"},
                 {{{T::Kills, 2}, {T::Flips, 3}}, "[false, true]"}};
    RaceCarStatistics statistics;
    statistics.flips = 4;
    statistics.kills = 1;
    server.Reply(200, {}, kStoryResult);
    PhotonGameModeRaceStory story;
    for (auto& c : cases) {
        std::size_t before = Sent("/story/race/victory").size();
        story.Setup(Stage(c.objectives));
        story.Status = PhotonGameMode::GameModeStatus::Started;
        Run(story.FinishRace(true, statistics));
        Run(story.FinishRace(true, statistics));
        auto sent = Sent("/story/race/victory");
        ASSERT_EQ(sent.size(), before + 1) << "one report per race";
        EXPECT_EQ(sent.back().body, std::string(R"({"chapter": 2,"stage": 3,"objectives": )") + c.sent + "}");
        EXPECT_EQ(story.Status, PhotonGameMode::GameModeStatus::Finished);
        ASSERT_TRUE(story.RaceResult);
        EXPECT_EQ(story.RaceResult->stars, 2);
    }
    EXPECT_EQ(data->user->story.gas->consumed, 6) << "the victory's gas is the server's";
}

TEST_F(GameModeReport, AFailedDefeatReportChangesNothingAndStillFinishes) {
    server.Reply(500, {}, R"({"success":false,"error":{"code":42,"message":"nope"}})");
    PhotonGameModeRaceStory story;
    story.Setup(Stage({}));
    story.Status = PhotonGameMode::GameModeStatus::Started;
    Run(story.FinishRace(false, RaceCarStatistics{}));
    EXPECT_EQ(Sent("/story/race/defeat").size(), 1u);
    EXPECT_EQ(story.Status, PhotonGameMode::GameModeStatus::Finished);
    EXPECT_FALSE(story.RaceResult);
    EXPECT_EQ(data->user->story.gas->consumed, 4);
}

TEST_F(GameModeReport, AFinishUnderTwentySecondsIsNeverReported) {
    server.Reply(200, {}, R"({"success":true,"data":{"user":{"trophies":{"current":12,"total":12}},"car":{}}})");
    PhotonGameModeRaceCompetitive mode;
    // The limit includes 20.0 itself. The shorter race goes first, as Sent counts the whole
    // history: 0 after it, 1 after the next. It also leaves the mode Started with no result, as if
    // the finish had not been called.
    for (double seconds : {19.9, 20.0}) {
        mode.SetupTrophy(0, 0, 1);
        mode.Identifier = 41;
        mode.Status = PhotonGameMode::GameModeStatus::Started;
        RaceCarStatistics statistics;
        statistics.raceTime = seconds;
        Run(mode.FinishRace(1, statistics));
        bool reported = seconds >= 20;
        EXPECT_EQ(Sent("/races/finished").size(), reported ? 1u : 0u) << seconds;
        EXPECT_EQ(mode.Status,
                  reported ? PhotonGameMode::GameModeStatus::Finished : PhotonGameMode::GameModeStatus::Started)
            << seconds;
        EXPECT_EQ(bool(mode.RaceResult), reported) << seconds;
    }
    // The time goes out in milliseconds: 20.0 s is sent as 20000.
    EXPECT_NE(Sent("/races/finished").back().body.find("time=20000"), std::string::npos);
    EXPECT_EQ(data->GetRaceTrophies(), 12) << "the result waits in the data store for the menus";
    EXPECT_EQ(mode.Identifier, 41) << "the double chips still name the race";
}

TEST_F(GameModeReport, AGivenUpRaceIsNotReportedAgainWhenTheCarFinishes) {
    server.Reply(200, {}, R"({"success":true,"data":{"user":{"trophies":{"current":7,"total":7}},"car":{}}})");
    PhotonGameModeRaceCompetitive mode;
    mode.SetupTrophy(120, 0, 1);
    mode.Identifier = 41;
    mode.Status = PhotonGameMode::GameModeStatus::Started;
    // The give-up's report, as the pause menu sends it; the car crosses the line while it is on its way.
    mode.giveUp = true;
    // giveUp is set before the report is started, and the body is later checked for it as
    // loseTrophies. The task is started by hand and has to be still waiting for its reply here, or
    // the finish below would not overlap it.
    bool disconnected = false;
    caller->StartTask(Flag(mode.DisconnectRace(), &disconnected));
    ASSERT_FALSE(disconnected);
    RaceCarStatistics statistics;
    statistics.raceTime = 61;
    // One finish comes while the give-up's report is on its way and another after its reply;
    // neither may send a report of its own.
    Run(mode.FinishRace(2, statistics));
    Run(Until(&disconnected));
    Run(mode.FinishRace(2, statistics));
    auto sent = Sent("/races/disconnected");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find(R"("loseTrophies": true)"), std::string::npos) << sent[0].body;
    EXPECT_TRUE(Sent("/races/finished").empty()) << "one report per race";
    ASSERT_TRUE(mode.RaceResult) << "the give-up's result is the race's";
    EXPECT_EQ(data->GetRaceTrophies(), 7);
    // The status is still Started, so it cannot be what held back the finishes; the earlier report
    // itself did.
    EXPECT_EQ(mode.Status, PhotonGameMode::GameModeStatus::Started);
}

TEST_F(GameModeReport, AStoryRaceGivenUpIsReportedOnceUntilItStartsAgain) {
    server.Reply(200, {}, kStoryResult);
    PhotonGameModeRaceStory story;
    story.Setup(Stage({}));
    story.Status = PhotonGameMode::GameModeStatus::Started;
    // The give-up's defeat is on its way when the car crosses the line first.
    bool reported = false;
    caller->StartTask(Flag(story.FinishRace(false, RaceCarStatistics{}), &reported));
    ASSERT_FALSE(reported);
    RaceCarStatistics statistics;
    statistics.raceTime = 70;
    // The defeat is still unanswered at this call, so whatever marks the race as reported must be
    // set when the report goes out, not when its reply comes in.
    Run(story.FinishRace(true, statistics));
    Run(Until(&reported));
    EXPECT_EQ(Sent("/story/race/defeat").size(), 1u);
    EXPECT_TRUE(Sent("/story/race/victory").empty()) << "the race given up is not won after all";
    EXPECT_EQ(story.Status, PhotonGameMode::GameModeStatus::Finished);
    // A restart races the stage again, and that race is reported.
    story.Status = PhotonGameMode::GameModeStatus::Started;
    // The same statistics now win: only the new Started status separates this call from the one
    // dropped above.
    Run(story.FinishRace(true, statistics));
    EXPECT_EQ(Sent("/story/race/victory").size(), 1u);
}

TEST_F(GameModeReport, AResultFromANewSeasonWhoseProfileCannotBeReloadedIsNotApplied) {
    // The result names season 2: the settings come again, the profile does not.
    server.ReplyOnce(200, {}, R"({"success":true,"data":{"user":{"league":{"season":2,"score":30}},"car":{}}})");
    // Replies are taken in order: the race result, then the settings, and the standing 500 for the
    // profile. Season 2 against the fixture's 1 is what sets off the two reloads.
    server.ReplyOnce(200, {}, R"({"success":true,"data":{"carsItems":[]}})");
    server.Reply(500, {}, R"({"success":false,"error":{"code":42,"message":"nope"}})");
    PhotonGameModeRaceCompetitive mode;
    mode.SetupLeague(2);
    mode.Identifier = 41;
    mode.Status = PhotonGameMode::GameModeStatus::Started;
    RaceCarStatistics statistics;
    statistics.raceTime = 61;
    Run(mode.FinishRace(3, statistics));
    EXPECT_EQ(Sent("/settings").size(), 1u);
    EXPECT_EQ(Sent("/users").size(), 1u);
    // The season 1 profile is not kept either: user is empty, and with no profile to apply it to,
    // the result does not reach the data store although the mode holds it.
    EXPECT_FALSE(data->user) << "the profile did not come back";
    EXPECT_FALSE(data->HasRaceData());
    EXPECT_EQ(mode.Status, PhotonGameMode::GameModeStatus::Finished) << "the end screens go on";
    EXPECT_TRUE(mode.RaceResult);
}

TEST_F(GameModeReport, ARaceIsRegisteredForItsKindOnTheSelectedCarAndOnAKnownScene) {
    Content::Get().Open(gf::test::SourceDir() / "content");
    auto& players = world->ActiveScene()->CreateRoot("Players").Add<PlayerController>();
    Frames(1);
    data->settings->cars.resize(2);
    data->settings->cars[0].id = 1;
    data->settings->cars[0].tag = "Eleanor";
    data->settings->cars[1].id = 2;
    data->settings->cars[1].tag = "Predator";
    auto race = [](int car, const char* scene) {
        return std::string(R"({"success":true,"data":{"race":{"id":41,"scene":")") + scene +
               R"(","track":"Highway9"},"userCar":{"id":)" + std::to_string(car) +
               R"(,"level":{"shield":4,"motor":5,"turbo":6,"rotate":7}}}})";
    };
    // An identifier of 0 marks a race that was not taken. In the third row the server answers with
    // car 2 while car 1 is selected, and in the fourth with a scene the content does not have.
    struct {
        bool league;
        int car;
        const char* scene;
        int identifier;
    } cases[] = {{false, 1, "DesertTown", 41},
                 {true, 1, "SandStorm", 41},
                 {false, 2, "DesertTown", 0},
                 {false, 1, "Nowhere", 0}};
    int cancels = 0;
    for (auto& c : cases) {
        // The player's record is rebuilt from the profile before the request: the Eleanor is selected.
        data->user->cars.resize(1);
        data->user->cars[0].id = 1;
        data->user->selectedCar = 1;
        server.ReplyOnce(200, {}, race(c.car, c.scene));
        server.Reply(200, {}, R"({"success":true})");
        PhotonGameModeRaceCompetitive mode;
        if (c.league)
            mode.SetupLeague(2);
        else
            mode.SetupTrophy(120, 0, 2);
        Run(mode.StartRace(mode.Type));
        auto sent = Sent("/races/start");
        EXPECT_EQ(sent.back().body, c.league ? "gameMode=league" : "gameMode=trophy");
        EXPECT_EQ(mode.Identifier, c.identifier) << c.car << " " << c.scene;
        EXPECT_EQ(mode.HasData(), c.identifier > 0);
        if (mode.HasData()) {
            EXPECT_TRUE(mode.RaceInfo->showWaitingForPlayers);
            EXPECT_EQ(mode.RaceInfo->scene, c.scene);
            EXPECT_EQ(players.playerData->car->level.motor, 5) << "the server's levels are raced";
        }
        // A race the server registered for a scene the game lacks is called off; a refused car never was one.
        if (std::string(c.scene) == "Nowhere") ++cancels;
        EXPECT_EQ(int(Sent("/races/cancel").size()), cancels) << c.scene;
    }
}

TEST_F(GameModeReport, ARoomCalledOffWhileTheRaceIsRegisteredCancelsItAndLoadsNothing) {
    Content::Get().Open(gf::test::SourceDir() / "content");
    world->ActiveScene()->CreateRoot("Players").Add<PlayerController>();
    world->ActiveScene()->CreateRoot("Realtime").Add<PhotonController>();
    Frames(1);
    data->settings->cars.resize(1);
    data->settings->cars[0].id = 1;
    data->settings->cars[0].tag = "Eleanor";
    data->user->cars.resize(1);
    data->user->cars[0].id = 1;
    data->user->selectedCar = 1;
    server.ReplyOnce(200, {},
                     R"({"success":true,"data":{"race":{"id":41,"scene":"DesertTown","track":"Highway9"},)"
                     R"("userCar":{"id":1,"level":{"shield":4,"motor":5,"turbo":6,"rotate":7}}}})");
    server.Reply(200, {}, R"({"success":true})");
    auto& matchmaking = *PhotonMatchmaking::Instance;
    auto& room = *PhotonMatchmakingRoom::Instance;
    matchmaking.SetGameMode(PhotonMatchmaking::MatchmakingGameMode::RaceCompetitive, false);
    auto& mode = matchmaking.Competitive();
    mode.SetupTrophy(120, 0, 2);
    // Sets by hand the states in which OnlineStartMaster goes on to register a race, which spares
    // the test the steps of filling a room.
    matchmaking.Status = PhotonMatchmaking::MatchmakingStatus::Starting;
    matchmaking.maxActiveSeconds = 600;
    room.Status = PhotonMatchmakingRoom::RoomStatus::Closed;

    bool done = false;
    // No frame runs between this start and the room's change of state, so the reply, which Run's
    // frames bring in, finds the room already disabled.
    caller->StartTask(Flag(mode.OnlineStartMaster(), &done));
    // A player leaves while "races/start" is on its way: the room calls the race off.
    room.Status = PhotonMatchmakingRoom::RoomStatus::Disable;
    Run(Until(&done));
    ASSERT_EQ(Sent("/races/start").size(), 1u);
    auto cancels = Sent("/races/cancel");
    ASSERT_EQ(cancels.size(), 1u) << "the registered race is cancelled";
    // The cancel has to name the race before the mode forgets it: the body holds 41 while
    // Identifier ends at 0.
    EXPECT_EQ(cancels[0].body, "raceId=41");
    EXPECT_EQ(mode.Identifier, 0);
    EXPECT_FALSE(mode.RaceInfo) << "nothing is left to load";
}

} // namespace
} // namespace gf::test

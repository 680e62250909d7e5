/*
 * Loads a race scene into a headless app and steps it frame by frame to check how game modes seat
 * cars, take calls for remote cars, start, restart, finish and fill the pause menu. The fixture
 * keeps the realtime and loader objects outside the race scene, fills in the player's record and
 * then loads DesertTown. Tests reach the current race through RaceGame::race and the modes through
 * PhotonMatchmaking::Instance. A scene load replaces the race but not the modes' state, so tests
 * that loop load the scene again and set the mode up themselves. Where a test seats cars directly,
 * the race's Setup comes first.
 */
#include "core/data/DataController.h"
#include "engine/content/Content.h"
#include "engine/net/NetworkView.h"
#include "flow/modes/PhotonGameModeOffline.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/scenes/SceneLoader.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "race/util/LayerUtilities.h"
#include "session/end/competitive/GameInterfaceEndGameCompetitive.h"
#include "session/end/story/GameInterfaceEndGameStory.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/flow/RaceGameProgress.h"
#include "session/hud/pause/RaceGamePause.h"
#include "session/players/PlayerController.h"

#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/content/Json.h"
#include "engine/scene/World.h"

#include "support/StandaloneScene.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace gf {
namespace {

// A shipped race scene loaded under the app's realtime object, so the race is the game modes', not the
// scene's own: the data store holds the shipped car catalogue and the player races the Eleanor.
class GameModeScene : public ::testing::Test, protected test::HeadlessGame {
protected:
    // The order matters: the kept objects have to exist before the scene loads, or Load would find
    // a stand-alone race and fail. The player's name and car tag are filled in before any test
    // creates the main car, which is then expected to carry the name "Vanguard".
    void SetUp() override {
        ASSERT_EQ(Open("modes",
                       [&](Scene& kept) {
                           kept.CreateRoot("Realtime").Add<PhotonController>();
                           kept.CreateRoot("SceneLoader").Add<SceneLoader>();
                       }),
                  "");
        runner = &app->GetWorld().Persistent().CreateRoot("Runner").Add<Runner>();
        players->playerData = std::make_shared<PlayerData>();
        players->playerData->user->username = "Vanguard";
        players->playerData->car->tag = "Eleanor";
        Load("DesertTown");
    }
    void TearDown() override { Close(); }

    // An empty behaviour that gives tests something to start tasks on and to count running tasks
    // with. It hangs under the persistent scene, so the raw pointer in the fixture outlives the
    // race scenes loaded after it.
    class Runner : public Behaviour {};

    // Replaces the current race with a fresh one and runs one frame before looking at it. It
    // returns void because gtest's ASSERT macros leave the enclosing function with a plain return;
    // a failed check therefore ends Load itself, not the test body that called it.
    void Load(const std::string& scene) {
        ASSERT_TRUE(app->GetWorld().LoadSceneNow(scene));
        Frame();
        ASSERT_TRUE(RaceGame::race);
        ASSERT_FALSE(RaceGameLocal::StandAlone()) << "the realtime object makes the race a game mode's";
    }
    // One step is a sixtieth of a second, so the frame counts in the tests convert directly: 30
    // frames are half a second and 60 * 3 are three seconds.
    void Frame() { app->Step(1.0 / 60); }
    // Steps frames until the condition holds. Callers check for a result of at least 0, so a
    // negative one stands for the limit running out first.
    double Until(const std::function<bool()>& condition, double limit) {
        return test::RunUntil(condition, limit, [this] { Frame(); });
    }
    /// The car in a grid slot, or null.
    RaceCar* Slot(int i) {
        // A slot past the end of the grid, a slot with no node and a node without a RaceCar all
        // come back as null, so callers can test the result alone. Only the upper end is checked:
        // i must not be negative.
        auto& grid = RaceGame::race->raceCars;
        Node* car = i < int(grid.size()) ? grid[std::size_t(i)].Get() : nullptr;
        return car ? car->Get<RaceCar>() : nullptr;
    }
    // Makes a new record on each call with all five levels equal. Tests rely on that to compare a
    // car that has been dressed with one that has not, without the two sharing data.
    static std::shared_ptr<PlayerDataCar> StoryCar(const char* tag, int level) {
        auto car = std::make_shared<PlayerDataCar>();
        car->tag = tag;
        car->level = {level, level, level, level, level};
        return car;
    }

    Runner* runner = nullptr;
};

TEST_F(GameModeScene, TheBotsFillEverySlotThePlayerDoesNotHold) {
    // The player sits first, last and in the middle. With the player in slot 2 the bots have to
    // skip over it: 0, 1, 3, 4, 5.
    struct {
        int main;
        std::vector<int> bots;
    } cases[] = {{0, {1, 2, 3, 4, 5}}, {5, {0, 1, 2, 3, 4}}, {2, {0, 1, 3, 4, 5}}};
    for (auto& c : cases) {
        // Each case needs an empty grid, so the scene is loaded again rather than reusing a race
        // whose slots the previous case has filled.
        Load("DesertTown");
        RaceGame::race->Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Offline, 6);
        // The 5 is one less than the grid of six. A slot of 0 or more is taken as given and
        // returned; the bots are then told the same slot so that they leave it alone.
        EXPECT_EQ(PhotonGameModeUtilities::CreateOfflineMainCar(5, c.main), c.main);
        PhotonGameModeUtilities::CreateOfflineBotsCar(5, c.main, false);
        ASSERT_TRUE(Slot(c.main)) << c.main;
        EXPECT_TRUE(Slot(c.main)->IsMain());
        EXPECT_EQ(Slot(c.main)->node().name, "Vanguard");
        for (int slot : c.bots) {
            ASSERT_TRUE(Slot(slot)) << "player in " << c.main << ", slot " << slot << " empty";
            EXPECT_TRUE(Slot(slot)->IsLocalBot());
            EXPECT_EQ(Slot(slot)->index, slot);
        }
    }
}

// Another machine's car as the room makes it here: hidden, with its owner's view, until its settings come.
TEST_F(GameModeScene, ACopyTakesItsCallsFromItsOwnerOnlyAndItsSettingsOnce) {
    RaceGame::race->Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Online, 6);
    auto made = Content::Get().Instantiate(PhotonGameModeUtilities::GetPrefabgCarPath("Eleanor"));
    auto& view = made->Add<NetworkView>();
    view.SetViewId(2001);
    // This is the number the sender of each received call is held against. Calls below come from
    // actor 2, the owner, or actor 3, who owns nothing here.
    view.ownerActor = 2;
    made->Add<RaceCarSync>();
    // The node is moved into the scene, so from here on the test uses the reference AddRoot
    // returns. The earlier view reference still holds, because the component travels with its
    // node.
    Node& car = RaceGame::race->node().GetScene()->AddRoot(std::move(made));
    car.SetActive(false);
    Frame();
    // Builds the arguments in the order the call carries them: grid slot, player name, car tag,
    // two lists of five integers and a list of ten empty strings. Only slot and tag vary between
    // the calls.
    auto settings = [](int slot, const char* tag) {
        return rooms::Args{int32_t(slot),
                           std::string("Rival"),
                           std::string(tag),
                           std::vector<int32_t>{1, 1, 1, 1, 1},
                           std::vector<int32_t>{0, 0, 0, 0, 0},
                           std::vector<std::string>(10)};
    };
    const int owner = 2, forger = 3;

    // Each of these two calls is wrong in one respect only, the first in its sender and the second
    // in its tag, so both checks are exercised separately. A refused call must not use up the
    // single seating either, since the correct call further down still has to work.
    view.Receive("RPC_SetSettings", forger, settings(4, "Eleanor"));
    view.Receive("RPC_SetSettings", owner, settings(4, "Predator"));
    EXPECT_FALSE(Slot(4)) << "settings from another player, or for another model, seat nothing";
    EXPECT_FALSE(car.ActiveInHierarchy());

    view.Receive("RPC_SetSettings", owner, settings(4, "Eleanor"));
    ASSERT_TRUE(Slot(4));
    RaceCar& copy = *Slot(4);
    EXPECT_EQ(copy.type, RaceCar::Types::Enemy);
    EXPECT_EQ(copy.player->car->weapon, Weapon::GatlingGun);
    EXPECT_TRUE(car.ActiveInHierarchy());
    EXPECT_EQ(car.name, "Rival");
    // Slot 1 is free at this point, so the refusal can only come from the car already having a
    // seat, not from the slot being taken.
    view.Receive("RPC_SetSettings", owner, settings(1, "Eleanor"));
    EXPECT_FALSE(Slot(1)) << "a car is seated once";
    EXPECT_EQ(Slot(4), &copy);
    Frame();

    // The forger's 0.25 would be a valid amount, so its sender is what rules it out. The owner's
    // own values are checked too: NaN compares false with everything, so a plain "less than zero"
    // test would not stop it. After three refusals the shield must still have its starting value,
    // and then 0.5 goes through.
    float shield = copy.ProgressStatusShield().current;
    view.Receive("RPC_GameCarShield", forger, {0.25f});
    view.Receive("RPC_GameCarShield", owner, {-1.0f});
    view.Receive("RPC_GameCarShield", owner, {std::numeric_limits<float>::quiet_NaN()});
    EXPECT_FLOAT_EQ(copy.ProgressStatusShield().current, shield);
    view.Receive("RPC_GameCarShield", owner, {0.5f});
    EXPECT_FLOAT_EQ(copy.ProgressStatusShield().current, 0.5f);

    view.Receive("RPC_GameDestroySuicide", forger, {});
    EXPECT_FALSE(copy.DestroyIsDestroyed());
    // Slot 5 lies inside the six-slot grid but holds no car, so this covers an empty slot rather
    // than an index out of range.
    view.Receive("RPC_GameDestroyCar", owner, {int32_t(5)});
    EXPECT_FALSE(copy.DestroyIsDestroyed()) << "a killer's slot that is empty does nothing";

    copy.StatisticsStart();
    // Finish times travel as whole milliseconds, so 51234 becomes 51.234 seconds. The 50000 is a
    // plausible time from the wrong sender and the -3 an impossible one from the right sender;
    // neither may finish the car, or the real time could not be told from them.
    view.Receive("RPC_FinishTime", forger, {int32_t(50000)});
    view.Receive("RPC_FinishTime", owner, {int32_t(-3)});
    EXPECT_FALSE(copy.StatisticsIsFinished());
    view.Receive("RPC_FinishTime", owner, {int32_t(51234)});
    EXPECT_TRUE(copy.StatisticsIsFinished());
    EXPECT_NEAR(copy.ProgressStatistics().raceTime, 51.234, 1e-9);
}

TEST_F(GameModeScene, ThePlayerDrawsEveryOneOfTheSixSlots) {
    std::set<int> drawn;
    // The loop stops as soon as all six slots have been seen, and 40 rounds bound it. If the draw
    // is even, the chance that one given slot is missed 40 times running is (5/6)^40, about 0.07
    // percent.
    for (int i = 0; i < 40 && drawn.size() < 6; ++i) {
        Load("DesertTown");
        RaceGame::race->Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Offline, 6);
        // A slot of -1 asks for a random one, where the other tests pass a fixed slot.
        int slot = PhotonGameModeUtilities::CreateOfflineMainCar(5, -1);
        ASSERT_GE(slot, 0);
        ASSERT_LE(slot, 5);
        EXPECT_TRUE(Slot(slot) && Slot(slot)->IsMain());
        drawn.insert(slot);
    }
    EXPECT_EQ(drawn.size(), 6u);
}

TEST_F(GameModeScene, StoryBotsAreDressedBySeedsGrowingBySevenTimesTheirPlace) {
    RaceGame::race->Setup(MatchmakingGameMode::RaceStory, RaceGameMode::Offline, 4);
    EXPECT_EQ(PhotonGameModeUtilities::CreateOfflineMainCar(3, 3), 3);
    std::vector<std::shared_ptr<PlayerDataCar>> bots = {StoryCar("Kombat", 4), StoryCar("Predator", 4),
                                                        StoryCar("Wraith", 4)};
    // What each bot would wear at the seeds 10, 17 and 31, from untouched copies of its record.
    std::vector<std::shared_ptr<PlayerData>> expected;
    // Each seed adds seven times the bot's index to the seed before it: 10 + 0 = 10, then 10 + 7 =
    // 17, then 17 + 14 = 31. The steps add up, so the third bot is not simply 10 + 14 = 24.
    int seeds[] = {10, 17, 31};
    PhotonGameModeUtilities::CreateStoryBotsCar(bots, 3, 10);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Slot(i));
        // A fresh record with the same tag and levels is dressed here, because the one in bots has
        // already been through CreateStoryBotsCar and would not be a neutral starting point.
        auto fresh = StoryCar(bots[std::size_t(i)]->tag.c_str(), 4);
        auto wanted = PlayerController::CreateStoryBot(Slot(i), fresh, i, seeds[i]);
        const auto& raced = *Slot(i)->Player();
        EXPECT_EQ(raced.car->tag, bots[std::size_t(i)]->tag) << i;
        EXPECT_EQ(raced.user->username, wanted->user->username) << i;
        // Comparing the items as JSON text covers everything written out for them in one check,
        // and a failure prints both outfits.
        EXPECT_EQ(WriteJson(raced.car->items), WriteJson(wanted->car->items)) << "bot " << i << ", seed " << seeds[i];
        // A neighbouring seed dresses the bot otherwise, so the comparison tells seeds apart.
        auto other = PlayerController::CreateStoryBot(Slot(i), StoryCar(fresh->tag.c_str(), 4), i, seeds[i] + 1);
        EXPECT_NE(WriteJson(other->car->items), WriteJson(wanted->car->items)) << i;
    }
    EXPECT_TRUE(Slot(3)->IsMain());
    EXPECT_EQ(PhotonGameModeRaceStoryOffline::BotSeed(2, 3), 17) << "chapter 2, stage 3";
    // The same running sum from another start: 17 + 7 = 24 for bot 1, then 24 + 14 = 38 for bot 2.
    EXPECT_EQ(PhotonGameModeUtilities::StoryBotSeed(17, 1), 24);
    EXPECT_EQ(PhotonGameModeUtilities::StoryBotSeed(17, 2), 38);
}

TEST_F(GameModeScene, AReusedModeShowsNothingOfItsLastRace) {
    auto& matchmaking = PhotonMatchmaking::Instance.Require();
    auto& competitive = matchmaking.Competitive();
    // The last race: registered, reported, doubled.
    matchmaking.SetGameMode(MatchmakingGameMode::RaceCompetitive, false);
    competitive.SetupTrophy(120, 0, 2);
    competitive.Identifier = 41;
    competitive.RaceInfo = std::make_shared<RaceData>(RaceData{41, "DesertTown", "BrokenHill", {"Night"}, true});
    competitive.RaceResult = std::make_shared<RaceResultResponse>();
    competitive.Status = PhotonGameMode::GameModeStatus::Finished;
    competitive.giveUp = true;

    // One mode object serves race after race, so setting it up is the moment its leftovers have to
    // go. Each of the five fields dirtied above is checked below, and the switch from trophy to
    // league shows that the clearing does not depend on the type staying the same.
    competitive.SetupLeague(2);
    EXPECT_EQ(competitive.Identifier, 0) << "no double-chips offer for the last race";
    EXPECT_FALSE(competitive.RaceResult);
    EXPECT_FALSE(competitive.RaceInfo);
    EXPECT_FALSE(competitive.giveUp);
    EXPECT_EQ(competitive.Status, PhotonGameMode::GameModeStatus::None);
    EXPECT_EQ(competitive.TotalPlayers, 6);
    EXPECT_EQ(competitive.Type, CompetitiveType::League);

    // The end screen of the new race waits for its own report.
    auto* screen = RaceGame::race->node().GetScene()->Find("EndGame/League")->Get<GameInterfaceEndGameCompetitive>();
    screen->node().SetActive(true);
    screen->StarEndGame();
    // Half a second of frames gives the screen time to move on if it wrongly found a result. It
    // has to stay at its waiting step, since the mode's RaceResult was cleared and nothing has
    // reported since.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(screen->step, GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps::WaitingResult);
    EXPECT_FALSE(screen->GetRaceResult());

    // The story mode likewise: a new stage forgets the last one's result, objectives and finish.
    auto& story = matchmaking.Story();
    auto stage = std::make_shared<StorySceneData>();
    stage->chapter = 1;
    stage->stage = 3;
    stage->gasCost = 2;
    // The name is split at the underscore into the scene "DesertTown" and the track "Highway9",
    // which the RaceInfo checks further down read back separately.
    stage->SetSceneTrack("DesertTown_Highway9");
    stage->bots = {StoryCar("Kombat", 1), StoryCar("Wraith", 1)};
    stage->objectives = {{StoryObjective::Task::Flips, 2}, {StoryObjective::Task::Kills, 1}};
    story.Setup(stage);
    story.Objectives[0].completed = true;
    story.RaceResult = std::make_shared<StoryRaceResult>();
    story.Status = PhotonGameMode::GameModeStatus::Finished;
    matchmaking.SetGameMode(MatchmakingGameMode::RaceStory, true);

    // The copy shares its car records with the first stage, because the list holds pointers. The
    // list is therefore replaced before isBoss is set, so the flag lands on a record of the new
    // stage alone.
    auto next = std::make_shared<StorySceneData>(*stage);
    next->stage = 4;
    next->objectives = {{StoryObjective::Task::Time, 60}};
    next->bots = {StoryCar("Predator", 2)};
    next->bots[0]->isBoss = true;
    story.Setup(next);
    EXPECT_EQ(story.Status, PhotonGameMode::GameModeStatus::None);
    EXPECT_FALSE(story.RaceResult);
    // The earlier stage had two objectives, the first marked completed. A size of one shows the
    // list was replaced and not added to, and the open flag shows nothing carried over by
    // position.
    ASSERT_EQ(story.Objectives.size(), 1u);
    EXPECT_FALSE(story.Objectives[0].completed);
    // The boss's name is the tag of the bot whose isBoss flag is set.
    EXPECT_EQ(story.BossName, "Predator");
    ASSERT_TRUE(story.RaceInfo);
    EXPECT_EQ(story.RaceInfo->id, 1);
    EXPECT_EQ(story.RaceInfo->scene, "DesertTown");
    EXPECT_EQ(story.RaceInfo->track, "Highway9");
    EXPECT_FALSE(story.RaceInfo->showWaitingForPlayers);
    const auto* report = GameInterfaceEndGameStory::storyReport();
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->finished) << "the story end screen waits for the new stage's report";
    EXPECT_FALSE(report->result);
}

TEST_F(GameModeScene, AStageWhoseSceneIsNotInTheGameStartsNothing) {
    auto& matchmaking = PhotonMatchmaking::Instance.Require();
    auto stage = std::make_shared<StorySceneData>();
    stage->chapter = 1;
    stage->stage = 1;
    stage->scene = "Nowhere";
    stage->track = "Highway9";
    stage->bots = {StoryCar("Kombat", 1)};
    matchmaking.SetGameMode(MatchmakingGameMode::RaceStory, false);
    matchmaking.Story().Setup(stage);
    // Remembers the race already loaded, so the test can tell that the failed start neither
    // replaced it nor cleared it.
    Ref<RaceGame> before = RaceGame::race;
    auto handle = runner->StartTask(matchmaking.Story().OfflineStart());
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(runner->RunningTaskCount(), 0) << "the start ends instead of waiting for a race scene";
    EXPECT_EQ(RaceGame::race, before);
    // This test never sets the loaded race up, so any car in its grid would have been put there by
    // the stage's start.
    EXPECT_TRUE(RaceGame::race->raceCars.empty()) << "the loaded race is not taken for the stage's";
}

TEST_F(GameModeScene, ARestartRacesOnTheNewSceneNotOnTheOneItLeaves) {
    auto& matchmaking = PhotonMatchmaking::Instance.Require();
    auto stage = std::make_shared<StorySceneData>();
    stage->chapter = 1;
    stage->stage = 1;
    stage->timeScale = 1.2f;
    stage->SetSceneTrack("DesertTown_Highway9");
    stage->bots = {StoryCar("Kombat", 1), StoryCar("Wraith", 1), StoryCar("Predator", 1)};
    matchmaking.SetGameMode(MatchmakingGameMode::RaceStory, false);
    matchmaking.Story().Setup(stage);
    // This Ref does not keep the race alive: it turns false once the race is destroyed, which the
    // check after the restart relies on.
    Ref<RaceGame> old = RaceGame::race;
    matchmaking.RestartStory();
    // During the change of scene there may be no race at all, so that is tested before anything is
    // read from it. Differing from the old race rules out the one being left, and four cars means
    // the three bots and the player are all seated.
    ASSERT_GE(
        Until([&] { return RaceGame::race && RaceGame::race != old && RaceGame::race->raceCars.size() == 4; }, 10), 0);
    EXPECT_FALSE(old) << "the old scene has gone";
    EXPECT_EQ(RaceGame::race->GameMode, MatchmakingGameMode::RaceStory);
    EXPECT_TRUE(Slot(3) && Slot(3)->IsMain()) << "the player starts last";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i) && Slot(i)->IsLocalBot()) << i;
    EXPECT_GE(Until([] { return RaceGame::race->IsRaceStarted(); }, 30), 0);
    EXPECT_EQ(matchmaking.Story().Status, PhotonGameMode::GameModeStatus::Started);
}

TEST_F(GameModeScene, ARaceLeftForARestartDoesNotReportItsFinish) {
    auto& matchmaking = PhotonMatchmaking::Instance.Require();
    auto& story = matchmaking.Story();
    auto stage = std::make_shared<StorySceneData>();
    stage->SetSceneTrack("DesertTown_Highway9");
    matchmaking.SetGameMode(MatchmakingGameMode::RaceStory, false);
    story.Setup(stage);
    // The first pass is the control: it shows that three seconds are enough for a finish to be
    // reported. Without it, an unchanged status in the second pass might only mean the wait was
    // too short.
    for (bool left : {false, true}) {
        Load("DesertTown");
        // The first pass leaves the mode finished, so the status is put back to started; otherwise
        // the second pass would begin with the very value it must not reach.
        story.Status = PhotonGameMode::GameModeStatus::Started;
        RaceGame::race->Setup(MatchmakingGameMode::RaceStory, RaceGameMode::Offline, 2);
        PhotonGameModeUtilities::CreateOfflineMainCar(1, 1);
        // A bot in first, the player second: a defeat, which fails quietly without a game server.
        RaceCarStatistics first, second;
        first.raceTime = 50;
        second.raceTime = 60;
        // The bot's entry gets a copy of the player's data, so the two entries are separate
        // records and only the second is the player's own.
        RaceGameProgress::data->AddCar(std::make_shared<PlayerData>(*players->playerData), 0, true, first);
        RaceGameProgress::data->AddCar(players->playerData, 1, true, second);
        // The race is marked finished by hand and steps one frame like that in both passes, so
        // they differ only in whether CleanInstance is called.
        RaceGame::race->raceFinished = true;
        Frame();
        // The restart's new start has let go of this race before its finish is due.
        if (left) RaceGame::CleanInstance();
        for (int i = 0; i < 60 * 3; ++i) Frame();
        EXPECT_EQ(story.Status,
                  left ? PhotonGameMode::GameModeStatus::Started : PhotonGameMode::GameModeStatus::Finished)
            << (left ? "the race left behind" : "the race still running");
    }
}

TEST_F(GameModeScene, ThePauseMenuShowsWhatTheModePutsAtStake) {
    auto& matchmaking = PhotonMatchmaking::Instance.Require();
    // The menu belongs to the race scene, so it is looked up again after each load; a pointer kept
    // from the previous round would refer to a scene that has been replaced.
    auto pause = [] { return RaceGame::race->node().GetScene()->Find("HUD/Pause")->Get<RaceGamePause>(); };
    // A null in shown means the trophy display stays hidden. A rating of 40 puts nothing at stake,
    // 120 shows 1 and 2000 shows 5. The last row takes the league branch, which never passes the
    // 2000 on, and shows nothing.
    struct {
        int trophies;
        bool league;
        const char* shown;
    } trophies[] = {{40, false, nullptr}, {120, false, "1"}, {2000, false, "5"}, {2000, true, nullptr}};
    for (auto& c : trophies) {
        // Mode and rating are set before the load because the new scene's menu is checked straight
        // after it, with no further call to refresh it.
        matchmaking.SetGameMode(MatchmakingGameMode::RaceCompetitive, true);
        if (c.league)
            matchmaking.Competitive().SetupLeague(3);
        else
            matchmaking.Competitive().SetupTrophy(c.trophies, 0, 1);
        Load("DesertTown");
        auto* menu = pause();
        EXPECT_EQ(menu->competitiveTrophies->ActiveSelf(), c.shown != nullptr) << c.trophies;
        if (c.shown) EXPECT_EQ(menu->competitiveTrophiesText->Text(), c.shown) << c.trophies;
    }
    // A story restart costs the stage twice over: the race given up and the one raced again.
    data->user = std::make_shared<UserData>();
    // Gas is kept as the amount consumed, so what is left is the maximum less that figure.
    data->user->story.gas = std::make_shared<UserDataStoryGas>();
    data->settings->story.gas.max = 20;
    auto stage = std::make_shared<StorySceneData>();
    stage->gasCost = 5;
    stage->SetSceneTrack("DesertTown_Highway9");
    // With 20 as the maximum and a stage costing 5, a restart needs 10. Consuming 11 leaves 9, one
    // short, while consuming 10 leaves exactly 10, which is enough.
    for (auto [consumed, canRetry] : {std::pair{11, false}, {10, true}}) {
        data->user->story.gas->consumed = consumed;
        matchmaking.SetGameMode(MatchmakingGameMode::RaceStory, true);
        matchmaking.Story().Setup(stage);
        Load("DesertTown");
        auto* menu = pause();
        EXPECT_EQ(menu->storyCanRetry, canRetry) << 20 - consumed << " gas left";
        EXPECT_EQ(menu->storyButtonRetryDouble->ActiveSelf(), canRetry);
        EXPECT_EQ(menu->storyButtonRetrySimple->ActiveSelf(), !canRetry);
        // The text shows the cost of a single race, 5, in both cases, even though the retry itself
        // is weighed against 10.
        EXPECT_EQ(menu->storyCostText->Text(), "5");
    }
}

} // namespace
} // namespace gf

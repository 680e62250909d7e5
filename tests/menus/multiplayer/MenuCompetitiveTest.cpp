// The shipped menu scene with the competitive hub, headless on the virtual clock: the race button's guards
// and label states, the delayed open, the locked league, the four bars and the result commit.

#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/multiplayer/MenuMultiplayer.h"
#include "menus/multiplayer/MenuMultiplayerGearPass.h"
#include "menus/multiplayer/MenuPlayerReward.h"
#include "menus/multiplayer/MenuRaceUpdate.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/tips/MenuTips.h"
#include "menus/wallet/MenuMoney.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Status = PhotonMatchmaking::MatchmakingStatus;

// Runs the competitive screen over a store and a save that sit in the persistent scene and so
// survive a reload of the menu. Tests change the profile through `store` and let the screen read
// it; `save` carries the chosen mode from one load to the next.
struct MenuCompetitive : ::testing::Test {
    test::StandaloneScene game;
    Storage* save = nullptr;
    DataController* store = nullptr;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("competitive-") + info->name(), "Menu");
        // What outlives a scene load, as in the game.
        Scene& kept = game.app->GetWorld().Persistent();
        kept.CreateRoot("Realtime").Add<PhotonController>();
        save = &kept.CreateRoot("Storage").Add<Storage>();
        save->LoadGameData();
        store = &kept.CreateRoot("Data").Add<DataController>();
        store->user = std::make_shared<UserData>();
        store->user->username = "Vanguard";
        // Below the unlock of 200 set further down, so the league starts out locked.
        store->user->trophies = 120;
        store->user->season.league.divisions = std::make_shared<UserDataSeasonLeagueDivisions>();
        // These thresholds put a score of 250 in division 1, 350 and 450 in division 2, and 700 in
        // the top one.
        store->user->season.league.divisions->scores = {100, 300, 600};
        auto pass = std::make_shared<UserDataSeasonBattlePass>();
        pass->levelSettings = {.levelBase = 100, .extraPerLevel = 50};
        pass->bucket = std::make_shared<UserDataSeasonBattlePassBucket>();
        // The bucket holds 100 chips and drains 10 an hour; the refill test takes its numbers from
        // here.
        pass->bucket->settings = {.maxChips = 100, .intervalChips = 10, .intervalMinutes = 60};
        store->user->season.battlePass = pass;
        store->settings = std::make_shared<SettingsData>();
        store->settings->season.league.unlock = SettingsSeasonLeagueUnlock{.trophies = 200};
        store->settings->matchmaking.search.eloBase = 40;
        // The menu starts over a store that is already there, as it does in the game.
        game.app->GetWorld().LoadSceneNow("Menu");
        // An assertion that fails inside OpenMenu returns only from OpenMenu, but it still counts
        // as a fatal failure of SetUp, so gtest skips the test body.
        OpenMenu();
    }

    /// Frames the scene's start and its first switch through.
    void OpenMenu() {
        game.Frame();
        ASSERT_TRUE(MenuMain::data && MenuMultiplayer::Instance && MenuMainSearch::data);
        hub().StartMainMenu();
        ASSERT_TRUE(Settle());
    }

    // Looked up at every call, because SetUp and the mode test load the menu again and a reference
    // held across a load could outlive its object.
    MenuMain& hub() { return *MenuMain::data; }
    MenuMultiplayer& competitive() { return *MenuMultiplayer::Instance; }
    MenuMainSearch& search() { return *MenuMainSearch::data; }
    PhotonMatchmaking& matchmaking() { return *PhotonMatchmaking::Instance; }

    // Can overshoot by part of a frame, so a check just before a deadline needs a margin, such as
    // the tenth of a second taken off OPEN_DELAY below.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    // Gives up after 600 frames and reports false. The extra second also lets work that is timed
    // from the screen's opening, such as the delayed mode, come in.
    bool Settle() {
        for (int i = 0; i < 600 && hub().inTransaction; ++i) game.Frame();
        Run(1.0);
        return !hub().inTransaction;
    }
    /// Frames until the button shows `status`; false after two seconds.
    bool UntilStatus(MenuSearchStatus status) {
        // The status is compared once more on return, so one reached on the very last frame still
        // counts.
        for (int i = 0; i < 120 && search().status != status; ++i) game.Frame();
        return search().status == status;
    }
    // Paths are taken below the competitive screen, so "Race" is its race button and not the hub
    // panel of the same name.
    Node* Find(const std::string& path) {
        Node* n = game.app->GetWorld().ActiveScene()->Find("Interface/Menus/Competitive/" + path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    float Alpha(const std::string& path) {
        Node* n = Find(path);
        return n ? n->Get<CanvasGroup>()->alpha : -1;
    }
    bool RaceButtonOpen() { return Find("Race")->Get<Button>()->interactable; }
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
};

// Takes away one source at a time: first the unlock block, then the settings as a whole. Either
// way the lookup must return the default and not fail on the null.
TEST_F(MenuCompetitive, TheLeagueOpensAtTheSettingsTrophiesOrAtTwoHundredWithoutThem) {
    EXPECT_EQ(MenuLeague::UnlockTrophies(), 200);
    store->settings->season.league.unlock = SettingsSeasonLeagueUnlock{.trophies = 350};
    EXPECT_EQ(MenuLeague::UnlockTrophies(), 350);
    store->settings->season.league.unlock.reset();
    EXPECT_EQ(MenuLeague::UnlockTrophies(), MenuLeague::DEFAULT_UNLOCK_TROPHIES);
    store->settings = nullptr;
    EXPECT_EQ(MenuLeague::UnlockTrophies(), MenuLeague::DEFAULT_UNLOCK_TROPHIES);
}

TEST_F(MenuCompetitive, TheModeComesInAfterTheSwitchAndIsRemembered) {
    hub().GoToMultiplayer();
    // Stops a tenth of a second short of the delay, when the mode must still be fully out. Settle
    // then carries the clock past it.
    Run(MenuMultiplayer::OPEN_DELAY - 0.1);
    EXPECT_FLOAT_EQ(Alpha("Modes/Trophy"), 0) << "the mode waits for the hub's own switch";
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(Alpha("Modes/Trophy"), 1);
    EXPECT_FLOAT_EQ(Alpha("Modes/League"), 0);
    competitive().ActiveLeague();
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha("Modes/Trophy"), 0);
    EXPECT_FLOAT_EQ(Alpha("Modes/League"), 1);
    // The mode is kept as text in the save data, which outlives the menu scene.
    EXPECT_EQ(save->Data->competitiveType, "League");

    // The next load of the menu opens on the mode last chosen.
    game.app->GetWorld().LoadSceneNow("Menu");
    OpenMenu();
    // ActiveLeague has not been called on the new scene, so the mode has to come from what was
    // kept across the load.
    EXPECT_EQ(competitive().MultiplayerMode(), MenuMultiplayer::Mode::League);
}

// A delayed open belongs to the visit that asked for it. Checking just which screen is current
// would not do: after a quick return the same screen is current again, and the first visit's timer
// would open the second.
TEST_F(MenuCompetitive, ADelayedOpenIsDroppedWhenItsScreenHasBeenLeft) {
    hub().GoToMultiplayer();
    Run(0.35); // the switch has opened the screen; its mode is not in yet
    // The test needs the moment between two events: the switch must be over, or GoToMainManu would
    // be refused, and the mode must still be pending.
    ASSERT_FALSE(hub().inTransaction);
    hub().GoToMainManu();
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(Alpha("Modes/Trophy"), 0) << "the mode of a screen left stays out";
    EXPECT_FALSE(MenuPlayerReward::data->showed);

    // Leaving and coming back within the delay: the first visit's open does not run early for the second.
    hub().GoToMultiplayer();
    Run(0.35);
    hub().GoToMainManu();
    Run(0.05);
    // Lowered by hand so that the return is not refused, which keeps the round trip short enough
    // for the first visit's delay to matter.
    hub().inTransaction = false;
    hub().GoToMultiplayer();
    // By the end of this wait 0.65 s have passed since the first visit began but only 0.25 s since
    // the second, so any alpha above 0 would be the first visit's open.
    Run(0.25);
    EXPECT_FLOAT_EQ(Alpha("Modes/Trophy"), 0);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(Alpha("Modes/Trophy"), 1);
}

TEST_F(MenuCompetitive, ALockedLeagueShutsTheRaceButtonInLeagueModeOnly) {
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown("Modes/League/Lock"));
    EXPECT_EQ(Find("Modes/League/Lock/Bar/Value")->Get<Label>()->text, "120<size=75%>/200</size>");
    EXPECT_TRUE(RaceButtonOpen());
    competitive().ActiveLeague();
    // No frame runs between ActiveLeague and these checks: button and lock must follow the mode
    // within the call.
    EXPECT_FALSE(RaceButtonOpen());
    EXPECT_TRUE(Shown("RaceLock"));
    competitive().ActiveNormal();
    EXPECT_TRUE(RaceButtonOpen());
    EXPECT_FALSE(Shown("RaceLock"));

    // Trophies still pending count before the commit.
    store->raceDataToUpdate = RaceDataToUpdate{.trophies = 205};
    // Makes the screen read the profile again. The stored trophies are still 120, so the pending
    // 205 alone takes the league past 200.
    competitive().UpdateData();
    competitive().ActiveLeague();
    EXPECT_TRUE(RaceButtonOpen());
    EXPECT_FALSE(Shown("Modes/League/Lock"));
}

TEST_F(MenuCompetitive, TheRaceButtonHandsTheChosenModeToMatchmaking) {
    // An entered league has no lock, so the status of matchmaking alone decides whether StartRace
    // goes through.
    store->user->season.league.active = true;
    store->user->season.league.score = 350;
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());

    // A search already running takes no second start.
    matchmaking().Status = Status::FindingRoom;
    // Set to the opposite of the mode chosen on screen, so a second start would show as a change
    // to League.
    matchmaking().Competitive().Type = CompetitiveType::Trophy;
    competitive().ActiveLeague();
    competitive().StartRace();
    EXPECT_EQ(matchmaking().Competitive().Type, CompetitiveType::Trophy);
    EXPECT_EQ(matchmaking().CurrentGameMode, nullptr);

    matchmaking().Status = Status::Disable;
    competitive().StartRace();
    EXPECT_EQ(matchmaking().CurrentGameMode, &matchmaking().Competitive());
    EXPECT_EQ(matchmaking().Competitive().Type, CompetitiveType::League);
    // In league mode playerElo carries the division and not the points: 350 has reached 100 and
    // 300 but not 600.
    EXPECT_EQ(matchmaking().Competitive().playerElo, 2) << "the division of 350 points";
    EXPECT_TRUE(matchmaking().Active());
}

TEST_F(MenuCompetitive, ATrophySearchFiltersWithTheSearchSettingsInForce) {
    // The development copy on the realtime object stands in for the server's, for the filter too.
    auto& realtime = *PhotonController::Instance;
    realtime.useEditorSettings = true;
    realtime.matchmakingSearchingSettings.eloBase = 75;
    realtime.matchmakingSearchingSettings.eloMultiplier = 1.25f;
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    search().SearchRace();
    ASSERT_EQ(matchmaking().Competitive().Type, CompetitiveType::Trophy);
    // SetUp put an eloBase of 40 in the store's settings, so 75 can only have come from the
    // development copy.
    EXPECT_EQ(matchmaking().Competitive().eloBase, 75);
    EXPECT_FLOAT_EQ(matchmaking().Competitive().eloMultiplier, 1.25f);
}

// Moves the matchmaking status by hand and watches the button follow: Ready, Searching and back to
// Ready, then Searching again and StartingGame, with one frame of isFull before the last.
TEST_F(MenuCompetitive, TheButtonLabelFollowsTheSearch) {
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(search().status, MenuSearchStatus::Ready);
    EXPECT_FLOAT_EQ(Alpha("Race/Ready"), 1);

    // A search that matchmaking drops by itself returns to "Race" without a word.
    matchmaking().Status = Status::FindingRoom;
    matchmaking().maxActiveSeconds = 600;
    matchmaking().CurrentGameMode = &matchmaking().Competitive();
    // The second number of the count: "1" of 6 while searching, 6 of 6 once the race is starting.
    matchmaking().Competitive().TotalPlayers = 6;
    search().SearchRace();
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Searching));
    Run(0.3);
    EXPECT_FLOAT_EQ(Alpha("Race/Search"), 1);
    EXPECT_FLOAT_EQ(Alpha("Race/Ready"), 0);
    Label& count = *Find("Race/Search/Count")->Get<Label>();
    // Blanked so that the next frame has to write it. Otherwise a count written once, at the start
    // of the search, would pass too.
    count.SetText("");
    game.Frame();
    EXPECT_EQ(count.text, "1<size=75%>/6") << "the count is refreshed while the search runs";
    matchmaking().Status = Status::Disable;
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Ready));
    EXPECT_FLOAT_EQ(Alpha("Canceled"), 0);

    // The frame that reports the race starting: a cancel does nothing, the next frame says "connecting".
    matchmaking().Status = Status::FindingRoom;
    search().SearchRace();
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Searching));
    matchmaking().Status = Status::Starting;
    matchmaking().CurrentGameMode = &matchmaking().Competitive();
    game.Frame();
    // isFull covers the gap between matchmaking's Starting and the button's StartingGame. During
    // it a cancel must leave the status alone and the car cannot be changed; it drops once
    // StartingGame is shown.
    EXPECT_TRUE(search().isFull);
    EXPECT_EQ(count.text, "6<size=75%>/6") << "a starting race shows the full count";
    search().CancelSearchingClick();
    EXPECT_EQ(matchmaking().Status, Status::Starting);
    EXPECT_FALSE(MenuMainSearch::CanChangeCar());
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::StartingGame));
    EXPECT_FALSE(search().isFull);
}

// Compares two ways of stopping a search. Going to the store stops it, shows the "Canceled" note
// and hides the button; the cancel button stops it without a note and returns to Ready.
TEST_F(MenuCompetitive, AScreenThatCancelsRacesStopsTheSearchAndHidesTheButton) {
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    matchmaking().Status = Status::FindingRoom;
    search().SearchRace();
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Searching));

    hub().GoToStore();
    // No frame has run since GoToStore, so the search must be stopped inside that call.
    EXPECT_EQ(matchmaking().Status, Status::Disable) << "the store calls the search off";
    Run(0.2);
    // Asks only that the note has begun to show, not how far it has faded in by now.
    EXPECT_GT(Alpha("Canceled"), 0) << "and says so";
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Hide));
    ASSERT_TRUE(Settle());

    hub().GoToMainManu();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(search().status, MenuSearchStatus::Ready);

    // The cancel button says nothing.
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    matchmaking().Status = Status::FindingRoom;
    search().SearchRace();
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Searching));
    Run(1);
    search().CancelSearchingClick();
    EXPECT_EQ(matchmaking().Status, Status::Disable);
    ASSERT_TRUE(UntilStatus(MenuSearchStatus::Ready));
    EXPECT_FLOAT_EQ(Alpha("Canceled"), 0);
}

TEST_F(MenuCompetitive, TheLeagueBarRollsIntoTheNextDivisionWhenTheCountPassesItsThreshold) {
    auto& bar = *MenuPlayerLeague::data;
    auto& league = store->user->season.league;
    league.score = 250;
    bar.SetData(&league);
    Run(2);
    EXPECT_EQ(bar.playerData.division, 1);
    // 250 lies (250 - 100) / (300 - 100) = 0.75 of the way through division 1.
    EXPECT_NEAR(Find("Modes/League/Bar/Fill")->Get<Image>()->fillAmount, 0.75f, 1e-4);

    league.score = 450;
    // The count from 250 to 450 crosses 300, so the bar has to change division part of the way
    // through.
    bar.UpdateScore(nullptr);
    int valueAtRollOver = -1;
    for (int i = 0; i < 600 && !bar.IsFinished(); ++i) {
        game.Frame();
        // Keeps the counter's value from the first frame that shows division 2. The -1 means "not
        // seen yet", so a roll-over that never comes fails the lower bound of 300.
        if (valueAtRollOver < 0 && bar.playerData.division == 2) valueAtRollOver = bar.coinsScript->GetCurrentValue();
    }
    EXPECT_GE(valueAtRollOver, 300) << "the badge moves when the count passes the threshold";
    EXPECT_LT(valueAtRollOver, 450) << "not once the count is done";
    game.Frame();
    // 450 is half way from 300 to 600. The score of 700 tried next has passed the last threshold,
    // where the bar stays full.
    EXPECT_NEAR(Find("Modes/League/Bar/Fill")->Get<Image>()->fillAmount, 0.5f, 1e-4);

    league.score = 700;
    bar.SetData(&league);
    Run(2);
    EXPECT_TRUE(bar.playerData.isMax);
    EXPECT_FLOAT_EQ(Find("Modes/League/Bar/Fill")->Get<Image>()->fillAmount, 1);
}

TEST_F(MenuCompetitive, TheTrophyBarFillsTowardsTheNextRewardOrStaysFullOnceReached) {
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    Run(2);
    EXPECT_EQ(Find("Modes/Trophy/Bar/Value")->Get<Label>()->text, "120") << "the trophies before any reward is known";
    auto& bar = *MenuPlayerReward::data;
    // As the trophy road names a wood chest.
    MenuRewardItemInfo next{.type = "chest", .details = "1", .trophies = 175, .previewTrophies = 100};
    bar.SetReward(&next);
    Run(2);
    EXPECT_TRUE(Shown("Modes/Trophy/Reward/Chest"));
    // The fill runs from previewTrophies to trophies: 120 is 20 into the 75 between 100 and 175.
    EXPECT_NEAR(Find("Modes/Trophy/Bar/Fill")->Get<Image>()->fillAmount, 20.0f / 75, 1e-4);
    EXPECT_EQ(Find("Modes/Trophy/Bar/Value")->Get<Label>()->text, "120 <size=75%>/175");
    EXPECT_FALSE(Shown("Modes/Trophy/Bar/Full"));

    // Reached before, and fallen back below the reward's lower bound since.
    store->user->rewards.trophyRoad = std::make_shared<UserDataRewardsTrophyRoad>();
    // The best count of 180 has reached 175, so the bar must be full. The 90 trophies held now
    // would give a share below zero, as the reward's range starts at 100.
    store->user->rewards.trophyRoad->maxTrophies = 180;
    store->user->trophies = 90;
    bar.UpdateTrophies(nullptr);
    Run(2);
    EXPECT_FLOAT_EQ(Find("Modes/Trophy/Bar/Fill")->Get<Image>()->fillAmount, 1);
    EXPECT_TRUE(Shown("Modes/Trophy/Bar/Full"));

    MenuRewardItemInfo other{.type = "car", .details = "rare", .trophies = 300, .previewTrophies = 175};
    bar.SetReward(&other);
    // The chest of the previous reward has to go at once, even though nothing takes its place.
    EXPECT_FALSE(Shown("Modes/Trophy/Reward/Chest")) << "no view matches the kind";
}

TEST_F(MenuCompetitive, TheGearPassBarRollsOverEveryLevelTheCountPasses) {
    auto& bar = *MenuMultiplayerGearPass::Instance;
    UserDataSeasonBattlePassLevelSettings curve{.levelBase = 100, .extraPerLevel = 50};
    // 50 chips at level 0, whose range runs from 0 to 100.
    bar.SetData(50, 0, 100, 0, false, curve);
    Run(2);
    EXPECT_EQ(bar.level, 0);
    // From 50 to 260 the count passes the thresholds 100 and 200, so one call has to roll over
    // twice, ending between 200 and 350.
    bar.UdpdateAfterRace(260, false, nullptr);
    Run(3);
    EXPECT_EQ(bar.level, 2) << "100 and 200 chips both passed";
    // `level` counts from 0 and the label from 1.
    EXPECT_EQ(bar.levelText->text, "3");
    EXPECT_EQ(bar.prevChips, 200);
    EXPECT_EQ(bar.nextChips, 350);
    EXPECT_TRUE(bar.hasRewards);
    EXPECT_TRUE(bar.showRewardMessage) << "announced once the count is done";
    // The share of the new range would be (260 - 200) / 150 = 0.4, but the fill is left at 1 until
    // SetData is called again.
    EXPECT_FLOAT_EQ(bar.chipsFill->fillAmount, 1) << "full until the next set-up";

    // While a race result waits, no level is announced.
    store->raceDataToUpdate = RaceDataToUpdate{.chips = 120};
    // The message was on a moment ago. It must be off after OpenScene and SetData and stay off for
    // the three seconds in which the count runs.
    bar.OpenScene();
    bar.SetData(120, 1, 200, 100, true, curve);
    Run(3);
    EXPECT_FALSE(bar.showRewardMessage);
}

TEST_F(MenuCompetitive, AnEmptyBucketShowsEveryChipFreeAndARefillThatExpiresDrainsIt) {
    auto& chips = *MenuMultiplayerChips::Instance;
    auto& bucket = *store->user->season.battlePass->bucket;
    chips.PopulateChips();
    // The label shows the room left and not the contents: 100 minus the chips in the bucket. An
    // empty bucket has nothing to drain, hence no timer.
    EXPECT_EQ(chips.chipsText->text, "100 <size=75%>/100");
    EXPECT_FALSE(Shown("Pass/Chips/Timer"));

    // 30 chips in, the last drain two intervals ago: the timer is already past and drains them.
    bucket.chips = 30;
    // Taken from the system clock, not the virtual one. 130 minutes hold two full intervals of 60
    // with ten minutes over, so 2 * 10 chips drain: the bucket goes from 30 to 10 and the label
    // from 70 to 90.
    bucket.lastReset = DateUtilities::FormatDate(std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now() - std::chrono::minutes(130)));
    chips.PopulateChips();
    // PopulateChips itself drains nothing, as the label still counts all 30 chips. The drain comes
    // with the frames that follow.
    EXPECT_EQ(chips.chipsText->text, "70 <size=75%>/100");
    EXPECT_TRUE(Shown("Pass/Chips/Timer"));
    Run(0.5);
    EXPECT_EQ(bucket.chips, 10);
    EXPECT_EQ(chips.chipsText->text, "90 <size=75%>/100");
    EXPECT_TRUE(Shown("Pass/Chips/Timer")) << "and counts down to the next interval";

    // A reset date that does not read drains nothing, so it counts no refill.
    bucket.lastReset = "";
    chips.PopulateChips();
    Run(0.5);
    EXPECT_EQ(bucket.chips, 10);
    EXPECT_FALSE(Shown("Pass/Chips/Timer"));
    EXPECT_TRUE(Shown("Pass/Chips/Plus")) << "the chips in the bucket still show";
}

TEST_F(MenuCompetitive, TheCommitAppliesThePendingTrophiesAndTheBarsCountToThem) {
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    // The pending result carries chips and trophies but no league score, so the league counter has
    // to stay at 150.
    store->user->season.league.score = 150;
    MenuPlayerLeague::data->SetData(&store->user->season.league);
    store->raceDataToUpdate = RaceDataToUpdate{.chips = 40, .trophies = 146};
    store->user->season.battlePass->chips = 10;
    auto& commit = *MenuRaceUpdate::data;
    bool done = false;
    // The lambda is a temporary and is gone before the task ends, so it captures nothing. Its
    // arguments are kept with the coroutine instead; they are references, valid as long as the
    // test's own variables.
    commit.StartTask([](MenuRaceUpdate& c, bool& flag) -> Task<> {
        co_await c.UpdateBeforeTime(0.3f);
        flag = true;
    }(commit, done));
    Run(0.2);
    // Read a tenth of a second before the wait of 0.3 s is over.
    EXPECT_EQ(store->user->trophies, 120) << "the pending values stay until the wait is over";
    for (int i = 0; i < 900 && !done; ++i) game.Frame();
    ASSERT_TRUE(done);
    EXPECT_FALSE(store->HasRaceData());
    // The pending number is the new total, not a gain: 146, not 120 + 146.
    EXPECT_EQ(store->user->trophies, 146);
    EXPECT_EQ(MenuPlayerReward::data->coinsScript->GetCurrentValue(), 146);
    EXPECT_EQ(MenuPlayerLeague::data->coinsScript->GetCurrentValue(), 150) << "a trophy race leaves the league";
    Run(3);
    // Chips are a total as well: 40, not 10 + 40. This counter is given three more seconds after
    // the task reports done.
    EXPECT_EQ(MenuMultiplayerGearPass::Instance->coinsScript->GetCurrentValue(), 40);

    // Nothing pending: a second run changes nothing.
    store->user->trophies = 1;
    done = false;
    commit.StartTask([](MenuRaceUpdate& c, bool& flag) -> Task<> {
        co_await c.UpdateBeforeTime(0);
        flag = true;
    }(commit, done));
    // With nothing pending the task must finish within one frame. Trophies were set to 1 so that
    // applying the old result again would show.
    game.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(store->user->trophies, 1);
}

TEST_F(MenuCompetitive, ARaceThatOpensTheLeagueAnnouncesItBeforeTheBarsCount) {
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(MenuLootBox::data);
    auto& reveal = *MenuLootBox::data;
    auto& commit = *MenuRaceUpdate::data;
    bool done = false;
    // Stores a pending result and starts the commit on it. `done` is lowered first, so the loops
    // below wait for this run and not the last one.
    auto run = [&](int pending) {
        store->raceDataToUpdate = RaceDataToUpdate{.trophies = pending};
        done = false;
        commit.StartTask([](MenuRaceUpdate& c, bool& flag) -> Task<> {
            co_await c.UpdateBeforeTime(0);
            flag = true;
        }(commit, done));
    };
    store->user->trophies = 150;
    run(210);
    // The commit is given a full second, and the stored trophies must still be 150 at its end
    // because the reveal is open.
    Run(1);
    EXPECT_TRUE(reveal.IsOpen()) << "150 to 210 crosses 200";
    EXPECT_EQ(store->user->trophies, 150) << "the bars wait for the announcement";
    // Clicks until the reveal closes, however many clicks it takes, with a limit so that one that
    // never closes fails the assertion below instead of hanging.
    for (int i = 0; i < 600 && reveal.IsOpen(); ++i) {
        reveal.Click();
        Run(0.2);
    }
    ASSERT_FALSE(reveal.IsOpen());
    for (int i = 0; i < 900 && !done; ++i) game.Frame();
    EXPECT_EQ(store->user->trophies, 210);

    // Above the threshold already: no second announcement.
    run(260);
    game.Frame();
    EXPECT_FALSE(reveal.IsOpen());
    for (int i = 0; i < 900 && !done; ++i) game.Frame();
    EXPECT_EQ(store->user->trophies, 260);
}

TEST_F(MenuCompetitive, TheCompetitiveTipWaitsForTheCommitOfAPendingResult) {
    ASSERT_TRUE(MenuTips::Instance);
    auto& tips = *MenuTips::Instance;
    // Searches the list of tips already offered afresh at each call, since it changes during the
    // test.
    auto shown = [&] {
        const auto& seen = tips.screenSceneShowed;
        return std::find(seen.begin(), seen.end(), MenuTips::Screen::MULTIPLAYER) != seen.end();
    };
    store->user->xp = 40;
    store->user->trophies = 12;
    store->raceDataToUpdate = RaceDataToUpdate{.trophies = 20};
    hub().GoToMultiplayer();
    ASSERT_TRUE(Settle());
    // Settle has run its extra second, so the tip is being held back and is not merely late.
    EXPECT_FALSE(shown()) << "not over a result still to be committed";

    bool done = false;
    MenuRaceUpdate::data->StartTask([](bool& flag) -> Task<> {
        co_await MenuRaceUpdate::data->UpdateBeforeTime(0);
        flag = true;
    }(done));
    for (int i = 0; i < 900 && !done; ++i) game.Frame();
    ASSERT_TRUE(done);
    // Nothing navigates between the two checks, so the end of the commit is what brings the tip.
    EXPECT_TRUE(shown()) << "offered once the bars have counted";
}

} // namespace
} // namespace gf

// The shipped menu scene with the shipped story catalogue and a profile part-way through it: what the map
// shows of each stage, the chapters it lets the player pick, and the details of a picked stage.

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Json.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "menus/gas/MenuGas.h"
#include "menus/hub/MenuMain.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/story/MenuStory.h"
#include "menus/story/MenuStoryStageBoss.h"
#include "menus/story/MenuStoryStageCommon.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "menus/wallet/MenuMoney.h"
#include "session/players/PlayerController.h"
#include "support/StandaloneScene.h"

#include "support/ShippedCatalogue.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Opens the story map on a known profile and checks what its stages, road line, chapter list and
// details panel show. The fixture puts the catalogue, the player's car and a record of two
// chapters in place before the first frame, so the map is first built from them. Tests that change
// stage records or guns later call Setup again to have the map read them. Screens fade and slide,
// so checks follow Settle or Run. Won builds the record of a finished stage; an empty list means a
// win with no objective flags kept.
std::shared_ptr<UserDataStoryStage> Won(std::vector<bool> objectives) {
    auto stage = std::make_shared<UserDataStoryStage>();
    stage->completed = true;
    stage->objectives = std::move(objectives);
    return stage;
}

// Holds the scene and short ways to the hub, the map, its chapters and its details panel. The
// accessors read the menu's static pointers at each call, so they work once SetUp has run its
// first frame.
struct MenuStoryMap : ::testing::Test {
    test::StandaloneScene game;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("story-map-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        players = &scene.CreateRoot("Players").Add<PlayerController>();
        players->playerData = std::make_shared<PlayerData>();
        players->playerData->car->tag = "Eleanor";
        store.settings = std::make_shared<SettingsData>();
        ASSERT_EQ(test::ReadShippedCatalogue("story.json", *store.settings), "");
        // Several tests walk chapters 1 to 5 or list entries 0 to 4, so a catalogue of another
        // size stops here first.
        ASSERT_EQ(store.settings->story.chapters.size(), 5u);
        store.user = std::make_shared<UserData>();
        store.user->username = "Vanguard";
        // Chapter 1: stages 1 and 2 have no objectives, stage 3 met its first; stage 4 is next.
        UserDataStoryChapter first;
        first.chapter = 1;
        // Records are held in stage order from stage 1, so the third entry belongs to stage 3.
        first.stages = {Won({}), Won({}), Won({true, false})};
        // Counted from 1, while the map's currentIndex counts from 0: 4 here is expected as 3
        // there.
        first.currentStage = 4;
        // Chapter 2 is reached, none of it won.
        UserDataStoryChapter second;
        second.chapter = 2;
        second.currentStage = 1;
        store.user->story.chapters = {first, second};
        // The first frame comes after the profile is complete, and the static pointers are checked
        // after it.
        game.Frame();
        ASSERT_TRUE(MenuMain::data && MenuStory::data && MenuStoryStageDetails::data);
        MenuMain::data->StartMainMenu();
        ASSERT_TRUE(Settle());
    }

    PlayerController* players = nullptr;
    MenuMain& hub() { return *MenuMain::data; }
    MenuStory& story() { return *MenuStory::data; }
    MenuStoryStageDetails& details() { return *MenuStoryStageDetails::data; }
    // Chapters and stages are numbered from 1 here, as on screen, while the lists behind them
    // start at 0. ChangeChapter and the drop-down also count from 0.
    MenuStoryChapter& chapter(int n) { return *story().chapterScripts[std::size_t(n - 1)]; }
    MenuStoryStage& stage(int c, int s) { return *chapter(c).stageScripts[std::size_t(s - 1)]; }

    // Waits on unscaled time, so a paused or slowed game does not stretch the wait.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    // Waits for the menu's transition, at most 600 frames, then one more second for animations to
    // end. The state is read again at the end, so a transition that hangs or has started meanwhile
    // gives false.
    bool Settle() {
        for (int i = 0; i < 600 && hub().inTransaction; ++i) game.Frame();
        Run(1.0);
        return !hub().inTransaction;
    }
    // Counts the parents too: a stage in a chapter that is put away reads as not shown, whatever
    // its own switch says. The chapter must be open before this is used on its stages.
    static bool Shown(const Ref<Node>& node) { return node && node->ActiveInHierarchy(); }
    int LitStars(int c, int s) {
        int lit = 0;
        // The cast throws for a boss stage, which has no stars of this kind, so callers keep to
        // stages 1 to 9.
        auto& common = dynamic_cast<MenuStoryStageCommon&>(stage(c, s));
        // A star counts when it is in view and its first child, the lit picture, is switched on.
        for (auto& star : common.starObjs)
            if (Shown(star) && star->Children().front()->ActiveSelf()) ++lit;
        return lit;
    }
    float DetailsAlpha() { return details().node().Get<CanvasGroup>()->alpha; }
};

TEST_F(MenuStoryMap, OpensOnTheLastChapterReachedAndShowsEachStageAsTheProfileHasIt) {
    hub().GoToStory();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(story().Chapter(), 2) << "the last chapter reached opens";
    EXPECT_TRUE(chapter(2).node().ActiveSelf());
    EXPECT_FALSE(chapter(1).node().ActiveSelf());
    // Index 0 is stage 1, the currentStage that the fixture gave chapter 2.
    EXPECT_EQ(chapter(2).currentIndex, 0);
    EXPECT_FALSE(Shown(stage(2, 1).lockObj));
    for (int s = 2; s <= 10; ++s) EXPECT_TRUE(Shown(stage(2, s).lockObj)) << "stage " << s << " is locked";

    auto& dropdown = *story().chapterDropdown;
    // The list counts from 0, so the value 1 is chapter 2.
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_TRUE(dropdown.OptionInteractable(1));
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(dropdown.OptionInteractable(i)) << "chapter " << i + 1 << " not reached";
    EXPECT_EQ(story().dropdownLabelLocalizeStringEvent->ShownText(), "CHAPTER 2 · Bulwark");
    // One name a chapter: the sign on its road names the same boss as the drop-down.
    for (int c = 1; c <= 5; ++c) {
        auto* sign = chapter(c).node().Find("Region/Name");
        ASSERT_TRUE(sign && sign->Get<LocalizedLabel>()) << "chapter " << c;
        // Stage 10 is the chapter's boss. The cast throws if the scene holds another kind of stage
        // there.
        auto& boss = dynamic_cast<MenuStoryStageBoss&>(stage(c, 10));
        // Compares text keys, not shown words, so the check does not depend on the language.
        EXPECT_EQ(sign->Get<LocalizedLabel>()->Entry().key, MenuPilot::CarName(boss.boss.carTag)) << "chapter " << c;
    }

    story().ChangeChapter(0);
    // Gives the old chapter time to fade, since it is switched off after the fade and not at once.
    Run(1.0);
    EXPECT_EQ(story().Chapter(), 1);
    EXPECT_TRUE(chapter(1).node().ActiveSelf());
    EXPECT_FALSE(chapter(2).node().ActiveSelf()) << "the chapter left fades out and is put away";
    EXPECT_EQ(chapter(1).currentIndex, 3);
    // Stars are one for the win plus one for each objective met: stage 3 kept the flags true and
    // false, so it lights two. Stage 4 is open and marked as current but has no stars yet, and
    // those after it are locked.
    struct Case {
        int stage;
        bool locked, interactable, current;
        int stars;
    };
    // A won stage whose record holds no objective flags lights its first star alone.
    for (const Case& c :
         {Case{1, false, true, false, 1}, Case{2, false, true, false, 1}, Case{3, false, true, false, 2},
          Case{4, false, true, true, 0}, Case{5, true, false, false, 0}, Case{10, true, false, false, 0}}) {
        auto& node = stage(1, c.stage);
        EXPECT_EQ(Shown(node.lockObj), c.locked) << "stage " << c.stage;
        EXPECT_EQ(node.buttonObj->Interactable(), c.interactable) << "stage " << c.stage;
        EXPECT_EQ(Shown(node.currentEffectObj), c.current) << "stage " << c.stage;
        if (c.stage < 10) EXPECT_EQ(LitStars(1, c.stage), c.stars) << "stage " << c.stage;
    }
    // The line has a base length of 4400 and grows 700 for each stage past the first. The current
    // index is 3, so 4400 + 2100 = 6500.
    EXPECT_FLOAT_EQ(chapter(1).lineRectTransform->size.x, 4400 + 700 * 3) << "the line reaches the next stage";
    // Scroll runs from 0 to 1 and follows the current index: 1.25 / 7.55 is about 0.166.
    EXPECT_NEAR(story().scrollRect->NormalizedPosition().x, (3 - 1.75f) / (9 - 1.45f), 0.01f);
}

TEST_F(MenuStoryMap, AFinishedChapterCountsItsBossBeatenAndShowsTheWholeLine) {
    // A reference into the profile, so the changes below reach the record the map reads.
    auto& record = DataController::data->user->story.chapters[0];
    record.completed = true;
    // Adds stages 4 to 9 to the three already won. Stage 10 gets no record, and currentStage still
    // says 4, so the index of 9 below has to come from the completed flag.
    for (int s = 4; s <= 9; ++s) record.stages.push_back(Won({true, true}));
    story().Setup();
    EXPECT_EQ(chapter(1).currentIndex, 9);
    EXPECT_TRUE(stage(1, 10).Completed()) << "the boss stage counts as won without a record of its own";
    // The index points at the boss, yet nothing is left to play, so the boss is not marked as the
    // current stage.
    EXPECT_FALSE(stage(1, 10).isCurrent);
    story().ChangeChapter(0);
    Run(1.0);
    // Nine steps past the first stage: 4400 + 6300 = 10700.
    EXPECT_FLOAT_EQ(chapter(1).lineRectTransform->size.x, 4400 + 700 * 9);
    EXPECT_FALSE(Shown(stage(1, 10).lockObj));
    // 7.25 / 7.55 is about 0.96, a little before the right end.
    EXPECT_NEAR(story().scrollRect->NormalizedPosition().x, (9 - 1.75f) / (9 - 1.45f), 0.01f)
        << "the boss comes into view short of the map's end, which holds the next chapter's button";
}

TEST_F(MenuStoryMap, TheWeakCarWarningWeighsTheFiveLevelsSummedAgainstTheStagesPower) {
    // A new car, all five levels at 1: the power of 5 that the first stages ask for.
    players->playerData->car->level = {1, 1, 1, 1, 1};
    hub().GoToStory();
    ASSERT_TRUE(Settle());
    story().ChangeChapter(0);
    Run(1.0);
    Node* weak = details().node().Find("Power/Weak");
    ASSERT_TRUE(weak);
    // The car's power is the sum of its five levels, so raising the motor from 1 to 3 takes it
    // from 5 to 7. Equal power is enough: 7 against 7 gives no warning, 5 against 7 does. Stages 3
    // and 4 take turns because picking the stage already shown changes nothing, and the new motor
    // level would go unread.
    struct Case {
        int stage, motor;
        const char *asked, *yours;
        bool warned;
    } cases[] = {
        {3, 1, "5", "5", false},
        {4, 1, "7", "5", true},
        {3, 3, "5", "7", false},
        {4, 3, "7", "7", false},
    };
    for (auto& c : cases) {
        // Set before the stage is picked, since that is when the panel is filled.
        players->playerData->car->level.motor = c.motor;
        stage(1, c.stage).SelectStage();
        Run(0.6);
        EXPECT_EQ(details().recommendedLevelText->text, c.asked) << "stage " << c.stage;
        EXPECT_EQ(details().playerLevelText->text, c.yours) << "stage " << c.stage;
        // The warning is shown and hidden by its scale, from 0 to 1, so it is compared with a
        // small margin once the animation has had time to end.
        EXPECT_NEAR(weak->localScale.x, c.warned ? 1 : 0, 0.01) << "stage " << c.stage << ", motor " << c.motor;
    }
}

TEST_F(MenuStoryMap, APickedStageShowsItsDetailsOnceAndTheGroundClosesThem) {
    hub().GoToStory();
    ASSERT_TRUE(Settle());
    story().ChangeChapter(0);
    Run(1.0);
    stage(1, 3).SelectStage();
    Run(0.5);
    EXPECT_FLOAT_EQ(DetailsAlpha(), 1);
    // Compares addresses: the panel must point at the very stage that was picked, not at one with
    // equal data.
    EXPECT_EQ(details().selectedStageScript.Get(), &stage(1, 3));
    EXPECT_EQ(details().StageData(), stage(1, 3).StageData());
    // Stage 3 of the catalogue: 240 silver a first win, half of it again; a new car's power of 5 asked, Flips 2
    // and Kills 1.
    EXPECT_EQ(details().silverNumberText->text, "120");
    EXPECT_EQ(details().gasCostText->text, "2");
    EXPECT_EQ(details().recommendedLevelText->text, "5");
    // The first star is for the win, the second for Flips, which the record has as met, and the
    // third for Kills, which it has not.
    EXPECT_TRUE(Shown(details().objective1Start));
    EXPECT_TRUE(Shown(details().objective2Start));
    EXPECT_FALSE(Shown(details().objective3Start));
    // The win takes the first place, so the catalogue's first objective is described in the second
    // and its second in the third. The objective called Kills appears to the player as Wrecks.
    EXPECT_EQ(details().objective2DescLocalizeStringEvent->ShownText(), "Flips: 2");
    EXPECT_EQ(details().objective3DescLocalizeStringEvent->ShownText(), "Wrecks: 1");

    stage(1, 3).SelectStage();
    EXPECT_EQ(details().selectedStageScript.Get(), &stage(1, 3)) << "the same stage again changes nothing";

    // Picked while the panel is still open on stage 3, so the panel has to swap its objectives for
    // the boss view without being closed first.
    stage(1, 10).SelectStage();
    Run(0.1);
    EXPECT_TRUE(Shown(details().bossObj));
    EXPECT_FALSE(Shown(details().objectiveObj));
    EXPECT_EQ(details().silverNumberText->text, "850") << "a boss never beaten pays its first-win silver";

    // Goes from the boss back to a common stage, and to one that needs the single-star layout.
    stage(1, 1).SelectStage();
    Run(0.1);
    EXPECT_TRUE(details().isUniqueObjetive) << "stage 1 has no objectives: one star for the win";
    EXPECT_TRUE(Shown(details().objectiveUniqueStarts));

    // Closing goes through the chapter, not the panel. The panel fades out and lets go of the
    // stage it held.
    chapter(1).CloseDetails();
    Run(0.5);
    EXPECT_FLOAT_EQ(DetailsAlpha(), 0);
    EXPECT_FALSE(details().StageData()) << "closed, no stage is picked";
}

TEST_F(MenuStoryMap, ARaceButtonShortOfGasOffersOneAdvertAndThenWaits) {
    // A tank that fills again only in years is empty now.
    auto gas = std::make_shared<UserDataStoryGas>();
    // The test leaves the game's clock alone, so the tank's end date has to lie far beyond the
    // real present for it to stay empty.
    gas->consumed = 20;
    gas->completeAt = "2099-01-01T00:00:00.000Z";
    DataController::data->user->story.gas = gas;
    hub().GoToStory();
    ASSERT_TRUE(Settle());
    story().ChangeChapter(0);
    Run(1.0);
    stage(1, 4).SelectStage();
    Run(0.5);
    // The button stays usable without gas, but its price changes: the free mark stands in for the
    // amount of gas.
    EXPECT_TRUE(details().raceButton->Interactable()) << "short of gas, the button offers the advert";
    EXPECT_TRUE(Shown(details().gasFreeCostObj));
    EXPECT_FALSE(Shown(details().gasValueCostObj));

    // Sets the flag directly, as after an advert was shown. No method of the panel is called, so
    // the panel must notice the flag in its own frames.
    details().adShowed = true;
    Run(0.1);
    EXPECT_FALSE(details().raceButton->Interactable()) << "one advert-funded race a visit";
    EXPECT_FALSE(Shown(details().gasFreeCostObj));
    EXPECT_TRUE(Shown(details().gasValueCostObj));

    // The first argument says whether the advert was watched to the end. False clears the flag,
    // which brings the free offer back.
    details().CheckAd(false, stage(1, 4).StageData());
    Run(0.1);
    EXPECT_FALSE(details().adShowed) << "an advert not watched to the end is offered again";
    EXPECT_TRUE(details().raceButton->Interactable());
}

TEST_F(MenuStoryMap, TheGasCounterShowsEachUnitAsItComesAndARefillThatFillsTheTank) {
    // The game's clock, held still and moved on by hand.
    int64_t now = DateUtilities::ConvertToTimestamp(*DateUtilities::ParseDate("2026-03-01T12:00:00.000Z"));
    // The hook refers to a local variable, so it must not outlive this test.
    DateUtilities::clock = [&now] { return now; };
    // Clears the hook on every way out, including the early return of a failed ASSERT. It is
    // declared after `now`, so it is destroyed before it.
    struct ClockReset {
        ~ClockReset() { DateUtilities::clock = nullptr; }
    } reset;
    auto at = [](int64_t ms) { return DateUtilities::FormatDate(DateTime{std::chrono::milliseconds(ms)}); };
    const auto& tank = DataController::data->settings->story.gas;
    // Milliseconds for one unit of gas. The cast comes first so that the product is worked out in
    // 64 bits.
    const int64_t unit = int64_t(tank.minutesToGain) * 60'000;
    auto gas = std::make_shared<UserDataStoryGas>();
    gas->consumed = 2;
    // The date is when the whole tank will be full. One unit and 500 ms remain, more than a single
    // unit takes, so two units are missing.
    gas->completeAt = at(now + unit + 500);
    DataController::data->user->story.gas = gas;
    hub().GoToStory();
    ASSERT_TRUE(Settle());
    auto& counter = *MenuGas::data->coinsScript;
    auto& plus = MenuGasFree::Instance->freeObject;
    EXPECT_EQ(counter.CoinValue(), tank.max - 2);

    // Now 100 ms less than one unit remains, so one is missing and the counter goes up by one. The
    // clock is held otherwise; the run below gives the counter frames in which to notice.
    now += 600;
    Run(1.5);
    EXPECT_EQ(counter.CoinValue(), tank.max - 1) << "the unit that came";
    EXPECT_TRUE(Shown(plus));

    // A refill's reply fills the tank at the very instant the game reads it.
    gas->completeAt = at(now);
    // Read with exactly no time left, the edge between a tank still filling and a full one.
    MenuGas::data->UpdateGasValue();
    // Moves the clock just past the end without another call to UpdateGasValue, so the counter has
    // to reach the full tank by itself.
    now += 1;
    Run(1.5);
    EXPECT_EQ(counter.CoinValue(), tank.max);
    EXPECT_FALSE(Shown(plus)) << "a full tank offers no refill";
}

TEST_F(MenuStoryMap, EachStageShowsItsWeatherTrackAndTheGunItUnlocksAndTheBossItsPilot) {
    auto& weapons = DataController::data->settings->carsWeapons;
    // The fixture reads the story catalogue alone, so the guns named there by id are supplied
    // here, and Setup is run again to use them.
    weapons = {{.id = 2, .tag = "GrenadeLauncher"}, {.id = 4, .tag = "MissileLauncher"}};
    story().Setup();
    // For common stages only; the cast throws on a boss.
    auto common = [&](int c, int s) -> MenuStoryStageCommon& {
        return dynamic_cast<MenuStoryStageCommon&>(stage(c, s));
    };
    // The catalogue's chapter 2 turns from day to sunset to night.
    struct Case {
        int chapter, stage;
        const char* weather;
    };
    for (const Case& c : {Case{2, 1, "sun"}, Case{2, 4, "sunset"}, Case{2, 8, "moon"}})
        EXPECT_EQ(common(c.chapter, c.stage).weatherIconImage->sprite.Name(),
                  std::string("menus/story/weather/") + c.weather)
            << "chapter " << c.chapter << " stage " << c.stage;
    EXPECT_EQ(common(2, 1).sceneImage->sprite.Name(), "backdrops/desert-far") << "Highway 9's picture";

    // Chapter 2's stage 5, never won, unlocks gun 4.
    auto& gun = common(2, 5);
    // Uses the node's own switch, since the story screen has not been opened yet and a check
    // through the parents could read as hidden.
    EXPECT_TRUE(gun.weaponObj->ActiveSelf());
    // The gun's tag gives both its picture and its name: MissileLauncher becomes missile-launcher
    // in the path and "Missile Launcher" on the label.
    EXPECT_EQ(gun.weaponImage->sprite.Name(), "weapons/missile-launcher");
    EXPECT_EQ(gun.weaponLocalizeStringEvent->ShownText(), "Missile Launcher");
    EXPECT_FALSE(common(2, 4).weaponObj->ActiveSelf()) << "a stage without a gun shows none";
    // Online races open with chapter 1's stage 3, which this player has won.
    EXPECT_FALSE(common(1, 3).competitiveObj->ActiveSelf());
    // Drops the record of stage 3 but leaves currentStage at 4, so the badge that comes back
    // depends on the stage's record and not on how far the chapter has got.
    DataController::data->user->story.chapters[0].stages.resize(2);
    story().Setup();
    EXPECT_TRUE(common(1, 3).competitiveObj->ActiveSelf()) << "not yet won: its badge says what it opens";
    EXPECT_FALSE(common(1, 4).competitiveObj->ActiveSelf());

    hub().GoToStory();
    ASSERT_TRUE(Settle());
    // The portrait is read from the details panel, so the screen is opened and the boss picked
    // first.
    stage(2, 10).SelectStage();
    Run(0.1);
    auto* portrait = details().bossObj->GetInChildren<Image>(true);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->sprite.Name(), "cars/kombat/avatar") << "chapter 2's boss is Kombat's";
}

// Needs no scene. A first win pays the full 90; a repeat pays a quarter, 22.5, which goes up to
// 23.
TEST(MenuStoryStageDetailsSilver, AWonStagePaysItsShareRoundedUp) {
    EXPECT_EQ(MenuStoryStageDetails::SilverShown(false, 90, 0.25f), 90);
    EXPECT_EQ(MenuStoryStageDetails::SilverShown(true, 90, 0.25f), 23);
}

} // namespace
} // namespace gf

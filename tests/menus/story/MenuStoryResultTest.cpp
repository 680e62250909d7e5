// A won story stage played back on the shipped menu scene with the shipped story catalogue: the boss call
// after the right stage, the silver into the wallet, the line and the lock of the next stage, and a replay
// that stops at its silver.

#include "core/data/DataController.h"
#include "engine/content/Json.h"
#include "engine/scene/World.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/story/MenuStory.h"
#include "menus/story/MenuStoryBossCall.h"
#include "menus/story/MenuStoryChapter.h"
#include "menus/story/MenuStoryStageCommon.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"
#include "menus/wallet/MenuMoney.h"
#include "session/players/PlayerController.h"
#include "support/StandaloneScene.h"

#include "support/ShippedCatalogue.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Open() has to run first in a test: it builds the profile, hands a finished race to the store and
// walks the menu to the story map. The accessors below dereference static pointers that are null
// until the scene has started. After that a test just lets frames pass with Run() and looks at
// what the map has played so far.
struct MenuStoryResult : ::testing::Test {
    test::StandaloneScene game;
    DataController* store = nullptr;

    /// A profile that has won chapter 1 up to `won`, and the result of winning stage `stage` just now.
    void Open(int won, int stage, bool firstTime) {
        // The running test's name becomes part of the name the scene is opened under, so two tests
        // of this fixture do not share one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("story-result-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        store = &scene.CreateRoot("Data").Add<DataController>();
        auto& players = scene.CreateRoot("Players").Add<PlayerController>();
        players.playerData = std::make_shared<PlayerData>();
        players.playerData->car->tag = "Eleanor";
        store->settings = std::make_shared<SettingsData>();
        ASSERT_EQ(test::ReadShippedCatalogue("story.json", *store->settings), "");
        store->user = std::make_shared<UserData>();
        store->user->silverCoin = 1000;
        UserDataStoryChapter chapter;
        chapter.chapter = 1;
        // Stages 1 to `won` get a record and the next one becomes current. Open(7, 7, true) leaves
        // seven records, seven stars and stage 8 current, which is the stage whose lock the tests
        // watch.
        for (int s = 1; s <= won; ++s)
            chapter.stages.push_back(std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {}}));
        chapter.currentStage = won + 1;
        chapter.stars = won;
        chapter.chestsOpened = {false, false, false};
        store->user->story.chapters = {chapter};
        auto result = std::make_shared<StoryRaceResult>();
        result->firstTime = firstTime;
        result->chapter = 1;
        result->stage = stage;
        result->stars = won;
        // With the 1000 silver of the profile, a paid result comes to 1300, the figure the tests
        // look for.
        result->rewards.silver = 300;
        store->storyRaceResult = result;
        // The store must hold the user, the settings and the result before this frame, since the
        // menus start in it and their static pointers are checked right after.
        game.Frame();
        ASSERT_TRUE(MenuMain::data && MenuStory::data && MenuStoryStageRaceUpdate::data && MenuStoryBossCall::data);
        MenuMain::data->StartMainMenu();
        // The story is entered once the hub's own opening transition is over. The cap of 600
        // frames keeps a transition that does not end from hanging the test.
        for (int i = 0; i < 600 && MenuMain::data->inTransaction; ++i) game.Frame();
        MenuMain::data->GoToStory();
    }

    // Measured on the unscaled clock, so a changed time scale does not stretch the wait. It may
    // run over by part of a frame.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    MenuStoryStageRaceUpdate& update() { return *MenuStoryStageRaceUpdate::data; }
    MenuStoryBossCall& boss() { return *MenuStoryBossCall::data; }
    // Stage numbers start at 1 and the script list at 0, so stage 8 is entry 7. Chapter 1 is
    // likewise entry 0.
    MenuStoryStage& stage(int s) { return *MenuStory::data->chapterScripts[0]->stageScripts[std::size_t(s - 1)]; }
    // A star node can be visible while unlit; its first child is the lit part, so both must be on.
    // The cast throws std::bad_cast for a stage that is not a MenuStoryStageCommon, so ask this of
    // plain stages.
    bool FirstStarLit(int s) {
        auto& star = dynamic_cast<MenuStoryStageCommon&>(stage(s)).starObjs.front();
        return star->ActiveInHierarchy() && star->Children().front()->ActiveSelf();
    }
    float BossAlpha() { return boss().node().Get<CanvasGroup>()->alpha; }
    // The amount the wallet displays, as opposed to `silverCoin` in the profile. The profile is
    // paid at once and the display catches up later, and the tests rely on telling the two apart.
    int WalletSilver() { return MenuMoney::data->silverScript->GetCurrentValue(); }
};

TEST_F(MenuStoryResult, TheBossIsCalledAfterItsStageAndTheSequenceGoesOnWhenTheCallCloses) {
    // The shipped chapter calls its boss after stage 7 of 10: two stages are left before it.
    Open(7, 7, true);
    EXPECT_EQ(store->user->silverCoin, 1300) << "the result is applied as the map takes it over";
    // Long enough for the boss call to fade in fully. The rest of the sequence is held until
    // Close(), so the checks that follow see a paused state.
    Run(2);
    ASSERT_EQ(MenuStory::data->Chapter(), 1);
    EXPECT_FLOAT_EQ(BossAlpha(), 1);
    auto* message = boss().bossTextLocalizeStringEvent.Get();
    EXPECT_EQ(message->Entry().key, "story-boss-predator-1");
    EXPECT_NE(message->ShownText().find("2 more stages"), std::string::npos) << message->ShownText();
    EXPECT_NE(WalletSilver(), 1300) << "the silver waits for the call to close";
    EXPECT_TRUE(stage(8).lockObj->ActiveSelf()) << "the stage the win opened stays locked for now";
    EXPECT_FALSE(FirstStarLit(7)) << "the stage's new star waits for its turn";
    EXPECT_EQ(boss().bossCharacterImage->sprite.Name(), "cars/predator/character");
    auto& line = *MenuStory::data->chapterScripts[0]->lineRectTransform;
    // The line is 4400 wide at stage 1 and grows by 700 a stage: 8600 at stage 7, and 9300 once it
    // reaches stage 8.
    EXPECT_FLOAT_EQ(line.size.x, 4400 + 700 * 6) << "the line stops at the stage just won";
    auto& lockBreak = *stage(8).unclockEffectObj;
    EXPECT_FALSE(lockBreak.ActiveSelf());

    boss().Close();
    // Has to cover the whole remaining chain: the call fading out, the silver, the star, the line
    // growing and the lock breaking.
    Run(6);
    EXPECT_LT(BossAlpha(), 0.01f);
    EXPECT_EQ(WalletSilver(), 1300);
    EXPECT_TRUE(FirstStarLit(7));
    EXPECT_FLOAT_EQ(line.size.x, 4400 + 700 * 7) << "then it grows to the stage the win opened";
    EXPECT_TRUE(lockBreak.ActiveSelf()) << "whose padlock bursts off";
    EXPECT_FALSE(stage(8).lockObj->ActiveSelf()) << "its lock broke at the end";
    EXPECT_TRUE(stage(8).buttonObj->interactable);
    EXPECT_TRUE(stage(8).currentEffectObj->ActiveSelf());
}

TEST_F(MenuStoryResult, AReplayCallsNoBossAndStopsAtItsSilver) {
    // The profile is the same as in the boss test and just `firstTime` differs, so a missing boss
    // call can be put down to that flag.
    Open(7, 7, false);
    Run(6);
    EXPECT_FLOAT_EQ(BossAlpha(), 0) << "a replay calls no boss";
    EXPECT_EQ(WalletSilver(), 1300);
    EXPECT_FALSE(stage(8).lockObj->ActiveSelf()) << "the next stage was open already";
}

TEST_F(MenuStoryResult, TheStageBeforeTheBossCallsItAsNext) {
    // With nine stages won the boss is the very next one, which selects the second message; after
    // stage 7 it was the first.
    Open(9, 9, true);
    Run(2);
    EXPECT_FLOAT_EQ(BossAlpha(), 1);
    EXPECT_EQ(boss().bossTextLocalizeStringEvent->Entry().key, "story-boss-predator-2");
}

TEST_F(MenuStoryResult, TheFirstWinOfTheThirdStageRevealsCompetitivePlayBeforeItsSilver) {
    Open(3, 3, true);
    Run(3);
    auto& reveal = *MenuLootBox::data;
    ASSERT_TRUE(reveal.isOpen);
    EXPECT_EQ(reveal.messageTopLocalizeStringEvent->Entry().key, "onlinemode");
    EXPECT_EQ(reveal.messageBottomLocalizeStringEvent->Entry().key, "unlocked");
    EXPECT_NE(WalletSilver(), 1300) << "the silver waits for the reveal to close";
    EXPECT_FALSE(FirstStarLit(3)) << "so does the star";
    // One click closes the reveal, and the silver held back behind it then goes on to the wallet.
    reveal.Click();
    Run(6);
    EXPECT_FALSE(reveal.isOpen);
    EXPECT_EQ(WalletSilver(), 1300);
}

TEST_F(MenuStoryResult, AReplayOfTheThirdStageRevealsNothing) {
    Open(3, 3, false);
    Run(3);
    EXPECT_FALSE(MenuLootBox::data->isOpen);
    // Seven seconds in all without a click: the silver arrives by itself because no reveal is
    // holding it.
    Run(4);
    EXPECT_EQ(WalletSilver(), 1300);
}

TEST_F(MenuStoryResult, TheSecondStageRevealsNothing) {
    // A first win again, but of stage 2: the flag alone does not raise the reveal, the stage
    // number counts too.
    Open(2, 2, true);
    Run(3);
    EXPECT_FALSE(MenuLootBox::data->isOpen);
}

} // namespace
} // namespace gf

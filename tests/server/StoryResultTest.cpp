// A story win as the menu takes it over: the real server's victory report, its doubled silver, the stage's
// stars and the chapter's chests, applied by the story map's sequence and its star-chest bar. The profile the
// menu ends with must be the one the server stored, or the wallet and the bar would show what a fresh download
// contradicts.

#include "core/data/DataController.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"
#include "menus/story/MenuStoryStarsReward.h"
#include "server/ServerTest.h"

namespace gf::test {
namespace {

class StoryResultTest : public ServerTest {
protected:
    StoryResultTest() {
        store = &boot->CreateRoot("DataController").Add<DataController>();
        update = &boot->CreateRoot("StoryResult").Add<MenuStoryStageRaceUpdate>();
        chest = &boot->CreateRoot("Chest").Add<MenuStoryStarsRewardLootbox>();
        Frames(1);
    }

    /// Wins a stage on the server and brings its result to the menu as the race scene leaves it.
    void Win(int stage, bool objective1, bool objective2, bool doubled = false) {
        EditProfile(id, [&](UserData& p) { p.story.gas->completeAt = server::FormatTime(now); });
        auto won = Run(web->StoryVictoryRace(1, stage, objective1, objective2));
        ASSERT_FALSE(won.error) << won.error->message;
        store->UpdateStoryRaceVictoryResult(won.data);
        if (doubled) {
            auto extra = Run(web->StoryRaceDoubleReward());
            ASSERT_FALSE(extra.error) << extra.error->message;
            store->UpdateStoryDoubleReward(*extra.data);
        }
        update->Setup();
    }

    void ExpectAsStored() {
        auto stored = StoredProfile(id);
        auto& own = *store->user;
        EXPECT_EQ(own.silverCoin, stored.silverCoin);
        EXPECT_EQ(own.goldCoin, stored.goldCoin);
        EXPECT_EQ(WriteJson(own.cards), WriteJson(stored.cards));
        EXPECT_EQ(own.carsUnlocked, stored.carsUnlocked);
        EXPECT_EQ(own.weaponsUnlocked, stored.weaponsUnlocked);
        ASSERT_EQ(own.story.chapters.size(), stored.story.chapters.size());
        EXPECT_EQ(own.story.chapters[0].stars, stored.story.chapters[0].stars);
        auto& chests = server->Offer().Settings().story.chapters[0].chests;
        auto mine = MenuStoryStarsReward::CreateStarsRewardData(own.story.chapters[0], chests);
        auto theirs = MenuStoryStarsReward::CreateStarsRewardData(stored.story.chapters[0], chests);
        EXPECT_EQ(mine.stars, theirs.stars);
        for (size_t i = 0; i < chests.size(); ++i) {
            EXPECT_EQ(mine.lootboxes[i].userOpened, theirs.lootboxes[i].userOpened) << i;
            EXPECT_EQ(MenuStoryStarsReward::CanOpen(mine, i), MenuStoryStarsReward::CanOpen(theirs, i)) << i;
        }
    }

    std::string id;
    DataController* store = nullptr;
    MenuStoryStageRaceUpdate* update = nullptr;
    MenuStoryStarsRewardLootbox* chest = nullptr;
};

TEST_F(StoryResultTest, TheMenuEndsAtTheServersPurseStarsAndChests) {
    id = SignUp();
    Run(Done(store->LoadApiSettings()));
    ASSERT_TRUE(store->settings);
    ASSERT_FALSE(Run(store->GetUserData()));
    int before = store->user->silverCoin;

    // The first win, its silver doubled on the end screen: the wallet gets both once the menu takes it over.
    Win(1, true, false, true);
    EXPECT_TRUE(update->Actived());
    EXPECT_FALSE(store->storyRaceResult) << "applied once";
    EXPECT_EQ(store->user->silverCoin - before, 2 * server->Offer().Settings().story.chapters[0].stages[0].silver);
    ExpectAsStored();

    // A replay of the same stage pays its share; two more stages bring the first chest's stars.
    Win(1, false, true);
    EXPECT_FALSE(update->RaceResult()->firstTime);
    for (int stage = 2; stage <= 4; ++stage) Win(stage, true, true);
    ExpectAsStored();
    auto& chapter = store->user->story.chapters[0];
    auto bar = MenuStoryStarsReward::CreateStarsRewardData(chapter, store->settings->story.chapters[0].chests);
    ASSERT_TRUE(MenuStoryStarsReward::CanOpen(bar, 0)) << chapter.stars << " stars";

    // The first chest, opened from its button: the reply's contents are the server's.
    chest->Setup(1, true, bar.lootboxes[0]);
    chest->ClickOpenChest();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((chapter.chestsOpened.empty() || !chapter.chestsOpened[0]) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    RunFor(1);
    ExpectAsStored();
    EXPECT_EQ(StoredProfile(id).story.chapters[0].chestsOpened, (std::vector<bool>{true, false, false}));

    // A menu opened with nothing pending keeps the sequence it runs and applies nothing twice.
    int silver = store->user->silverCoin;
    update->Setup();
    EXPECT_EQ(store->user->silverCoin, silver);
}

} // namespace
} // namespace gf::test

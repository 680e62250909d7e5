// Story races: each report pays its stage's gas; a victory moves the chapter on, and its stars, chests and
// doubled silver count once.

#include "core/data/utilities/DateUtilities.h"
#include "server/ServerTest.h"

namespace gf::test {
namespace {

class StoryTest : public ServerTest {
protected:
    const SettingsDataStory& Story() { return server->Offer().Settings().story; }
    /// Gas in the stored tank, as the gas panel counts it.
    int Gas(const std::string& id) {
        auto gas = StoredProfile(id).story.gas;
        auto full = DateUtilities::ParseDate(gas->completeAt);
        int64_t unit = int64_t(Story().gas.minutesToGain) * 60'000;
        int64_t left = std::max<int64_t>(0, DateUtilities::ConvertToTimestamp(*full) - now);
        return Story().gas.max - int((left + unit - 1) / unit);
    }
    void FillTank(const std::string& id) {
        EditProfile(id, [&](UserData& p) { p.story.gas->completeAt = FormatTimeNow(); });
    }
    std::string FormatTimeNow() { return server::FormatTime(now); }
};

TEST_F(StoryTest, VictoriesWalkAChapterAndPayInFullOnce) {
    std::string id = SignUp();
    auto& stage1 = Story().chapters[0].stages[0];
    auto& stage3 = Story().chapters[0].stages[2];
    ASSERT_EQ(stage3.objectives.size(), 2u);
    int silver = StoredProfile(id).silverCoin;

    EXPECT_EQ(Run(web->StoryVictoryRace(1, 2, true, true)).error->code, 403); // not reached yet
    EXPECT_EQ(Run(web->StoryVictoryRace(2, 1, true, true)).error->code, 403); // chapter locked
    EXPECT_EQ(Run(web->StoryVictoryRace(1, 11, true, true)).error->code, 404);

    // A stage without objectives is won with its three stars, whatever the race reports of them.
    ASSERT_TRUE(stage1.objectives.empty());
    auto won = Run(web->StoryVictoryRace(1, 1, false, false));
    ASSERT_FALSE(won.error) << won.error->message;
    EXPECT_TRUE(won.data->firstTime);
    EXPECT_EQ(won.data->stars, 3);
    EXPECT_EQ(won.data->rewards.silver, stage1.silver);
    EXPECT_EQ(Gas(id), Story().gas.max - stage1.gasCost);
    auto stored = StoredProfile(id);
    EXPECT_EQ(stored.silverCoin, silver + stage1.silver);
    EXPECT_EQ(stored.story.chapters[0].currentStage, 2);
    EXPECT_EQ(stored.xp, server->Offer().Rules().story.victoryExperience);

    // Again: a share of the silver, rounded up, and no new star.
    FillTank(id);
    won = Run(web->StoryVictoryRace(1, 1, true, true));
    ASSERT_FALSE(won.error);
    EXPECT_FALSE(won.data->firstTime);
    EXPECT_EQ(won.data->stars, 3);
    EXPECT_EQ(won.data->rewards.silver, int(std::ceil(stage1.silver * Story().rewardRepetitionPct)));
    EXPECT_EQ(StoredProfile(id).story.chapters[0].currentStage, 2);

    // Objectives met once stay met; each is a star.
    FillTank(id);
    ASSERT_FALSE(Run(web->StoryVictoryRace(1, 2, true, true)).error);
    won = Run(web->StoryVictoryRace(1, 3, true, false));
    ASSERT_FALSE(won.error);
    EXPECT_EQ(won.data->stars, 8);
    FillTank(id);
    won = Run(web->StoryVictoryRace(1, 3, false, true));
    EXPECT_EQ(won.data->stars, 9);
    EXPECT_EQ(won.data->stageData->objectives, (std::vector<bool>{true, true}));

    // A defeat takes gas and nothing else; an empty tank refuses the report.
    FillTank(id);
    auto before = StoredProfile(id);
    auto lost = Run(web->StoryDefeatRace(1, 3));
    ASSERT_FALSE(lost.error) << lost.error->message;
    EXPECT_EQ(Gas(id), Story().gas.max - stage3.gasCost);
    EXPECT_EQ(StoredProfile(id).silverCoin, before.silverCoin);
    EditProfile(id, [&](UserData& p) { p.story.gas->completeAt = server::FormatTime(now + 24 * 3'600'000); });
    EXPECT_EQ(Run(web->StoryVictoryRace(1, 3, true, true)).error->code, 402);
    EXPECT_EQ(Run(web->StoryDefeatRace(1, 3)).error->code, 402);

    // The advert's gas for a retry: the stage's cost, a few times a day.
    auto bonus = Run(web->StoryGasBonus(1, 3));
    ASSERT_FALSE(bonus.error) << bonus.error->message;
    EXPECT_EQ(Gas(id), stage3.gasCost);
}

TEST_F(StoryTest, TheBossCompletesTheChapterAndStarChestsOpenInOrderOnce) {
    std::string id = SignUp();
    auto& chapter = Story().chapters[0];
    int stages = int(chapter.stages.size());
    for (int s = 1; s <= stages; ++s) {
        FillTank(id);
        auto won = Run(web->StoryVictoryRace(1, s, true, true));
        ASSERT_FALSE(won.error) << s << ": " << won.error->message;
        if (s == stages) {
            EXPECT_TRUE(won.data->completed);
            EXPECT_TRUE(chapter.stages[size_t(s - 1)].final);
        }
    }
    auto stored = StoredProfile(id);
    ASSERT_EQ(stored.story.chapters.size(), 2u);
    EXPECT_TRUE(stored.story.chapters[0].completed);
    EXPECT_EQ(stored.story.chapters[1].currentStage, 1);
    int stars = stored.story.chapters[0].stars;
    int reachable = 0;
    // Three for each stage, one for the boss and the chapter it completes.
    for (auto& stage : chapter.stages) reachable += stage.final ? 1 : 3;
    EXPECT_EQ(stars, reachable);

    for (size_t n = 0; n < chapter.chests.size(); ++n) {
        auto opened = Run(web->StoryOpenChest(1));
        ASSERT_FALSE(opened.error) << opened.error->message;
        ASSERT_EQ(opened.data->items.size(), 1u);
        EXPECT_EQ(opened.data->items[0].chestId, chapter.chests[n].id);
    }
    EXPECT_EQ(Run(web->StoryOpenChest(1)).error->code, 409);
    EXPECT_EQ(StoredProfile(id).story.chapters[0].chestsOpened, (std::vector<bool>{true, true, true}));
    // A chapter with too few stars keeps its chest shut.
    EXPECT_EQ(Run(web->StoryOpenChest(2)).error->code, 403);
}

TEST_F(StoryTest, AVictorysSilverIsDoubledOnceWhileTheOfferLasts) {
    std::string id = SignUp();
    EXPECT_EQ(Run(web->StoryRaceDoubleReward()).error->code, 409);
    auto won = Run(web->StoryVictoryRace(1, 1, true, true));
    ASSERT_FALSE(won.error);
    int silver = StoredProfile(id).silverCoin;
    auto doubled = Run(web->StoryRaceDoubleReward());
    ASSERT_FALSE(doubled.error) << doubled.error->message;
    EXPECT_EQ(doubled.data->silver, won.data->rewards.silver);
    EXPECT_EQ(StoredProfile(id).silverCoin, silver + won.data->rewards.silver);
    EXPECT_EQ(Run(web->StoryRaceDoubleReward()).error->code, 409);

    FillTank(id);
    ASSERT_FALSE(Run(web->StoryVictoryRace(1, 1, true, true)).error);
    now += int64_t(server->Offer().Rules().story.doubleMinutes + 1) * 60'000;
    EXPECT_EQ(Run(web->StoryRaceDoubleReward()).error->code, 409);
}

} // namespace
} // namespace gf::test

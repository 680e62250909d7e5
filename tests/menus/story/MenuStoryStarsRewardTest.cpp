// A chapter's star-chest bar: how far the stars fill it, and which chest may be opened.

#include "menus/story/MenuStoryStarsReward.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// A chest's id and the stars it needs, in rising order.
const std::vector<SettingsDataStoryChapterChest> kChests{{1, 5}, {2, 10}, {3, 15}};

// With three chests a stretch is a third of the bar, whatever number of stars it spans. For 7
// stars the first 5 fill one third, and the other 2 of the next 5 add two fifths of a third, about
// 0.467 in all. Past the last chest the fill stays at 1, as 40 stars show.
TEST(MenuStoryStarsReward, EachChestOwnsAnEqualStretchOfTheBar) {
    struct Case {
        int stars;
        float fill;
    } cases[] = {{0, 0},         {7, 1.0f / 3 + (2.0f / 5) / 3},  {5, 1.0f / 3},
                 {10, 2.0f / 3}, {12, 2.0f / 3 + (2.0f / 5) / 3}, {15, 1},
                 {40, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(MenuStoryStarsReward::CalculateStarsFill(c.stars, kChests), c.fill, 1e-5) << c.stars;
    // Without chests there is no stretch to fill, and the result is exactly 0.
    EXPECT_EQ(MenuStoryStarsReward::CalculateStarsFill(3, {}), 0);
}

TEST(MenuStoryStarsReward, ChestsOpenStrictlyInOrderOnceTheirStarsAreReached) {
    UserDataStoryChapter chapter;
    chapter.stars = 12;
    // The record may list fewer flags than the settings list chests.
    chapter.chestsOpened = {false};
    auto bar = MenuStoryStarsReward::CreateStarsRewardData(chapter, kChests);
    ASSERT_EQ(bar.lootboxes.size(), 3u);
    EXPECT_EQ(bar.stars, 12);
    EXPECT_EQ(bar.lootboxes[1].chestId, 2);
    EXPECT_EQ(bar.lootboxes[1].stars, 10);
    EXPECT_TRUE(MenuStoryStarsReward::CanOpen(bar, 0));
    // 12 stars cover this chest's 10, so it is the order that keeps it shut and not the stars.
    EXPECT_FALSE(MenuStoryStarsReward::CanOpen(bar, 1)) << "the first is still shut";
    EXPECT_FALSE(MenuStoryStarsReward::CanOpen(bar, 2));

    chapter.chestsOpened = {true, false, false};
    bar = MenuStoryStarsReward::CreateStarsRewardData(chapter, kChests);
    EXPECT_FALSE(MenuStoryStarsReward::CanOpen(bar, 0)) << "opened once";
    EXPECT_TRUE(MenuStoryStarsReward::CanOpen(bar, 1));
    EXPECT_FALSE(MenuStoryStarsReward::CanOpen(bar, 2)) << "15 stars needed";
    // An index past the last chest is answered with false.
    EXPECT_FALSE(MenuStoryStarsReward::CanOpen(bar, 3));

    chapter.stars = 0;
    chapter.chestsOpened = {};
    bar = MenuStoryStarsReward::CreateStarsRewardData(chapter, kChests);
    // An empty flag list is accepted too: with no stars reached, no chest opens.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(MenuStoryStarsReward::CanOpen(bar, i));
}

} // namespace
} // namespace gf

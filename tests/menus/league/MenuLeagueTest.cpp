/*
 * Checks the season league screen from two sides: a table test of the static width and scroll
 * formulas, which needs no scene, and fixture tests that open the menu on a made-up season and
 * read what the built items show. The fixture fills user and settings before the first frame and
 * calls Setup afterwards, so its tests differ in division count, number of thresholds, entered
 * state and score. The width of the real score line is compared with the same formula the table
 * covers.
 */
#include "menus/league/MenuLeague.h"

#include "core/data/DataController.h"
#include "menus/league/MenuPlayerLeague.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

// For an entered league the width is (division - 1 + share) * step + 4885, with share = (score -
// min) / (max - min). Score 350 between 250 and 450 in division 3 gives 2.5 steps. Past its
// threshold the top division adds half an item instead, and a league not entered has a fixed 4800.
TEST(MenuLeague, TheScoreLineReachesThePlayersPlaceBetweenTheDivisions) {
    const float w = 236, step = w + MenuLeague::ITEM_SPACE;
    struct Case {
        const char* what;
        bool active;
        int division, score, min, max;
        bool isMax;
        float width;
    } cases[] = {
        {"not entered", false, 4, 480, 450, 700, false, 4800},
        {"exactly on a threshold: the start of its item", true, 3, 250, 250, 450, false, 2 * step + 4885},
        {"half way to the next", true, 3, 350, 250, 450, false, 2.5f * step + 4885},
        {"top division past its threshold", true, 10, 3000, 2200, 2700, true, 9 * step + 4885 + w / 2},
        {"top division on its threshold", true, 10, 2700, 2200, 2700, true, 9 * step + 4885},
        {"no range to grow along", true, 0, 0, 0, 0, false, -step + 4885},
    };
    for (const auto& c : cases) {
        float width = MenuLeague::ScoreLineWidth(c.active, c.division, c.score, c.min, c.max, c.isMax, w);
        // In the last row min equals max, where a plain share would be 0 / 0. This check names a
        // NaN or an infinity before the widths are compared.
        EXPECT_TRUE(std::isfinite(width)) << c.what;
        EXPECT_FLOAT_EQ(width, c.width) << c.what;
    }
    // The position is (division - 1) / 9, so division 4 gives 3/9. Division 0 would come out at
    // -1/9 and has to be held at 0.
    EXPECT_FLOAT_EQ(MenuLeague::ScrollPosition(1), 0);
    EXPECT_FLOAT_EQ(MenuLeague::ScrollPosition(10), 1);
    EXPECT_FLOAT_EQ(MenuLeague::ScrollPosition(4), 3.0f / 9);
    EXPECT_FLOAT_EQ(MenuLeague::ScrollPosition(0), 0);
}

struct LeagueScreen : ::testing::Test {
    test::StandaloneScene game;

    /// The shipped menu scene with a profile in the league and `divisions` divisions in the settings.
    MenuLeague& Open(int divisions, int thresholds, bool active, int score) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("league-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.settings = std::make_shared<SettingsData>();
        store.settings->season.finishedAt = "2030-01-01T00:00:00.000Z";
        for (int i = 1; i <= divisions; ++i) {
            SettingsSeasonLeagueDivision d;
            d.division = i;
            SettingsSeasonLeagueDivisionReward money, box;
            // The rewards vary so that a mix-up between divisions shows. Chest ids are 1 for
            // divisions 1 to 4, 2 for 5 to 8 and 3 for 9 and 10, while chest counts cycle through
            // 2, 3, 1.
            money.type = i < 6 ? "silver" : "gold";
            money.value = 100 * i;
            box.type = "chest";
            box.value = 1 + i % 3;
            box.details.chest = RewardItemChest{};
            box.details.chest->id = 1 + (i - 1) / 4;
            d.rewards = {money, box};
            store.settings->season.league.divisions.push_back(d);
        }
        auto& league = store.user->season.league;
        league.active = active;
        league.score = score;
        league.divisions = std::make_shared<UserDataSeasonLeagueDivisions>();
        // Thresholds run 0, 100, 200 and so on. Their number is independent of the number of
        // divisions in the settings.
        for (int i = 0; i < thresholds; ++i) league.divisions->scores.push_back(i * 100);
        game.Frame();
        EXPECT_TRUE(MenuLeague::data);
        MenuLeague::data->Setup();
        game.Frame();
        return *MenuLeague::data;
    }
    // A null reference counts as hidden.
    static bool Shown(const Ref<Node>& n) { return n && n->ActiveSelf(); }
};

TEST_F(LeagueScreen, EachDivisionShowsItsThresholdShareAndRewardsAndOnlyThePlayersIsMarked) {
    MenuLeague& screen = Open(10, 10, true, 350);
    ASSERT_EQ(screen.rewardScripts.size(), 10u);
    EXPECT_EQ(screen.scoreTotalText->text, "350");
    for (int i = 0; i < 10; ++i) {
        auto& item = *screen.rewardScripts[size_t(i)];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(item.scoreText->text, std::to_string(i * 100));
        // The share falls by ten per division: TOP 100% for the first, 110 - 100 = TOP 10% for the
        // tenth.
        EXPECT_EQ(item.topLocalizeStringEvent->ShownText(), "TOP " + std::to_string(110 - 10 * (i + 1)) + "%");
        auto& rewards = *item.rewardsScript;
        EXPECT_EQ(rewards.moneyValueText->text, std::to_string(100 * (i + 1)));
        EXPECT_EQ(Shown(rewards.currentDivisionObj), i == 3); // 350 is in the fourth division (300..400)
        int shownBoxes = 0;
        for (auto& box : rewards.boxes)
            if (Shown(box.obj)) {
                ++shownBoxes;
                // `i` starts at 0 here but at 1 in Open, hence i / 4 against (i - 1) / 4 there.
                EXPECT_EQ(box.id, 1 + i / 4);
            }
        EXPECT_EQ(shownBoxes, 1);
        EXPECT_EQ(rewards.boxValueText->text, "x<size=140%>" + std::to_string(1 + (i + 1) % 3));
    }
    float w = screen.rewardScripts[0]->node().Get<RectTransform>()->size.x;
    // 350 is half way from 300 to 400 in division 4: three whole steps and a half.
    EXPECT_FLOAT_EQ(screen.scoreLine->size.x, 3.5f * (w + 120) + 4885);
}

// Six divisions meet eight thresholds, and the settings decide how many items are built. The score
// of 350 would mark the fourth if the league had been entered.
TEST_F(LeagueScreen, AnUnenteredLeagueMarksNoDivisionAndFewerDivisionsBuildFewerItems) {
    MenuLeague& screen = Open(6, 8, false, 350);
    EXPECT_EQ(screen.rewardScripts.size(), 6u);
    for (auto& item : screen.rewardScripts) EXPECT_FALSE(Shown(item->rewardsScript->currentDivisionObj));
    EXPECT_FLOAT_EQ(screen.scoreLine->size.x, 4800);
}

} // namespace
} // namespace gf

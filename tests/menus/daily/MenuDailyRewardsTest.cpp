// The shipped daily-rewards pop-up on the menu scene against a listener answering as the game server would:
// when the launch opens it, how its week is drawn, and what each claim sends.

#include "menus/daily/MenuDailyRewards.h"
#include "core/data/DataController.h"
#include "flow/scenes/SceneLoader.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
#include "support/MenuServerScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf {
namespace {

// Puts the daily-rewards pop-up through a launch, the drawing of its week and its claims, with an
// HTTP listener giving the replies. Each test goes through Start, which opens the menu scene and
// fills the profile, the launch message and a seven-day ladder before stepping a frame. The tests
// then act on the pop-up through its static instance and read back three things: whether it is
// open, what the listener received and what the shared profile holds.
DailyRewardsRewardItem Day(const char* type, int value, int chest = 0) {
    DailyRewardsRewardItem item;
    item.type = type;
    item.value = value;
    // Chest id 0 leaves the chest detail unset, so a silver or gold day carries only its type and
    // value.
    if (chest) item.details.chest = RewardItemChest{chest};
    return item;
}

struct DailyRewards : ::testing::Test, test::MenuServerScene {
    // The day counts from 1, so day 4 is item 3 of the ladder. The function must stay void because
    // the ASSERT macros return from it without a value.
    void Start(const std::string& message, int xp, int day, bool canRescue) {
        auto& store = OpenMenu("daily-");
        MenuScene().CreateRoot("Loader").Add<SceneLoader>().lastSceneMessage = message;
        store.user->xp = xp;
        store.user->silverCoin = 100;
        store.user->rewards.dailyRewards = {day, canRescue};
        store.settings->reward.dailyRewards.items = {Day("silver", 300), Day("silver", 500),  Day("gold", 15),
                                                     Day("chest", 1, 2), Day("silver", 1200), Day("gold", 25),
                                                     Day("gold", 60)};
        game.Frame();
        ASSERT_TRUE(MenuDailyRewards::Instance && MenuRewardsStart::Instance && MenuMain::data);
    }
    // Looked up on each call, since a test that loops over cases calls Start again and a kept
    // reference could point at the earlier scene's pop-up.
    MenuDailyRewards& pop() { return *MenuDailyRewards::Instance; }
    bool Shown(const Ref<Node>& n) { return n && n->ActiveSelf(); }
};

TEST_F(DailyRewards, OnlyALaunchOfAPlayerPastTheTutorialWithARewardWaitingOpensThePopUp) {
    struct Case {
        const char* message;
        int xp;
        bool canRescue;
        bool opens;
    };
    // The first row is the one that opens; every other row changes a single field of it, so a
    // failure names the condition that was missed.
    for (Case c : {Case{"START", 80, true, true}, Case{"START", 0, true, false}, Case{"COMPETITIVE", 80, true, false},
                   Case{"", 80, true, false}, Case{"START", 80, false, false}}) {
        SCOPED_TRACE(std::string(c.message) + " xp " + std::to_string(c.xp) + (c.canRescue ? " waiting" : ""));
        Start(c.message, c.xp, 3, c.canRescue);
        MenuMain::data->StartMainMenu();
        ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction; }));
        // The condition never holds, so this runs to its limit and lets a late pop-up appear
        // before the check that none did.
        Until([] { return false; }, 1);
        EXPECT_EQ(pop().Active(), c.opens);
        EXPECT_EQ(MenuRewardsStart::Instance->Active(), c.opens) << "the step waits for the pop-up only";
    }
}

TEST_F(DailyRewards, TheWeekShowsTakenDaysTodayAndWhatEachDayPays) {
    Start("START", 80, 4, true);
    pop().OpenDailyRewards();
    ASSERT_EQ(pop().items.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        auto& tile = *pop().items[std::size_t(i)];
        EXPECT_EQ(tile.day, i + 1);
        std::string caption = "DAY " + std::to_string(i + 1);
        // The caption is polled instead of read once, as localized text may arrive some frames
        // after the opening.
        EXPECT_TRUE(Until([&] { return tile.dayLocalizeStringEvent->ShownText() == caption; }, 2)) << caption;
    }
    EXPECT_EQ(pop().currentItem.Get(), pop().items[3].Get());
    auto& silver = *pop().items[1];
    EXPECT_TRUE(Shown(silver.currencySilver));
    EXPECT_FALSE(Shown(silver.currencyGold));
    EXPECT_EQ(silver.currencySilverValue->text, "500");
    auto& chest = *pop().items[3];
    EXPECT_TRUE(Shown(chest.boxes));
    // The day's chest id is 2, so the second box shows and the first stays hidden.
    EXPECT_TRUE(Shown(chest.box2));
    EXPECT_FALSE(Shown(chest.box1));
    EXPECT_FALSE(Shown(chest.currency));
    // The seventh day keeps its own art, whatever the ladder pays.
    EXPECT_FALSE(Shown(pop().items[6]->currency));
    EXPECT_FALSE(pop().rewardButtonDouble->interactable) << "until an advert is ready";
}

TEST_F(DailyRewards, EachClaimSendsOnceWhetherDoubledAndAFailureSaysSo) {
    struct Case {
        bool isDouble;
        int status;
        std::string body;
        // The balance expected from a start of 100: 100 + 300 = 400, doubled 100 + 600 = 700, and
        // still 100 after the refusal.
        int silver;
    };
    const Case cases[] = {
        {false, 200, R"({"success":true,"data":{"items":[{"type":"silver","silver":300}]}})", 400},
        {true, 200, R"({"success":true,"data":{"items":[{"type":"silver","silver":600}]}})", 700},
        {false, 500, R"({"success":false,"error":{"code":1,"message":"down"}})", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isDouble ? "doubled" : "plain") + " " + std::to_string(c.status));
        Start("START", 80, 1, true);
        listener->Reply(c.status, {}, c.body);
        pop().OpenDailyRewards();
        if (c.isDouble) {
            // Both calls come before another frame, so the second one meets a claim still under
            // way and must add no request.
            pop().DoubleRewards(true);
            pop().DoubleRewards(true);
        } else {
            pop().ClickReward();
            pop().ClickReward();
        }
        ASSERT_TRUE(Until([&] { return !pop().Active(); }));
        // A click after the pop-up has closed must not send either; the count of one below covers
        // all three clicks.
        pop().ClickReward();
        game.Frame();
        auto requests = listener->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].target, "/users/rewards/daily-rewards/rescue");
        std::string body = requests[0].body;
        // Spaces are dropped so that the comparison does not depend on how the JSON writer spaces
        // its output.
        body.erase(std::remove(body.begin(), body.end(), ' '), body.end());
        EXPECT_EQ(body, c.isDouble ? R"({"isDouble":true})" : R"({"isDouble":false})");
        EXPECT_EQ(DataController::data->user->silverCoin, c.silver);
    }
}

TEST_F(DailyRewards, AnAdvertNotWatchedLeavesThePopUpUp) {
    Start("START", 80, 2, true);
    pop().OpenDailyRewards();
    // False stands for an advert that was not watched: no claim goes out and the player can still
    // take the plain reward.
    pop().DoubleRewards(false);
    Until([] { return false; }, 1);
    EXPECT_TRUE(pop().Active());
    EXPECT_TRUE(listener->Requests().empty());
}

} // namespace
} // namespace gf

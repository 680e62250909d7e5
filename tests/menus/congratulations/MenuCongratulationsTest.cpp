// The shipped menu scene with a profile whose rewards wait, against a listener answering as the game server
// would, or failing: the order of the pop-ups, their claims, and the hub opening after them.

#include "menus/congratulations/MenuCongratulations.h"
#include "core/data/DataController.h"
#include "menus/hub/MenuMain.h"
#include "menus/league/MenuLeague.h"
#include "menus/reveal/MenuLootBox.h"
#include "support/MenuServerScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Rewards are marked as waiting on the user record, and the pop-ups are followed through the
// claims they send to a local listener. A test calls Start, sets the reply and the waiting
// rewards, and only then StartMainMenu, which is when the pop-ups look for something to show.
// Closing a view sends its claim to one of the four paths below, and the next view follows whether
// the claim paid or not. Until steps the scene until a condition holds or its limit runs out.
const char* const LEVEL = "/users/xp/reward";
const char* const RANK = "/users/rewards/trophy-road/rank/rescue";
const char* const LEAGUE = "/users/rewards/season/league/rescue";
const char* const PASS = "/users/rewards/season/battle-pass/rescue/all";

// One silver item per claim: with 50 each, four claims take the 100 silver that Start gives to
// 300.
std::string SilverReply(int silver) {
    return R"({"success":true,"data":{"items":[{"type":"silver","silver":)" + std::to_string(silver) + "}]}}";
}

struct Congratulations : ::testing::Test, test::MenuServerScene {
    // May be called again within a test, as the loops do. server(), user() and pop() look their
    // objects up at each call, so they follow the newest scene where a kept reference would not.
    void Start() {
        auto& store = OpenMenu("congrats-");
        store.user->silverCoin = 100;
        store.user->xp = 80;
        // Three divisions give the league row a list to look its division up in, and an end to run
        // past.
        store.settings->season.league.divisions.resize(3);
        game.Frame();
        ASSERT_TRUE(MenuCongratulations::data && MenuMain::data);
    }
    test::HttpListener& server() { return *listener; }

    UserData& user() { return *DataController::data->user; }
    MenuCongratulations& pop() { return *MenuCongratulations::data; }

    // Fills in all four kinds at once. The false that closes both last-season records goes with
    // HasLeagueRewards and HasBattlePassRewards being true as long as no claim has paid.
    void AllPending() {
        user().hasLevelReward = true;
        user().rewards.trophyRoad = std::make_shared<UserDataRewardsTrophyRoad>();
        user().rewards.trophyRoad->rank = 2;
        user().rewards.trophyRoad->canRescue = true;
        user().season.league.lastSeason = UserDataSeasonLeagueLastSeason{2, 340, false};
        user().season.battlePass = std::make_shared<UserDataSeasonBattlePass>();
        user().season.battlePass->lastSeason = UserDataSeasonBattlePassLastSeason{12, false};
    }
    bool Shown(const Ref<Node>& view) { return view && view->ActiveSelf(); }
    /// The view that is up, by its order; -1 when none.
    int ShownView() {
        // The order of this array is the order in which the pop-ups must come, so the index found
        // can be compared with the loop counter.
        const Ref<Node>* views[] = {&pop().playerLevelUpObj, &pop().trophiesBadgeUpObj, &pop().leagueRewardsObj,
                                    &pop().battlePassRewardsObj};
        for (int i = 0; i < 4; ++i)
            if (Shown(*views[i])) return i;
        return -1;
    }
    bool Until(const std::function<bool()>& condition, double limit = 10) {
        return MenuServerScene::Until(condition, limit);
    }
    // Lists the request paths in the order they are kept by the listener, so one comparison checks
    // the order, the number and the kind of claims.
    std::vector<std::string> Targets() {
        std::vector<std::string> out;
        for (auto& r : server().Requests()) out.push_back(r.target);
        return out;
    }
};

TEST_F(Congratulations, AllFourComeInOrderThenTheHubOpensWhetherTheClaimsPayOrFail) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool fails;
    };
    // The third row is a success that carries no items. It must end like a failure, with the
    // reward still waiting.
    const Case cases[] = {
        {"every claim pays", 200, SilverReply(50), false},
        {"every claim fails", 500, R"({"success":false,"error":{"code":1,"message":"down"}})", true},
        {"every claim grants nothing", 200, R"({"success":true,"data":{}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool fails = c.fails;
        Start();
        // The counter would otherwise carry the reveals of the paying case into the failing ones.
        revealTaps = 0;
        server().Reply(c.status, {}, c.body);
        AllPending();
        MenuMain::data->StartMainMenu();
        ASSERT_TRUE(pop().Active());
        for (int view = 0; view < 4; ++view) {
            // The view must be fully open before it is closed, hence the wait on opened and not on
            // Active.
            ASSERT_TRUE(Until([&] { return pop().opened; })) << view;
            EXPECT_EQ(ShownView(), view);
            EXPECT_TRUE(MenuMain::data->inTransaction) << "the hub waits for the pop-ups";
            pop().Close();
            // Waiting for exactly one more request ties each claim to the view just closed, before
            // the next view is looked at.
            ASSERT_TRUE(Until([&] { return int(server().Requests().size()) == view + 1; }));
        }
        ASSERT_TRUE(Until([&] { return !pop().Active(); }));
        EXPECT_EQ(Targets(), (std::vector<std::string>{LEVEL, RANK, LEAGUE, PASS}));
        EXPECT_EQ(ShownView(), -1);
        // The hub's transaction may end some frames after the last pop-up, so it gets a wait of
        // its own.
        ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction; }));
        EXPECT_EQ(MenuMain::data->currentMenu, &MenuMain::data->mainElement);
        // The reveal is seen through its taps: a claim that brought nothing must not open one.
        EXPECT_EQ(revealTaps > 0, !fails) << "what a claim brings is revealed";
        if (fails) {
            // Nothing changed, so all four are waiting again at the next start.
            EXPECT_EQ(user().silverCoin, 100);
            EXPECT_TRUE(user().hasLevelReward);
            EXPECT_TRUE(MenuCongratulationsLeagueRewards::HasLeagueRewards(user()));
            EXPECT_TRUE(MenuCongratulationsBattlePassRewards::HasBattlePassRewards(user()));
        } else {
            EXPECT_EQ(user().silverCoin, 300);
            EXPECT_FALSE(user().hasLevelReward) << "a paid level reward is not claimed again";
            EXPECT_FALSE(MenuCongratulationsLeagueRewards::HasLeagueRewards(user()));
            EXPECT_FALSE(MenuCongratulationsBattlePassRewards::HasBattlePassRewards(user()));
        }
    }
}

TEST_F(Congratulations, NothingWaitingEndsAtOnce) {
    Start();
    MenuMain::data->StartMainMenu();
    // Checked before any frame has run, so an empty round of pop-ups costs the hub no wait.
    EXPECT_FALSE(pop().Active()) << "in the same frame";
    EXPECT_EQ(ShownView(), -1);
    game.Frame();
    EXPECT_TRUE(server().Requests().empty());
}

TEST_F(Congratulations, ADoubleTapClaimsOnce) {
    Start();
    server().Reply(200, {}, SilverReply(50));
    user().hasLevelReward = true;
    MenuMain::data->StartMainMenu();
    ASSERT_TRUE(Until([&] { return pop().opened; }));
    // Repeated input comes in three ways: twice in one frame, again a frame later while the claim
    // may be under way, and once more after the pop-up has gone.
    pop().Close();
    pop().Close();
    game.Frame();
    pop().Close();
    pop().Click();
    ASSERT_TRUE(Until([&] { return !pop().Active(); }));
    pop().Click();
    // The condition never holds, so this simply lets time pass, enough for a stray second claim to
    // reach the listener. The result is ignored on purpose.
    Until([] { return false; }, 1);
    EXPECT_EQ(Targets(), std::vector<std::string>{LEVEL});
    EXPECT_EQ(user().silverCoin, 150);
}

TEST_F(Congratulations, RankUpShowsTheNextRankOrTheTopAndLeagueRowsStayInsideTheDivisions) {
    struct Case {
        bool rankMax;
        int division;
    };
    // The first row uses a division inside the three that Start sets up, the second one far past
    // them.
    for (Case c : {Case{false, 2}, Case{true, 9}}) {
        SCOPED_TRACE(c.rankMax ? "last rank" : "a rank below the last");
        Start();
        // The claims fail here, which does not hold up the sequence: the league view still follows
        // the rank view.
        server().Reply(500, {}, "");
        user().rewards.trophyRoad = std::make_shared<UserDataRewardsTrophyRoad>();
        user().rewards.trophyRoad->rank = c.rankMax ? 13 : 3;
        user().rewards.trophyRoad->rankMax = c.rankMax;
        user().rewards.trophyRoad->canRescue = true;
        user().season.league.lastSeason = UserDataSeasonLeagueLastSeason{c.division, 777, false};
        MenuMain::data->StartMainMenu();
        ASSERT_TRUE(Until([&] { return pop().opened; }));
        EXPECT_EQ(ShownView(), 1);
        EXPECT_EQ(Shown(pop().trophiesBadgeUpLastObj), c.rankMax);
        EXPECT_EQ(Shown(pop().trophiesBadgeUpNextObj), !c.rankMax);
        // Rank 3 must show 175 trophies, the point where the next rank begins.
        if (!c.rankMax) EXPECT_EQ(pop().trophiesBadgeUpNextTrophiesText->text, "175");
        // Read before the league view is set up, so that the last check can tell an untouched row
        // from a filled one.
        std::string scoreBefore = pop().leagueRewardsItemScript->scoreText->text;
        pop().Close();
        // Waits for opened to fall before waiting for it to rise. Without this step the rank
        // view's own flag could satisfy the next wait, and the league check would look at the
        // wrong view.
        ASSERT_TRUE(Until([&] { return !pop().opened; }));
        ASSERT_TRUE(Until([&] { return pop().opened; }));
        EXPECT_EQ(ShownView(), 2);
        // A division past the settings' list leaves the row as it was.
        EXPECT_EQ(pop().leagueRewardsItemScript->scoreText->text, c.division <= 3 ? "777" : scoreBefore);
    }
}

} // namespace
} // namespace gf

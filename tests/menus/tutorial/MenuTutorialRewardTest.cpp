// The tutorial's reward at the menu start after the tutorial race, against a listener answering as the game
// server would: who claims it, what it grants, and that the hub waits for it.

#include "menus/tutorial/MenuTutorialReward.h"
#include "core/data/DataController.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
#include "support/MenuServerScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

struct TutorialReward : ::testing::Test, test::MenuServerScene {
    // The flag and the balance are set before the first frame. The claim itself begins later, with
    // StartMainMenu(), which leaves the test room to queue the server's answer in between.
    void Start(bool justCompleted, int xp) {
        auto& store = OpenMenu("tutorial-reward-");
        store.user->xp = xp;
        store.user->silverCoin = 100;
        if (justCompleted) store.CompleteRaceTutorial();
        game.Frame();
        ASSERT_TRUE(MenuTutorialReward::Instance && MenuMain::data);
    }
};

TEST_F(TutorialReward, OnlyANewPlayerJustOutOfTheTutorialClaimsAndTheFlagGoesEitherWay) {
    struct Case {
        bool justCompleted;
        int xp;
        int status;
        std::string body;
        int requests;
        int silver;
    };
    // 1000 silver on top of the 100 that Start() gives makes the 1100 expected of a paid claim.
    const std::string paid = R"({"success":true,"data":{"items":[{"type":"silver","silver":1000}]}})";
    // The first three cases send the claim and differ in the answer: paid, failed, and accepted
    // but empty. The last two send nothing, one because the player has xp and the other because
    // the flag was not raised.
    const Case cases[] = {
        {true, 0, 200, paid, 1, 1100},
        {true, 0, 500, R"({"success":false,"error":{"code":1,"message":"down"}})", 1, 100},
        {true, 0, 200, R"({"success":true,"data":{"items":[]}})", 1, 100},
        {true, 30, 200, paid, 0, 100},
        {false, 0, 200, paid, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.justCompleted) + " xp " + std::to_string(c.xp) + " " + c.body);
        Start(c.justCompleted, c.xp);
        // Queued before the menu starts, because the claim goes out during StartMainMenu().
        listener->Reply(c.status, {}, c.body);
        MenuMain::data->StartMainMenu();
        EXPECT_EQ(MenuTutorialReward::Instance->Active(), c.requests > 0);
        // Holds for the player with 30 xp too: the flag is cleared even when it leads to no claim.
        EXPECT_FALSE(DataController::data->IsRaceTutorialCompleted()) << "read once";
        // Covers the failed and the empty answers as well: neither may leave the hub waiting.
        ASSERT_TRUE(Until([&] { return !MenuMain::data->inTransaction; }));
        EXPECT_FALSE(MenuTutorialReward::Instance->Active()) << "the hub opens once the claim has ended";
        auto requests = listener->Requests();
        ASSERT_EQ(int(requests.size()), c.requests);
        if (c.requests) EXPECT_EQ(requests[0].target, "/tutorial/race-complete");
        EXPECT_EQ(DataController::data->user->silverCoin, c.silver);
    }
}

} // namespace
} // namespace gf

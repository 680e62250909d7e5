// The shipped hub as a player without trophies sees it: what stays hidden until the first story stage and
// what stays locked until the competitive entry opens, from the menu's start on.

#include "menus/tips/MenuOnboarding.h"
#include "core/data/DataController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "menus/hub/MenuMain.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

TEST(MenuOnboarding, HidesAndLocksByTheFirstChaptersStageRecords) {
    test::StandaloneScene game;
    game.Open(1, "onboarding", "Menu");
    struct Case {
        const char* name;
        int trophies, stages;
        bool sideShown, leagueShown, onlineOpen;
    } cases[] = {
        {"new player", 0, 0, false, false, false},
        {"first stages raced", 0, 2, true, false, false},
        {"competitive reached", 0, 3, true, true, true},
        {"trophies without stages", 4, 0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game.app->GetWorld().LoadSceneNow("Menu"));
        Scene& scene = *game.app->GetWorld().ActiveScene();
        UserData user;
        user.trophies = c.trophies;
        user.story.chapters.resize(1);
        for (int i = 0; i < c.stages; ++i)
            user.story.chapters[0].stages.push_back(std::make_shared<UserDataStoryStage>());
        if (!DataController::data) scene.CreateRoot("Data").Add<DataController>();
        DataController::data->user = std::make_shared<UserData>(user);
        game.Frame();
        ASSERT_TRUE(MenuOnboarding::Instance);
        // The menu's start sets the onboarding up; the hub's first switch then must not bring anything back.
        ASSERT_TRUE(MenuMain::data);
        MenuMain::data->StartMainMenu();
        for (int frame = 0; frame < 120; ++frame) game.Frame();
        ASSERT_FALSE(MenuMain::data->inTransaction);
        Node* side = scene.Find("Interface/Menus/Hub/Side");
        Node* league = scene.Find("Interface/Menus/Hub/Race/League");
        Node* online = scene.Find("Interface/Menus/Hub/Race/Online");
        ASSERT_TRUE(side && league && online);
        EXPECT_EQ(side->ActiveSelf(), c.sideShown);
        EXPECT_EQ(league->ActiveSelf(), c.leagueShown);
        EXPECT_EQ(online->Get<Button>()->interactable, c.onlineOpen);
        EXPECT_EQ(online->Find("Lock")->ActiveSelf(), !c.onlineOpen);
        EXPECT_EQ(MenuOnboarding::Instance->HasCompetitiveUnlocked(), c.onlineOpen);
    }
}

} // namespace
} // namespace gf

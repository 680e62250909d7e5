// The gear pass's rules on numbers (what waits to be claimed, the progress line), then the shipped menu
// scene's tracks: the tile each reward gets, the claim marks and the paid locks before and after activation.

#include "menus/gearpass/MenuGearPass.h"
#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/scene/World.h"
#include "menus/gearpass/MenuGearPassRewards.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

UserDataSeasonBattlePassRewards Claimed(int free, int paid, int extra) {
    UserDataSeasonBattlePassRewards r;
    r.free = free;
    r.paid = paid;
    r.extra = extra;
    return r;
}

TEST(MenuGearPassRules, ALevelWaitsOnATrackOrBeyondBoth) {
    struct Case {
        int freeLength, paidLength;
        UserDataSeasonBattlePassRewards claimed;
        int level;
        bool subscribed, waits;
    } cases[] = {
        {5, 7, Claimed(1, 0, 0), 3, false, true},  // free levels 2 and 3 wait
        {5, 7, Claimed(3, 0, 0), 3, false, false}, // the paid track is shut
        {5, 7, Claimed(3, 1, 0), 3, true, true},   // paid levels wait once it is open
        {5, 7, Claimed(5, 7, 0), 7, true, false},  // every track claimed, no level past them
        {5, 7, Claimed(5, 7, 0), 9, true, true},   // two levels past the longer track
        {5, 7, Claimed(5, 7, 2), 9, true, false},  // and both taken as extras
        {0, 0, Claimed(0, 0, 1), 2, false, true},  // without tracks every level is an extra
    };
    for (auto& c : cases)
        EXPECT_EQ(MenuGearPass::HasRewards(c.freeLength, c.paidLength, c.claimed, c.level, c.subscribed), c.waits)
            << c.level << " " << c.claimed.free << "/" << c.claimed.paid << "/" << c.claimed.extra;
}

TEST(MenuGearPassRules, TheLineRunsToTheLevelAndFillsTheStepInProgress) {
    auto none = Claimed(0, 0, 0);
    // Lines 100 wide with 20 between, no padding: level 2 reached, a quarter of the way to level 3.
    EXPECT_FLOAT_EQ(MenuGearPassRewards::LineWidth(5, 100, 20, 0, 0, 230, 2, 350, 200, none), 120 + 120 * 0.2f);
    // Below level 1: half a step and the share of the first.
    EXPECT_FLOAT_EQ(MenuGearPassRewards::LineWidth(5, 100, 20, 0, 0, 50, 0, 100, 0, none), 0);
    EXPECT_FLOAT_EQ(MenuGearPassRewards::LineWidth(5, 100, 20, 0, 0, 100, 0, 100, 0, none), 60);
    // Past the last line, with extra levels still to claim, the line stands full at the last level.
    EXPECT_FLOAT_EQ(MenuGearPassRewards::LineWidth(5, 100, 20, 0, 0, 900, 8, 1000, 800, Claimed(5, 5, 1)),
                    120 * 4 + 120);
}

struct MenuGearPassScreen : ::testing::Test {
    test::StandaloneScene game;
    DataController* store = nullptr;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("gear-pass-") + info->name(), "Menu");
        Scene& kept = game.app->GetWorld().Persistent();
        kept.CreateRoot("Storage").Add<Storage>().LoadGameData();
        store = &kept.CreateRoot("Data").Add<DataController>();
        store->user = std::make_shared<UserData>();
        auto pass = std::make_shared<UserDataSeasonBattlePass>();
        pass->levelSettings = {.levelBase = 100, .extraPerLevel = 50};
        pass->chips = 360; // level 3: reached at 350
        pass->rewards.free = 1;
        pass->bucket = std::make_shared<UserDataSeasonBattlePassBucket>();
        store->user->season.battlePass = pass;
        store->settings = std::make_shared<SettingsData>();
        auto& rewards = store->settings->season.battlePass.rewards;
        for (int i = 0; i < 5; ++i) {
            SettingsSeasonBattlePassPurchasesPlusReward reward;
            reward.type = "silver";
            reward.value = 100 + i;
            rewards.free.push_back(reward);
        }
        // The last two free levels give a whole car and a car part.
        SettingsDataCar predator;
        predator.id = 2;
        predator.tag = "Predator";
        store->settings->cars.push_back(predator);
        rewards.free[3].type = "car";
        rewards.free[3].details.car = RewardItemCar{2};
        rewards.free[4].type = "car_item";
        rewards.free[4].details.carItem = RewardItemCarItem{};
        for (int i = 0; i < 7; ++i) {
            SettingsSeasonBattlePassPurchasesPlusReward reward;
            reward.type = "chest";
            reward.value = 1;
            reward.details.chest = RewardItemChest{i == 6 ? 4 : 1}; // the last has no chest tile
            rewards.paid.push_back(reward);
        }
        game.app->GetWorld().LoadSceneNow("Menu");
        game.Frame();
        game.Frame();
        ASSERT_TRUE(MenuGearPass::Instance && MenuGearPassRewards::Instance);
    }
    MenuGearPassRewards& tracks() { return *MenuGearPassRewards::Instance; }
    static bool Locked(MenuGearPassRewardsItem& tile) { return tile.lockObj && tile.lockObj->ActiveSelf(); }
};

TEST_F(MenuGearPassScreen, TheLongerTrackSetsTheLevelsAndEachRewardGetsItsTile) {
    auto& pass = *MenuGearPass::Instance;
    EXPECT_EQ(pass.level, 3);
    EXPECT_EQ(pass.previusLevelChips, 350);
    EXPECT_EQ(pass.nextLevelChips, 550);
    EXPECT_EQ(pass.maxLevel, 7);
    EXPECT_EQ(tracks().levelLineScripts.size(), 7u);
    ASSERT_EQ(tracks().freeRewardsScripts.size(), 5u);
    ASSERT_EQ(tracks().paidRewardsScripts.size(), 7u);
    EXPECT_NE(dynamic_cast<MenuGearPassRewardsItemCoin*>(tracks().freeRewardsScripts[0].Get()), nullptr);
    EXPECT_EQ(tracks().GetPrefab(&store->settings->season.battlePass.rewards.free[3]),
              "menus/gear-pass/tile-car-predator")
        << "a car is found by its id among the catalogue's cars";
    EXPECT_NE(dynamic_cast<MenuGearPassRewardsItemCar*>(tracks().freeRewardsScripts[3].Get()), nullptr);
    EXPECT_NE(dynamic_cast<MenuGearPassRewardsItemCarItem*>(tracks().freeRewardsScripts[4].Get()), nullptr);
    SettingsSeasonBattlePassPurchasesPlusReward unknownCar;
    unknownCar.type = "car";
    unknownCar.details.car = RewardItemCar{99};
    EXPECT_EQ(tracks().GetPrefab(&unknownCar), tracks().emptyRewardPrefab);
    EXPECT_NE(dynamic_cast<MenuGearPassRewardsItemChest*>(tracks().paidRewardsScripts[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<MenuGearPassRewardsItemEmpty*>(tracks().paidRewardsScripts[6].Get()), nullptr)
        << "a chest id past the table gets the empty tile";
    SettingsSeasonBattlePassPurchasesPlusReward odd;
    odd.type = "car_weapon";
    EXPECT_EQ(tracks().GetPrefab(&odd), tracks().emptyRewardPrefab);
    EXPECT_EQ(tracks().GetPrefab(nullptr), tracks().emptyRewardPrefab);
}

TEST_F(MenuGearPassScreen, TheMarksFollowTheClaimsAndActivationOpensThePaidTrack) {
    auto& free = tracks().freeRewardsScripts;
    auto& paid = tracks().paidRewardsScripts;
    EXPECT_FALSE(free[0]->current);
    EXPECT_TRUE(free[1]->current) << "the next free level is the one to claim";
    EXPECT_FALSE(free[2]->current);
    for (auto& tile : paid) {
        EXPECT_TRUE(Locked(*tile));
        EXPECT_FALSE(tile->current);
    }
    ASSERT_TRUE(tracks().subscribedButton);
    EXPECT_TRUE(tracks().subscribedButton->ActiveSelf());

    // The server's pass after activation, as the reply applies it.
    RescueRewardBattlePassResponse reply;
    reply.battlepass = std::make_shared<UserDataSeasonBattlePass>(*store->user->season.battlePass);
    reply.battlepass->subscribed = true;
    store->ResolveBattlePass(reply);
    MenuGearPass::Instance->UdpdateAfterSubscribe();
    tracks().DisableBuyButton();
    for (auto& tile : paid) EXPECT_FALSE(Locked(*tile));
    EXPECT_TRUE(paid[0]->current);
    EXPECT_FALSE(paid[1]->current);
    EXPECT_FALSE(tracks().subscribedButton->ActiveSelf());

    // A free claim moves the mark one tile on.
    store->SeasonBattlePassRewardRescue(RescueRewardResponse{}, "free");
    MenuGearPass::Instance->UpdateRewardRescue();
    EXPECT_FALSE(free[1]->current);
    EXPECT_TRUE(free[2]->current);
    EXPECT_TRUE(paid[0]->current) << "the other track keeps its mark";

    // A reply without a pass leaves the player's pass alone.
    store->ResolveBattlePass(RescueRewardBattlePassResponse{});
    ASSERT_TRUE(store->user->season.battlePass);
    EXPECT_EQ(store->user->season.battlePass->rewards.free, 2);
}

} // namespace
} // namespace gf

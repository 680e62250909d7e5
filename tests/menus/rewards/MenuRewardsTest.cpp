// The trophy road's rules on numbers (slot order, bars, scroll, tile states), then the shipped menu scene's
// road built from a catalogue with a reward kind it has no tile for.

#include "menus/rewards/MenuRewards.h"
#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/scene/World.h"
#include "menus/common/MenuSprites.h"
#include "menus/hub/MenuMain.h"
#include "menus/multiplayer/MenuPlayerReward.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

using Status = MenuRewardsLoot::MenuRewardsItemStatus;

// Each merged slot says whether it is a badge and carries its index within its own list, not its
// place on the road, so both lists count up from 0 independently.
TEST(MenuRewardsRoad, BadgesAndTilesMergeByThresholdWithTheTileFirstOnATie) {
    auto slots = MenuRewards::MergeSlots({0, 50, 100, 175}, {50, 120, 200});
    std::vector<std::pair<bool, int>> got;
    for (auto& s : slots) got.push_back({s.badge, s.index});
    // By threshold the road reads 0, 50, 50, 100, 120, 175, 200. The two at 50 are tile 0 and then
    // badge 1, which is the tie this list pins down.
    std::vector<std::pair<bool, int>> want = {{true, 0},  {false, 0}, {true, 1}, {true, 2},
                                              {false, 1}, {true, 3},  {false, 2}};
    EXPECT_EQ(got, want);
}

TEST(MenuRewardsRoad, TheBarsFollowTheSlotsAndStopShortPastTheLast) {
    // The length at which the bar touches the first slot. From there each slot adds 500 whatever
    // the gap in trophies, so 10 of the 20 trophies to the second slot give 250, and 75 gives two
    // full steps plus half of the third.
    const float base = 4500;
    std::vector<int> t = {0, 20, 50, 100};
    struct Case {
        int trophies;
        float length;
    } cases[] = {
        {0, base},                   // on the first slot
        {10, base + 250},            // half way to the second
        {50, base + 1000},           // on the third
        {75, base + 1250},           // between the last two
        {100, base + 1500},          // on the last
        {125, base + 1500 + 100},    // half a last step past it
        {1000, base + 1500 + 200},   // never more than the end piece
        {-10, base - 200 + 0 * 200}, // below a first threshold of 0: nothing to divide
    };
    // Past the last slot the final gap is the measure for an end piece of 200: with 100 as the
    // last threshold and 50 before it, 125 is 25/50 of a step and adds 100.
    for (auto& c : cases) EXPECT_FLOAT_EQ(MenuRewards::LineLength(t, c.trophies), c.length) << c.trophies;
    // Below a first threshold above 0 the bar grows into the first half slot.
    EXPECT_FLOAT_EQ(MenuRewards::LineLength({40, 80}, 20), base - 200 + 100);
}

// The end piece is scaled by the last gap, which is 0 here, so a plain division would give NaN at
// 1200 and infinity at 1300. Both counts must instead yield three steps of 500 plus the whole end
// piece.
TEST(MenuRewardsRoad, TwoEqualLastThresholdsGiveAFullBarRatherThanNothing) {
    for (int trophies : {1200, 1300}) {
        float length = MenuRewards::LineLength({0, 1000, 1200, 1200}, trophies);
        EXPECT_TRUE(std::isfinite(length));
        EXPECT_FLOAT_EQ(length, 4500 + 1500 + 200) << trophies;
    }
    // A road of one slot is full once it is passed.
    EXPECT_FLOAT_EQ(MenuRewards::LineLength({50}, 60), 4500 + 200);
}

// The position runs from 0 to 1. For 45 trophies the slot that counts is the next one up, index 5
// at 50, and two slots are kept before it. Beyond the last threshold the result stops at 1, and
// three slots give 0 however far the player is.
TEST(MenuRewardsRoad, TheScrollKeepsTheSlotInViewAndAShortRoadStill) {
    std::vector<int> t = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_FLOAT_EQ(MenuRewards::ScrollPosition(t, 0), 0);
    EXPECT_FLOAT_EQ(MenuRewards::ScrollPosition(t, 45), (5 - 2) / 6.0f);
    EXPECT_FLOAT_EQ(MenuRewards::ScrollPosition(t, 500), 1);
    EXPECT_FLOAT_EQ(MenuRewards::ScrollPosition({0, 10, 20}, 15), 0);
}

// The record decides which tiles are reached, and the one-based next order decides which of them
// is claimable. A reached tile behind the next one stays unavailable: with record 250 and next 1,
// the tile at 200 has to wait for the one at 100.
TEST(MenuRewardsRoad, TilesAreClaimedInOrderUpToTheRecord) {
    std::vector<int> tiles = {100, 200, 300};
    struct Case {
        int record, next;
        std::vector<Status> status;
        std::optional<int> info;
        int scroll;
    } cases[] = {
        {250, 2, {Status::Rescued, Status::Available, Status::Unavailable}, 1, 200},
        {250, 3, {Status::Rescued, Status::Rescued, Status::Unavailable}, 2, 200},
        {250, 1, {Status::Available, Status::Unavailable, Status::Unavailable}, 0, 100},
        {250, 0, {Status::Unavailable, Status::Unavailable, Status::Unavailable}, 0, 0},
        {300, 4, {Status::Rescued, Status::Rescued, Status::Rescued}, std::nullopt, 300},
        {50, 1, {Status::Unavailable, Status::Unavailable, Status::Unavailable}, 0, 0},
    };
    // The info index points at the next tile to claim, even one not reached yet, and is empty once
    // all are claimed. The scroll value is the threshold of the furthest rescued or available
    // tile, or 0 when there is none: record 250 with next 3 gives 200, as the tile at 300 is still
    // out of reach.
    for (auto& c : cases) {
        auto got = MenuRewards::ComputeStatuses(tiles, c.record, c.next);
        EXPECT_EQ(got.status, c.status) << c.record << " " << c.next;
        EXPECT_EQ(got.info, c.info) << c.record << " " << c.next;
        EXPECT_EQ(got.scrollTrophies, c.scroll) << c.record << " " << c.next;
    }
}

// The details text comes from the part of the reward that matches its type. The amount never lands
// there: the card's 15 is absent, and silver, which has no such part, gives an empty text.
TEST(MenuRewardsRoad, TheWidgetReadsAChestByItsIdAndACardByItsKind) {
    RewardItem chest{"chest", 1, {}};
    chest.details.chest = RewardItemChest{2};
    auto info = MenuRewardsLoot::GetInfo(chest, 300, 200);
    EXPECT_EQ(info.type, "chest");
    EXPECT_EQ(info.details, "2");
    EXPECT_EQ(info.trophies, 300);
    EXPECT_EQ(info.previewTrophies, 200);
    RewardItem card{"card", 15, {}};
    card.details.card = RewardItemCard{CardTypes::Turbo};
    EXPECT_EQ(MenuRewardsLoot::GetInfo(card, 120, 60).details, "turbo");
    EXPECT_EQ(MenuRewardsLoot::GetInfo(RewardItem{"silver", 500, {}}, 20, 0).details, "");
}

// The shipped scene's road.
struct MenuRewardsScene : ::testing::Test {
    test::StandaloneScene game;
    // Not owned here: it points at the component SetUp adds to the persistent scene of the game
    // above.
    DataController* store = nullptr;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("trophy-road-") + info->name(), "Menu");
        // Storage and player data go into the persistent scene before the menu is loaded, so that
        // the menu finds them and they outlast the scene change.
        Scene& kept = game.app->GetWorld().Persistent();
        kept.CreateRoot("Storage").Add<Storage>().LoadGameData();
        store = &kept.CreateRoot("Data").Add<DataController>();
        store->user = std::make_shared<UserData>();
        // The trophies are kept below the record of 210 so that the record bar has something to
        // show. The record reaches the first four tiles, and order 3 makes the one at 120 the next
        // claim.
        store->user->trophies = 130;
        store->user->rewards.trophyRoad = std::make_shared<UserDataRewardsTrophyRoad>();
        store->user->rewards.trophyRoad->maxTrophies = 210;
        store->user->rewards.trophyRoad->nextItemOrder = 3;
        store->settings = std::make_shared<SettingsData>();
        auto& items = store->settings->reward.trophiesRoad.items;
        auto tile = [&](int trophies, const char* type) {
            TrophiesRoadRewardItem item;
            item.type = type;
            item.value = 1;
            item.trophies = trophies;
            items.push_back(item);
        };
        tile(20, "silver");
        tile(60, "car_weapon"); // no tile of its own
        tile(120, "gold");
        tile(200, "silver");
        tile(300, "chest");
        items.back().details.chest = RewardItemChest{1};
        game.app->GetWorld().LoadSceneNow("Menu");
        game.Frame();
        ASSERT_TRUE(MenuRewards::data && MenuSprites::data);
    }
};

TEST_F(MenuRewardsScene, ARewardWithoutATileOfItsOwnKeepsItsPlaceInTheClaimOrder) {
    auto& road = *MenuRewards::data;
    road.Setup();
    std::vector<MenuRewardsLoot*> tiles;
    // The road's list holds badges and tiles together, and the cast picks out the tiles in road
    // order.
    for (auto& slot : road.itemsScript)
        if (auto* loot = dynamic_cast<MenuRewardsLoot*>(slot.Get())) tiles.push_back(loot);
    size_t badges = MenuSprites::data->GetBadgesImages().size();
    EXPECT_EQ(badges, 13u) << "one badge per rank";
    ASSERT_EQ(tiles.size(), 5u);
    // If the unknown kind were dropped, the later tiles would move up one place and order 3 would
    // mean the silver at 200 instead of the gold at 120.
    EXPECT_EQ(road.itemsScript.size(), badges + 5);
    EXPECT_EQ(tiles[1]->item.type, "car_weapon");
    // Orders 1 and 2 are claimed, the odd one among them; the third waits.
    EXPECT_EQ(tiles[0]->status, Status::Rescued);
    EXPECT_EQ(tiles[1]->status, Status::Rescued);
    EXPECT_EQ(tiles[2]->status, Status::Available);
    EXPECT_EQ(tiles[3]->status, Status::Unavailable);
    EXPECT_EQ(tiles[4]->status, Status::Unavailable);
    // The hub's bar aims at that tile, from the one before it.
    ASSERT_TRUE(MenuPlayerReward::data);
    EXPECT_EQ(MenuPlayerReward::data->totalMin, 60);
    EXPECT_EQ(MenuPlayerReward::data->totalMax, 120);
    // The record bar starts where the trophies' bar ends.
    auto* line = road.trophiesLine.Get();
    auto* record = road.trophiesLineMax.Get();
    ASSERT_TRUE(line && record);
    EXPECT_FLOAT_EQ(record->at.x, line->size.x);
    // The record of 210 lies above the 130 trophies held, so this bar must have a length of its
    // own.
    EXPECT_GT(record->size.x, 0);
}

TEST_F(MenuRewardsScene, ABoxTileShowsTheBoxByNameRatherThanItsAmount) {
    auto& road = *MenuRewards::data;
    road.Setup();
    game.Frame();
    MenuRewardsLoot* box = nullptr;
    for (auto& slot : road.itemsScript)
        if (auto* loot = dynamic_cast<MenuRewardsLoot*>(slot.Get()); loot && loot->item.type == "chest") box = loot;
    ASSERT_TRUE(box);
    Node* name = box->node().Find("Icon/Name");
    ASSERT_TRUE(name && name->Get<Label>());
    EXPECT_EQ(name->Get<Label>()->text, "WOOD CHEST");
    Node* amount = box->node().Find("Value");
    ASSERT_TRUE(amount);
    EXPECT_FALSE(amount->ActiveSelf()) << "a box is one box";
}

TEST_F(MenuRewardsScene, AClaimReplyWithoutTheRoadKeepsTheRoadAsAFailedClaimWould) {
    auto& road = *MenuRewards::data;
    road.Setup();
    // A copy by value, so that the comparison below holds even if the store changes or replaces
    // the road object.
    auto before = *store->user->rewards.trophyRoad;
    RescueRewardTrophyRoadResponse reply;
    RescueRewardItemResponse silver;
    silver.type = "silver";
    silver.silver = 250;
    reply.items.push_back(silver);
    // The second pass runs on the state the first one left, so the wallet is read again each time
    // and each pass must add its own 250.
    for (bool rankUp : {false, true}) {
        SCOPED_TRACE(rankUp ? "rank-up reward" : "road tile");
        int wallet = store->user->silverCoin;
        if (rankUp)
            store->TrophyRoadRankUpRescue(reply);
        else
            store->TrophyRoadRescue(reply);
        // The tiles are refreshed from the stored user after the reply, so the states read below
        // show what the player would see.
        road.UpdateItems();
        ASSERT_TRUE(store->user->rewards.trophyRoad);
        EXPECT_EQ(store->user->rewards.trophyRoad->maxTrophies, before.maxTrophies);
        EXPECT_EQ(store->user->rewards.trophyRoad->nextItemOrder, before.nextItemOrder);
        EXPECT_EQ(store->user->silverCoin, wallet + 250) << "what the server granted is still paid";
        std::vector<Status> states;
        for (auto& slot : road.itemsScript)
            if (auto* loot = dynamic_cast<MenuRewardsLoot*>(slot.Get())) states.push_back(loot->status);
        EXPECT_EQ(states, (std::vector<Status>{Status::Rescued, Status::Rescued, Status::Available, Status::Unavailable,
                                               Status::Unavailable}));
    }
    // A reply with the road takes it as it comes.
    reply.userReward = std::make_shared<UserDataRewardsTrophyRoad>(before);
    // Only the reply's copy moves on to order 4, so the stored value can reach 4 only by being
    // taken from the reply.
    reply.userReward->nextItemOrder = 4;
    store->TrophyRoadRescue(reply);
    road.UpdateItems();
    EXPECT_EQ(store->user->rewards.trophyRoad->nextItemOrder, 4);
}

} // namespace
} // namespace gf

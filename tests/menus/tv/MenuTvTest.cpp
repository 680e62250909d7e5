// The shipped TV screen on the menu scene against a listener answering as the game server would: the ladder's
// tiles and big chest as the claims climb it, its reset after the chest, and what a failed claim leaves.

#include "menus/tv/MenuTv.h"
#include "core/data/DataController.h"
#include "menus/hub/MenuMain.h"
#include "menus/reveal/MenuLootBox.h"
#include "support/MenuServerScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

TvRewardItem Reward(const char* type, int value) {
    TvRewardItem item;
    item.type = type;
    item.value = value;
    return item;
}

std::string TvReply(int index) {
    return R"({"success":true,"data":{"index":)" + std::to_string(index) +
           R"(,"items":[{"type":"silver","silver":10}]}})";
}

struct TvScreen : ::testing::Test, test::MenuServerScene {
    void Start(std::vector<TvRewardItem> ladder, int index) {
        auto& store = OpenMenu("tv-");
        store.user->xp = 80;
        store.user->rewards.tvRewards.rewards.items = std::move(ladder);
        store.user->rewards.tvRewards.index = index;
        game.Frame();
        ASSERT_TRUE(MenuTv::data && MenuTvLastReward::data);
    }
    MenuTv& tv() { return *MenuTv::data; }
    MenuTvLastReward& chest() { return *MenuTvLastReward::data; }
    int index() { return DataController::data->user->rewards.tvRewards.index; }

    /// 'g' glowing, 'x' taken, '.' plain, '-' no tile.
    std::string Tiles() {
        std::string out;
        for (auto& tile : tv().items) {
            auto* item = tile ? tile->Get<MenuTvItem>() : nullptr;
            if (!item) {
                out += '-';
                continue;
            }
            bool glow = item->glowObj->ActiveSelf(), taken = item->checkedObj->ActiveSelf();
            out += glow && taken ? '?' : glow ? 'g' : taken ? 'x' : '.';
        }
        return out;
    }
    /// One advert watched to the end, as the ad manager reports it to a watch in progress, and its claim.
    void Claim(int serverIndex) {
        listener->ReplyOnce(200, {}, TvReply(serverIndex));
        tv().watching = true;
        tv().VideoConcluded(true);
        ASSERT_TRUE(Until([&] { return !tv().watching; }));
    }
};

TEST_F(TvScreen, ClaimsClimbTheLadderToTheBigChestThenItStartsOver) {
    Start({Reward("silver", 150), Reward("gold", 5), Reward("chest", 1)}, 0);
    tv().ShowTv(true);
    EXPECT_EQ(Tiles(), "g.");
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::Incomplete);
    Claim(0);
    EXPECT_EQ(index(), 1);
    EXPECT_EQ(Tiles(), "xg");
    Claim(1);
    EXPECT_EQ(Tiles(), "xx");
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::Available);
    Claim(2);
    // The chest taken, the ladder goes dark, is built again and starts from its first tile.
    ASSERT_TRUE(Until([&] { return index() == 0 && tv().items.size() == 2 && Tiles() == "g."; }));
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::Incomplete);
    EXPECT_EQ(listener->Requests().size(), 3u);
    for (auto& request : listener->Requests()) EXPECT_EQ(request.target, "/users/rewards/tv/rescue");
}

TEST_F(TvScreen, ALadderAlreadyFinishedStartsOverAtOnce) {
    Start({Reward("silver", 150), Reward("chest", 1)}, 2);
    tv().ShowTv(true);
    ASSERT_TRUE(Until([&] { return index() == 0 && Tiles() == "g"; }));
    EXPECT_TRUE(listener->Requests().empty());
}

TEST_F(TvScreen, ARewardWithoutATileKeepsItsPlaceInTheClaimOrder) {
    Start({Reward("silver", 150), Reward("chips", 20), Reward("gold", 5), Reward("chest", 1)}, 1);
    tv().ShowTv(true);
    EXPECT_EQ(Tiles(), "x-.") << "the glow sits on the empty slot, not on the gold after it";
    Claim(1);
    EXPECT_EQ(Tiles(), "x-g");
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::Incomplete);
}

TEST_F(TvScreen, AFailedClaimOrAnAdvertNotWatchedChangesNothing) {
    Start({Reward("silver", 150), Reward("gold", 5), Reward("chest", 1)}, 1);
    tv().ShowTv(true);
    tv().watching = true; // an advert plays: a second tap on Watch asks for none
    tv().Watch();
    EXPECT_TRUE(tv().watching);
    tv().VideoConcluded(false);
    EXPECT_FALSE(tv().watching);
    listener->Reply(500, {}, R"({"success":false,"error":{"code":1,"message":"down"}})");
    tv().watching = true;
    tv().VideoConcluded(true);
    ASSERT_TRUE(Until([&] { return !tv().watching; }));
    EXPECT_EQ(listener->Requests().size(), 1u);
    EXPECT_EQ(index(), 1);
    EXPECT_EQ(Tiles(), "xg");
}

TEST_F(TvScreen, ScrollingToTheEndOfAnUnfinishedLadderLightsTheChest) {
    Start({Reward("silver", 150), Reward("gold", 5), Reward("chest", 1)}, 0);
    tv().ShowTv(true);
    chest().UpdateScroll(0.99f);
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::IncompleteShowed);
    EXPECT_TRUE(chest().chestBrightShowed);
    chest().UpdateScroll(0.98f);
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::Incomplete);
    EXPECT_FALSE(chest().chestBrightShowed);
    tv().HideTV();
    EXPECT_EQ(chest().status, MenuTvLastRewardStatus::None);
    EXPECT_FALSE(chest().chestShowed);
}

} // namespace
} // namespace gf

/*
 * Checks how a downloaded ranking is reconciled with the player's own profile. ResolveRanking
 * takes the list, the user and a position counted from 1, where 0 means unranked, and the result
 * depends on whether the user's id is already in the list. The FindPosition functions use the same
 * numbering, with 0 for no place.
 */
#include "core/data/utilities/RankingUtilities.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

class RankingUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows p1 to p5 score 500 down to 100. The user's 350 trophies fall between p2 and p3, and
        // the id "me" is not listed until a test puts it there.
        for (int i = 0; i < 5; ++i) {
            RankingPlayerData row;
            row.id = "p" + std::to_string(i + 1);
            row.username = "driver" + std::to_string(i + 1);
            row.score = row.trophies = 500 - 100 * i;
            list.push_back(row);
        }
        user.id = "me";
        user.username = "Rosa";
        user.trophies = 350;
        user.xp = 900;
        user.selectedCar = 4;
    }

    std::vector<std::string> Ids(const RankingList& rows) {
        std::vector<std::string> ids;
        for (auto& row : rows) ids.push_back(row.id);
        return ids;
    }

    RankingList list;
    UserData user;
};

TEST_F(RankingUtilitiesTest, AnUnlistedPlayerIsInsertedWithTheirTrophies) {
    RankingList result = RankingUtilities::ResolveRanking(list, user, 3);
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"p1", "p2", "me", "p3", "p4", "p5"}));
    const RankingPlayerData& me = result[2];
    EXPECT_EQ(me.username, "Rosa");
    EXPECT_EQ(me.trophies, 350);
    EXPECT_EQ(me.score, 350);
    EXPECT_EQ(me.xp, 900);
    EXPECT_EQ(me.selectedCar, 4);

    // A position beyond the end appends the player; position 0 adds no row.
    EXPECT_EQ(Ids(RankingUtilities::ResolveRanking(list, user, 40)).back(), "me");
    EXPECT_EQ(RankingUtilities::ResolveRanking(list, user, 0).size(), 5u);
    // The bare conversion leaves the score at 0, so the 350 seen above is filled in by
    // ResolveRanking.
    EXPECT_EQ(RankingUtilities::CresteRankingPlayerData(user).score, 0);
}

TEST_F(RankingUtilitiesTest, AListedPlayerMovesToTheProfilePosition) {
    list[3].id = "me";
    list[3].score = 200;
    RankingList up = RankingUtilities::ResolveRanking(list, user, 2);
    EXPECT_EQ(Ids(up), (std::vector<std::string>{"p1", "me", "p2", "p3", "p5"}));
    EXPECT_EQ(up[1].trophies, 350);
    EXPECT_EQ(up[1].score, 350);
    EXPECT_EQ(up[1].username, "driver4") << "only the trophies and score come from the profile";

    // The earlier call returned a new list and left this one in its old order, so resetting one id
    // is enough. Moving from place 2 to 4 shifts p3 and p4 up, and 9 is held to the last place.
    list[3].id = "p4";
    list[1].id = "me";
    EXPECT_EQ(Ids(RankingUtilities::ResolveRanking(list, user, 4)),
              (std::vector<std::string>{"p1", "p3", "p4", "me", "p5"}));
    EXPECT_EQ(Ids(RankingUtilities::ResolveRanking(list, user, 9)),
              (std::vector<std::string>{"p1", "p3", "p4", "p5", "me"}));

    RankingList same = RankingUtilities::ResolveRanking(list, user, 2);
    EXPECT_EQ(Ids(same), Ids(list));
    EXPECT_EQ(same[1].score, 400) << "a row already in place is left as downloaded";
}

TEST_F(RankingUtilitiesTest, AnUnrankedPlayerIsHiddenWithoutShorteningTheList) {
    list[1].id = "me";
    RankingList result = RankingUtilities::ResolveRanking(list, user, 0);
    ASSERT_EQ(result.size(), 5u);
    EXPECT_EQ(result[1].username, "gnafraeg");
    EXPECT_EQ(result[1].id, "p5");
    EXPECT_EQ(result[1].score, 400);

    list[1].id = "p2";
    list[4].id = "me";
    EXPECT_EQ(RankingUtilities::ResolveRanking(list, user, 0)[4].id, "p4");

    // With a single row there is no other id to borrow, so the test only requires that the
    // player's own is gone.
    RankingList alone = RankingUtilities::RemoveUser({list[4]}, 0);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NE(alone[0].id, "me");
    EXPECT_EQ(alone[0].username, "gnafraeg");
}

TEST_F(RankingUtilitiesTest, PositionOfAScore) {
    // Scores 500, 400, 300, 200, 100.
    EXPECT_EQ(RankingUtilities::FindPositionDesc(&list, 900), 1);
    // The place is that of the first row not above the score: a tie at 400 takes place 2, and 250
    // takes place 4 from the row with 200. Below the lowest row the answer is 0.
    EXPECT_EQ(RankingUtilities::FindPositionDesc(&list, 400), 2);
    EXPECT_EQ(RankingUtilities::FindPositionDesc(&list, 250), 4);
    EXPECT_EQ(RankingUtilities::FindPositionDesc(&list, 50), 0);
    EXPECT_EQ(RankingUtilities::FindPositionDesc(&list, 0), 0);
    EXPECT_EQ(RankingUtilities::FindPositionDesc(nullptr, 300), 0);

    EXPECT_EQ(RankingUtilities::FindPositionAsc(&list, 50), 1);
    // Ascending places count from the lowest score although the list is held highest first: 100,
    // 200, then 300 is the first above 250, giving 3.
    EXPECT_EQ(RankingUtilities::FindPositionAsc(&list, 250), 3);
    EXPECT_EQ(RankingUtilities::FindPositionAsc(&list, 900), 0);
}

} // namespace
} // namespace gf

#include "server/ServerTest.h"

namespace gf::test {
namespace {

class GiftsTest : public ServerTest {};

TEST_F(GiftsTest, TheTutorialRewardAndEachCodeArePaidOnce) {
    std::string id = SignUp();
    auto start = StoredProfile(id);
    auto tutorial = Run(web->TutorialRaceComplete());
    ASSERT_FALSE(tutorial.error) << tutorial.error->message;
    ASSERT_EQ(tutorial.data->items.size(), 2u);
    EXPECT_EQ(tutorial.data->items[0].type, "silver");
    auto paid = StoredProfile(id);
    EXPECT_EQ(paid.silverCoin, start.silverCoin + tutorial.data->items[0].silver);
    EXPECT_EQ(paid.cards.motor, start.cards.motor + tutorial.data->items[1].card->total);
    EXPECT_EQ(Run(web->TutorialRaceComplete()).error->code, 409);
    EXPECT_EQ(WriteJson(StoredProfile(id)), WriteJson(paid));

    auto gift = Run(web->RedeemCode(" gearfang "));
    ASSERT_FALSE(gift.error) << gift.error->message;
    EXPECT_EQ(StoredProfile(id).goldCoin, paid.goldCoin + gift.data->items[0].gold);
    EXPECT_EQ(Run(web->RedeemCode("GEARFANG")).error->code, 409);
    EXPECT_EQ(Run(web->RedeemCode("NOSUCHCODE")).error->code, 404);
}

TEST_F(GiftsTest, ARatingIsKeptAndMarksThePlayer) {
    std::string id = SignUp();
    EXPECT_EQ(Run(web->SendFeedback(6, "")).error->code, 400);
    EXPECT_FALSE(StoredProfile(id).rated);
    ASSERT_FALSE(Run(web->SendFeedback(5, "Flips are great")).error);
    EXPECT_TRUE(StoredProfile(id).rated);
    server->Storage().Transaction([&](SQLite::Database& db) {
        EXPECT_EQ(db.execAndGet("SELECT comment FROM ratings").getString(), "Flips are great");
    });
}

} // namespace
} // namespace gf::test

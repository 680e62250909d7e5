/*
 * Checks the rewards a player collects outside races by calling the server through the web client
 * and comparing each reply with the profile stored afterwards. A claim is usually repeated to see
 * it refused with 409, and the days pass by moving the shared clock `now` rather than by waiting.
 * For the loot box rolls the fixture can start further servers, and it points the same web client
 * at each of them in turn.
 */
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Json.h"
#include "server/ServerTest.h"

#include <list>
#include <optional>

namespace gf::test {
namespace {

class GiftsTest : public ServerTest {
protected:
    /// A new account's day of free loot boxes on a server of its own that rolls from `seed`, as the
    /// replies reveal them.
    std::string FreeBoxesOnAServer(std::optional<uint64_t> seed) {
        // The reference stays valid because the list never moves its elements, even when a later
        // call adds another server.
        auto& side = sides.emplace_back();
        server::GameServerOptions options;
        options.dataFolder = side.folder.path;
        options.catalogueFolder = gf::test::SourceDir() / "content" / "catalogue";
        // Reads the fixture's clock, so moving `now` moves the day on these servers as well.
        options.clock = [this] { return now.load(); };
        // An empty optional leaves the server without a seed.
        options.randomSeed = seed;
        side.server = std::make_unique<server::GameServer>(options);
        // Port 0 lets the system pick a free one, which Bind returns. The web client keeps this
        // address afterwards, so later calls in the same test no longer reach the fixture's own
        // server.
        web->baseUrl = "http://127.0.0.1:" + std::to_string(side.server->Bind("127.0.0.1", 0)) + "/";
        side.server->ServeInBackground();
        return FreeBoxes();
    }

    /// The signed-in player's day of free loot boxes.
    std::string FreeBoxes() {
        // A new account each time, so the whole daily allowance is still open.
        SignUp();
        std::string boxes;
        // The count comes from the fixture's own server, even while the web client talks to
        // another one.
        for (int n = 0; n < server->Offer().Rules().freeChestsPerDay; ++n) {
            auto reply = Run(web->OpenFreeChest());
            EXPECT_FALSE(reply.error);
            // The failure is already recorded, and there is no box to read from such a reply.
            if (reply.error) continue;
            // One JSON line per box, in the order opened, so comparing two strings compares all
            // the revealed contents at once.
            for (auto& box : reply.data->items.at(0).chests) boxes += WriteJson(box) + "\n";
        }
        return boxes;
    }

    // Members are destroyed in reverse order, so the server goes before the folder that holds its
    // data.
    struct Side {
        TempFolder folder;
        std::unique_ptr<server::GameServer> server;
    };
    // Destroyed before the inherited members, so the clock the servers read outlives them.
    std::list<Side> sides;
};

// The amounts are taken from the replies, silver first and then motor cards, so the test holds
// whatever the catalogue pays.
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
    // Comparing the whole profile as JSON shows that the refused claim changed nothing at all.
    EXPECT_EQ(WriteJson(StoredProfile(id)), WriteJson(paid));

    // Spaces and lower case on purpose: the refusal of "GEARFANG" below shows both spellings count
    // as one code, while an unknown code gets 404 instead.
    auto gift = Run(web->RedeemCode(" gearfang "));
    ASSERT_FALSE(gift.error) << gift.error->message;
    EXPECT_EQ(StoredProfile(id).goldCoin, paid.goldCoin + gift.data->items[0].gold);
    EXPECT_EQ(Run(web->RedeemCode("GEARFANG")).error->code, 409);
    EXPECT_EQ(Run(web->RedeemCode("NOSUCHCODE")).error->code, 404);
}

// The claim needs the waiting flag and a level not yet paid: without the flag it is refused, and
// setting the flag again for the same level does not reopen it.
TEST_F(GiftsTest, ALevelUpRewardIsPaidOnceWhenOneWaits) {
    std::string id = SignUp();
    EXPECT_EQ(Run(web->RecuseNewLevelReward()).error->code, 409);
    EditProfile(id, [](UserData& p) {
        p.xp = 80; // level 3
        p.hasLevelReward = true;
    });
    int gold = StoredProfile(id).goldCoin;
    auto reward = Run(web->RecuseNewLevelReward());
    ASSERT_FALSE(reward.error) << reward.error->message;
    EXPECT_EQ(StoredProfile(id).goldCoin, gold + reward.data->items[1].gold);
    EXPECT_FALSE(StoredProfile(id).hasLevelReward);
    EditProfile(id, [](UserData& p) { p.hasLevelReward = true; }); // the same level cannot pay twice
    EXPECT_EQ(Run(web->RecuseNewLevelReward()).error->code, 409);
}

// Two indexes are compared here: a claim's reply names the tile just paid, while the user's state
// names the next one to take.
TEST_F(GiftsTest, TvRewardsAreCollectedInOrderAndStartOverAfterTheBigChest) {
    std::string id = SignUp();
    auto tv = Run(web->GetUser()).data->rewards.tvRewards;
    auto& table = server->Offer().Rules().tvRewards;
    ASSERT_EQ(tv.rewards.items.size(), table.size());
    EXPECT_EQ(tv.index, 0);
    for (size_t i = 0; i < table.size(); ++i) {
        auto reply = Run(web->RecuseRewardTv());
        ASSERT_FALSE(reply.error) << reply.error->message;
        EXPECT_EQ(reply.data->index, int(i));
        EXPECT_EQ(reply.data->items[0].type, table[i].type);
    }
    // The big chest taken, the ladder starts over from its first tile.
    EXPECT_EQ(Run(web->GetUser()).data->rewards.tvRewards.index, 0);
    auto again = Run(web->RecuseRewardTv());
    ASSERT_FALSE(again.error) << again.error->message;
    EXPECT_EQ(again.data->index, 0);
    EXPECT_EQ(again.data->items[0].type, table[0].type);
    EXPECT_EQ(Run(web->GetUser()).data->rewards.tvRewards.index, 1);
    // 86'400'000 ms is 24 hours. The index stood at 1, so the 0 that follows comes from the new
    // day and not from finishing the ladder.
    now += 86'400'000; // a new day starts the ladder from its first tile too
    EXPECT_EQ(Run(web->GetUser()).data->rewards.tvRewards.index, 0);
    EXPECT_EQ(Run(web->RecuseRewardTv()).data->index, 0);
}

TEST_F(GiftsTest, FreeLootBoxesAddWhatTheyRevealUpToTheDaysAllowance) {
    std::string id = SignUp();
    int allowance = server->Offer().Rules().freeChestsPerDay;
    for (int n = 0; n < allowance; ++n) {
        auto before = StoredProfile(id);
        auto reply = Run(web->OpenFreeChest());
        ASSERT_FALSE(reply.error) << reply.error->message;
        ASSERT_EQ(reply.data->items.size(), 1u);
        auto& item = reply.data->items[0];
        EXPECT_EQ(item.type, "chest");
        EXPECT_EQ(item.chestId, 1);
        ASSERT_EQ(item.chests.size(), 1u);
        auto& box = item.chests[0];
        auto after = StoredProfile(id);
        EXPECT_EQ(after.silverCoin, before.silverCoin + box.silver);
        EXPECT_EQ(after.goldCoin, before.goldCoin + box.gold);
        // The box may hold cards of several kinds, so the totals over all five are compared with
        // the sum granted.
        int cardsBefore =
            before.cards.shield + before.cards.damage + before.cards.motor + before.cards.turbo + before.cards.rotate;
        int cardsAfter =
            after.cards.shield + after.cards.damage + after.cards.motor + after.cards.turbo + after.cards.rotate;
        int granted = 0;
        for (auto& card : box.cards) granted += card.total;
        EXPECT_EQ(cardsAfter, cardsBefore + granted);
        // Null when the box revealed no part, and then there is nothing to look up.
        if (auto* part = box.Part()) {
            auto lists = Run(web->GetCarItems(part->carId));
            ASSERT_FALSE(lists.error);
            bool found = false;
            // Searches the car's lists of every kind for the same item and amount; a list that is
            // absent counts as empty.
            for (auto kind : kCarPartKinds)
                for (auto& owned : lists.data->List(kind)->value_or(std::vector<UserDataCarItem>{}))
                    found |= owned.itemId == part->itemId && owned.amount == part->amount;
            EXPECT_TRUE(found) << "the revealed part is owned";
        }
    }
    EXPECT_EQ(Run(web->OpenFreeChest()).error->code, 409);
    now += 86'400'000;
    EXPECT_FALSE(Run(web->OpenFreeChest()).error);
}

TEST_F(GiftsTest, ASeededServerRollsTheSameLootBoxesEachRunAndAnUnseededOneNeverDoes) {
    // The fixture's own server is a real one, with no seed.
    std::string unseeded = FreeBoxes();
    // The unseeded boxes had to be drawn before this call, which turns the web client to another
    // server.
    std::string first = FreeBoxesOnAServer(7);
    EXPECT_EQ(FreeBoxesOnAServer(7), first);
    EXPECT_NE(FreeBoxesOnAServer(8), first);
    // Five boxes of silver, gold, card kinds, card counts and parts drawn alike twice would be a stuck source.
    EXPECT_NE(FreeBoxesOnAServer(std::nullopt), unseeded);
    EXPECT_NE(unseeded, first);
    // Guards against strings that differ only because one of them holds no boxes.
    EXPECT_NE(unseeded.find("silver"), std::string::npos) << unseeded;
}

TEST_F(GiftsTest, AGasRefillAddsItsBonusUpToAFullTank) {
    std::string id = SignUp();
    auto& tank = server->Offer().Settings().story.gas;
    EXPECT_EQ(Run(web->StoryGasAdd()).error->code, 409) << "a newcomer's tank is full";
    // The time to regain one unit, in milliseconds.
    int64_t unit = int64_t(tank.minutesToGain) * 60'000;
    // Twelve units short, a little way into regaining the next.
    EditProfile(id, [&](UserData& p) { p.story.gas->completeAt = server::FormatTime(now + 12 * unit - 1000); });
    auto refill = Run(web->StoryGasAdd());
    ASSERT_FALSE(refill.error) << refill.error->message;
    auto full = DateUtilities::ParseDate(refill.data->completeAt);
    ASSERT_TRUE(full);
    // The refill brings the completion time forward by whole units, so the second already gained
    // towards the next one is kept.
    EXPECT_EQ(DateUtilities::ConvertToTimestamp(*full), now + (12 - tank.addBonus) * unit - 1000);
    // The missing part of a unit counts as a whole one. With a bonus of 10, two units less a
    // second would remain and 2 be reported. The steps below need a bonus from 6 to 11, so that
    // the first refill leaves a gap and the second closes it.
    EXPECT_EQ(refill.data->consumed, 12 - tank.addBonus);
    // The next refill fills only what is missing.
    refill = Run(web->StoryGasAdd());
    ASSERT_FALSE(refill.error);
    EXPECT_EQ(refill.data->consumed, 0);
    EXPECT_EQ(Run(web->StoryGasAdd()).error->code, 409);
}

TEST_F(GiftsTest, ARatingIsKeptAndMarksThePlayer) {
    std::string id = SignUp();
    // One above the highest rating accepted here; the refusal must leave the player unmarked.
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

namespace gf::test {
namespace {

// The day shown moves with the date and not with the claim: after claiming it is still day 1, only
// no longer open to rescue.
TEST_F(GiftsTest, TheDailyRewardComesOnceADayAndClimbsTheLadder) {
    std::string id = SignUp();
    auto& ladder = server->Offer().Settings().reward.dailyRewards.items;
    auto state = Run(web->GetUser()).data->rewards.dailyRewards;
    EXPECT_EQ(state.day, 1);
    EXPECT_TRUE(state.canRescue);

    int silver = StoredProfile(id).silverCoin;
    // Passing true pays double, hence the factor of two below.
    auto first = Run(web->RecuseRewardDailyRewards(true));
    ASSERT_FALSE(first.error) << first.error->message;
    EXPECT_EQ(first.data->items[0].silver, ladder[0].value * 2);
    EXPECT_EQ(StoredProfile(id).silverCoin, silver + ladder[0].value * 2);
    EXPECT_EQ(Run(web->RecuseRewardDailyRewards(false)).error->code, 409);
    state = Run(web->GetUser()).data->rewards.dailyRewards;
    EXPECT_EQ(state.day, 1);
    EXPECT_FALSE(state.canRescue);

    // Each later day is the next step; after the last the ladder starts again.
    for (size_t day = 2; day <= ladder.size() + 1; ++day) {
        now += 86'400'000;
        state = Run(web->GetUser()).data->rewards.dailyRewards;
        // For a ladder of 7 steps, day 7 gives 6 % 7 + 1 = 7 and day 8 gives 7 % 7 + 1 = 1.
        EXPECT_EQ(state.day, int((day - 1) % ladder.size()) + 1);
        EXPECT_TRUE(state.canRescue);
        // Claimed on each day, so the ladder is climbed here without a gap.
        ASSERT_FALSE(Run(web->RecuseRewardDailyRewards(false)).error);
    }
}

} // namespace
} // namespace gf::test

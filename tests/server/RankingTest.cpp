/*
 * Checks the ranking lists, a player's own places and the parts shown on a ranked car against
 * accounts made for the purpose. SeedPlayers signs up three players and writes their trophies,
 * region and race time straight into the stored profiles; the tests then read the results through
 * the client's requests. The ids are kept in order of sign-up, so the expected lists are written
 * as indexes into them. The last player stays signed in, which decides whose places GetUser
 * reports.
 */
#include "server/ServerTest.h"

namespace gf::test {
namespace {

class RankingTest : public ServerTest {
protected:
    /// Three players from three phones; the client ends signed in as the last.
    void SeedPlayers() {
        struct Seed {
            const char* device;
            int trophies;
            const char* region;
            int bestTime;
        };
        for (auto seed :
             {Seed{"phone-a", 900, "eu", 61000}, Seed{"phone-b", 1500, "us", 0}, Seed{"phone-c", 1200, "eu", 58000}}) {
            // The device must change before each sign-up, so that each one makes an account of its
            // own.
            device->id = seed.device;
            std::string id = SignUp();
            ids.push_back(id);
            EditProfile(id, [&](UserData& p) {
                p.trophies = seed.trophies;
                // Car trophies are a third of the total, 300, 500 and 400, so the car list has
                // scores that can't be mistaken for the player list's.
                p.cars[0].trophies = seed.trophies / 3;
                p.region = seed.region;
                // A time of 0 means none is stored, so phone-b must be missing from the timing
                // list.
                if (seed.bestTime) p.ranking.raceTiming = {{seed.bestTime, p.selectedCar, "DesertTown-Highway9"}};
            });
        }
    }
    std::vector<std::string> Ids(const std::vector<RankingPlayerData>& rows) {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.id);
        return out;
    }
    std::vector<std::string> ids;
};

TEST_F(RankingTest, ListsRankRealAccountsBestFirst) {
    SeedPlayers();
    auto global = Run(web->GetPlayerTrophiesRanking(""));
    ASSERT_FALSE(global.error) << global.error->message;
    EXPECT_EQ(Ids(*global.data), (std::vector<std::string>{ids[1], ids[2], ids[0]}));
    EXPECT_EQ((*global.data)[0].score, 1500);
    EXPECT_EQ((*global.data)[0].rankingPosition, 1);
    EXPECT_EQ((*global.data)[0].username, "Vanguard");

    // A region narrows the list: ids[1] leads the world but is in "us", so it drops out here.
    EXPECT_EQ(Ids(*Run(web->GetPlayerTrophiesRanking("eu")).data), (std::vector<std::string>{ids[2], ids[0]}));
    auto car = Run(web->GetCarTrophiesRanking("1", "eu"));
    ASSERT_FALSE(car.error) << car.error->message;
    EXPECT_EQ(Ids(*car.data), (std::vector<std::string>{ids[2], ids[0]}));
    EXPECT_EQ((*car.data)[0].score, 400);

    auto times = Run(web->GetRaceTimingRanking("DesertTown-Highway9"));
    ASSERT_FALSE(times.error) << times.error->message;
    // Times rank the other way round from trophies: the lowest, 58000, comes first.
    EXPECT_EQ(Ids(*times.data), (std::vector<std::string>{ids[2], ids[0]}));
    EXPECT_EQ((*times.data)[0].score, 58000);
    EXPECT_TRUE(Run(web->GetRaceTimingRanking("Nowhere")).data->empty());

    // The signed-in player is ids[2]: second globally, first in the region.
    auto user = Run(web->GetUser()).data;
    EXPECT_EQ(user->ranking.globalPosition, 2);
    EXPECT_EQ(user->ranking.localPosition, 1);

    // Places follow players who leave or move: the leader's account deleted, ids[0] moved out of the region.
    server->Storage().Transaction([&](SQLite::Database& db) { server::Accounts::Delete(db, ids[1]); });
    EditProfile(ids[0], [](UserData& p) { p.region = "us"; });
    EditProfile(ids[2], [](UserData& p) { p.trophies = 100; });
    // Two players are left: ids[0] with 900 in "us" and ids[2] with 100, now alone in "eu".
    user = Run(web->GetUser()).data;
    EXPECT_EQ(user->ranking.globalPosition, 2); // behind ids[0] now
    EXPECT_EQ(user->ranking.localPosition, 1);
    EXPECT_EQ(Ids(*Run(web->GetPlayerTrophiesRanking("eu")).data), (std::vector<std::string>{ids[2]}));
}

TEST_F(RankingTest, ARankedPlayersCarShowsItsFittedParts) {
    SeedPlayers();
    EditProfile(ids[0], [](UserData& p) {
        p.cars[0].items.wheel = UserDataCarItem{};
        p.cars[0].items.wheel->itemId = 2;
        p.cars[0].items.wheel->carId = 1;
    });
    auto items = Run(web->GetRankingCarItems(ids[0], 1));
    ASSERT_FALSE(items.error) << items.error->message;
    ASSERT_TRUE(items.data->items.wheel);
    EXPECT_EQ(items.data->items.wheel->itemId, 2);
    // A car the player's profile lacks and a player who doesn't exist get the same answer.
    EXPECT_EQ(Run(web->GetRankingCarItems(ids[0], 5)).error->code, 404);
    EXPECT_EQ(Run(web->GetRankingCarItems("nobody", 1)).error->code, 404);
}

} // namespace
} // namespace gf::test

// Rankings: real accounts only, best first, a hundred rows.

#include "core/data/records/RankingPlayerData.h"
#include "server/GameServer.h"
#include "server/Profile.h"

namespace gf::server {

namespace {

constexpr int kRows = 100;

// Reads columns by position, so each query passed in must select the five columns of kPlayer in
// that order and then the score as the sixth. No matching rows gives an empty list.
std::vector<RankingPlayerData> Rows(SQLite::Statement& query) {
    std::vector<RankingPlayerData> rows;
    while (query.executeStep()) {
        RankingPlayerData row;
        row.id = query.getColumn(0).getString();
        row.username = query.getColumn(1).getString();
        row.trophies = query.getColumn(2).getInt();
        // A profile without this JSON field yields NULL, which SQLite hands over as 0 when read as
        // an integer.
        row.xp = query.getColumn(3).getInt();
        row.selectedCar = query.getColumn(4).getInt();
        row.score = query.getColumn(5).getInt();
        // Taken before the row is added, so the first row gets 1. Players with equal scores still
        // get different positions, in the order the query returned them.
        row.rankingPosition = int(rows.size()) + 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Ends in a comma because each query appends its own score column and FROM clause. The id is
// written accounts.id since json_each, joined in some of the queries, has an id column too.
constexpr const char* kPlayer =
    "SELECT accounts.id, json_extract(profile, '$.username'), trophies, json_extract(profile, '$.xp'), "
    "json_extract(profile, '$.selectedCar'), ";

// A request without the parameter gives an empty string, which the car ranking takes as no region
// filter.
std::string RegionOf(const Call& call) {
    std::string region = call.request.has_param("region") ? call.Text("region", 16) : "";
    return region;
}

} // namespace

// Counts the players with strictly more trophies and adds one, so equal players share a position.
// With two players at 900, three at 800 and this one at 700, the sum is 5 and the position 6. The
// leader matches no rows, where sum gives NULL and coalesce turns it into 0.
int64_t TrophyPosition(SQLite::Database& db, const UserData& profile, bool local) {
    SQLite::Statement above(db, local ? "SELECT coalesce(sum(players), 0) FROM region_trophy_counts "
                                        "WHERE region = ? AND trophies > ?"
                                      : "SELECT coalesce(sum(players), 0) FROM trophy_counts WHERE trophies > ?");
    if (local) {
        above.bind(1, profile.region);
        above.bind(2, profile.trophies);
    } else {
        above.bind(1, profile.trophies);
    }
    // An aggregate without GROUP BY yields exactly one row, so the column can be read without
    // testing the step.
    above.executeStep();
    return above.getColumn(0).getInt64() + 1;
}

void GameServer::AddRankingOperations() {
    // Captures nothing and is copied into both handlers below, which therefore stay valid after
    // this function returns.
    auto trophies = [](Call& call, const std::string& region) {
        SQLite::Statement query(call.db, std::string(kPlayer) + "trophies FROM accounts " +
                                             (region.empty() ? "" : "WHERE region = ? ") +
                                             "ORDER BY trophies DESC, created_at LIMIT ?");
        // Placeholders are numbered in the order they appear: with a region it is 1 and the limit
        // 2, without one the limit is 1.
        int at = 1;
        if (!region.empty()) query.bind(at++, region);
        query.bind(at, kRows);
        return Reply(Rows(query));
    };
    Route("GET", "/ranking", Access::Token, [trophies](Call& call) { return trophies(call, ""); });
    Route("GET", "/ranking/local", Access::Token, [trophies](Call& call) {
        std::string region = call.Text("region", 16);
        // An empty region would drop the WHERE clause in the shared query and return the global
        // ranking instead.
        if (region.empty()) throw BadRequest("A local ranking needs a region");
        return trophies(call, region);
    });

    Route("GET", "/ranking/cars", Access::Token, [](Call& call) {
        int carId = call.Int("carId");
        std::string region = RegionOf(call);
        // json_each turns each car in a profile into a row of its own, so accounts without the
        // wanted car drop out.
        SQLite::Statement query(call.db, std::string(kPlayer) +
                                             "json_extract(car.value, '$.trophies') AS score FROM accounts, "
                                             "json_each(accounts.profile, '$.cars') AS car "
                                             "WHERE json_extract(car.value, '$.id') = ? " +
                                             (region.empty() ? "" : "AND region = ? ") +
                                             "ORDER BY score DESC, created_at LIMIT ?");
        int at = 1;
        query.bind(at++, carId);
        if (!region.empty()) query.bind(at++, region);
        query.bind(at, kRows);
        return Reply(Rows(query));
    });

    Route("GET", "/ranking/race-timing", Access::Token, [](Call& call) {
        std::string scene = call.Text("scene", 128);
        // The score is a time here, so the sort is ascending and the shortest comes first.
        SQLite::Statement query(call.db, std::string(kPlayer) +
                                             "json_extract(best.value, '$.time') AS score FROM accounts, "
                                             "json_each(accounts.profile, '$.ranking.raceTiming') AS best "
                                             "WHERE json_extract(best.value, '$.scene') = ? "
                                             "ORDER BY score, created_at LIMIT ?");
        query.bind(1, scene);
        query.bind(2, kRows);
        return Reply(Rows(query));
    });

    Route("GET", "/ranking/car-items", Access::Token, [](Call& call) {
        std::string userId = call.Text("userId", 64);
        int carId = call.Int("carId");
        // Checked before the profile is loaded, so an unknown player is answered with a 404.
        if (!Accounts::Exists(call.db, userId)) throw NotFound("There is no such player");
        auto profile = Accounts::LoadProfile(call.db, userId);
        RankingCarItemsResponse reply;
        reply.id = carId;
        reply.items = OwnedCar(profile, carId).items;
        return Reply(reply);
    });
}

} // namespace gf::server

// Once-only gifts and the player's rating of the game.

#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/data/records/ServerError.h"
#include "engine/content/Json.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Rewards.h"

#include <cctype>

namespace gf::server {

namespace {

/// The body of "users/rewards/daily-rewards/rescue".
struct DailyRewardRequest {
    bool isDouble = false;
    FIELDS(isDouble)
};

} // namespace

// Registers the reward operations and the rating. The reward handlers share one order: refuse what
// cannot be claimed, load the profile, let Grant change it in memory, save it, then reply. Nothing
// reaches the stored profile without SaveProfile. What stops a second claim differs: a ClaimOnce
// key, a row holding the day, or a field of the profile itself.
void GameServer::AddGiftOperations() {
    Route("POST", "/tutorial/race-complete", Access::Token, [this](Call& call) {
        // ClaimOnce returns false when the account already holds this key. The keys used here
        // share one space per account, so "level:", "code:" and "free-chest:" prefixes keep the
        // kinds of gift apart.
        if (!ClaimOnce(call.db, call.account, "tutorial", call.now))
            throw AlreadyDone("The tutorial reward was already collected");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto reply = Grant(profile, catalogue, catalogue.Rules().tutorialReward, dice);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/xp/reward", Access::Token, [this](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        int level = ServerLogicPlayerProgress::PlayerLevel(profile.xp);
        // The flag is tested first, so a call with no reward waiting uses up no key. The key holds
        // the level worked out from the present xp: at level 5 it is "level:5", and a second claim
        // at that level is refused even if the flag is set again.
        if (!profile.hasLevelReward || !ClaimOnce(call.db, call.account, "level:" + std::to_string(level), call.now))
            throw AlreadyDone("No level-up reward is waiting");
        auto reply = Grant(profile, catalogue, catalogue.Rules().levelReward, dice);
        profile.hasLevelReward = false;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/redeem-code", Access::Token, [this](Call& call) {
        std::string typed = call.Text("code", 32);
        std::string code;
        // Spaces are dropped and letters raised, so " ab c1" becomes "ABC1". A catalogue code must
        // therefore be stored in capitals without spaces to match. The unsigned type matters:
        // isspace and toupper are undefined for negative char values.
        for (unsigned char c : typed)
            if (!std::isspace(c)) code += char(std::toupper(c));
        const CatalogueRedeemCode* gift = nullptr;
        for (auto& known : catalogue.Rules().redeemCodes)
            if (known.code == code) gift = &known;
        // An unknown code is refused before ClaimOnce, so wrong guesses leave no claim behind. The
        // claim below uses the cleaned code, which makes different spellings of one code count as
        // the same gift.
        if (!gift) throw NotFound("That code is not valid");
        if (!ClaimOnce(call.db, call.account, "code:" + code, call.now))
            throw AlreadyDone("That code was already used on this account");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto reply = Grant(profile, catalogue, gift->rewards, dice);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/rewards/daily-rewards/rescue", Access::Token, [this](Call& call) {
        DailyRewardRequest body;
        std::string error;
        if (!ReadJson(call.Body(), body, error)) throw BadRequest("The body is not the expected JSON: " + error);
        auto& ladder = catalogue.Settings().reward.dailyRewards.items;
        // The state's day counts from 1 and is turned into an index by subtracting 1. The ladder's
        // length is passed in so that the day can be kept within it.
        auto state = DailyRewardState(call.db, call.account, call.now, int(ladder.size()));
        if (!state.canRescue) throw AlreadyDone("Today's reward was already collected");
        // The doubled reward follows an advert, which the client shows and the server takes its word for.
        RewardItem reward = ladder[size_t(state.day - 1)];
        // The reward is a copy, so doubling it leaves the catalogue's ladder as it was for other
        // players. A value of 50 is granted as 100.
        if (body.isDouble) reward.value *= 2;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto reply = Grant(profile, catalogue, std::vector<RewardItem>{reward}, dice);
        SQLite::Statement claim(call.db, "INSERT OR REPLACE INTO daily_rewards(account_id, claimed_day, ladder_day) "
                                         "VALUES (?, ?, ?)");
        claim.bind(1, call.account);
        // Whole days since the Unix epoch, in UTC: 86'399'999 ms is day 0 and 86'400'000 ms is day
        // 1. The day therefore turns at midnight UTC, whatever the player's own time zone.
        claim.bind(2, call.now / 86'400'000);
        claim.bind(3, state.day);
        claim.exec();
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/rewards/tv/rescue", Access::Token, [this](Call& call) {
        auto& table = catalogue.Rules().tvRewards;
        // An empty table must be refused here, because its size is the divisor of the remainder
        // taken below.
        if (table.empty()) throw AlreadyDone("There are no TV rewards");
        int watched = TvRewardsWatched(call.db, call.account, call.now);
        // After the big chest at its end the ladder starts over from its first tile, as the screen shows it.
        int step = watched % int(table.size());
        auto profile = Accounts::LoadProfile(call.db, call.account);
        RescueRewardTvResponse reply;
        // Grant returns the base record. Assigning through a base reference fills that part of the
        // larger reply and leaves the index to be set separately.
        static_cast<RescueRewardResponse&>(reply) =
            Grant(profile, catalogue, std::vector<TvRewardItem>{table[size_t(step)]}, dice);
        reply.index = step;
        SQLite::Statement count(call.db,
                                "INSERT OR REPLACE INTO tv_rewards(account_id, day, watched) VALUES (?, ?, ?)");
        count.bind(1, call.account);
        count.bind(2, call.now / 86'400'000);
        // The running count is stored, not the wrapped step. With five tiles and 7 watched, step 2
        // is paid and 8 is stored, so the next claim pays step 3.
        count.bind(3, watched + 1);
        count.exec();
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/rewards/chests/free", Access::Token, [this](Call& call) {
        // Each follows an advert that the client shows; the day's allowance bounds what it can claim.
        int64_t today = call.now / 86'400'000;
        int opened = 0;
        // Looks for the first slot of the day not yet claimed; the successful ClaimOnce both finds
        // and takes it. With an allowance of 3 and two boxes opened, slots 0 and 1 fail, slot 2 is
        // claimed and the loop breaks at 2. If all are taken it ends at 3, which the next test
        // refuses, as it does for an allowance of 0.
        for (; opened < catalogue.Rules().freeChestsPerDay; ++opened)
            if (ClaimOnce(call.db, call.account, "free-chest:" + std::to_string(today) + ":" + std::to_string(opened),
                          call.now))
                break;
        if (opened >= catalogue.Rules().freeChestsPerDay) throw AlreadyDone("Every free loot box of today was opened");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        RescueRewardResponse reply;
        // This handler calls OpenChests directly instead of Grant, so it builds the reply itself.
        // The catalogue must hold a chest for 1, since the result is dereferenced at once.
        reply.items.push_back(OpenChests(profile, catalogue, *catalogue.Chest(1), 1, reply.newCarItems, dice));
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/rewards/trophy-road/rescue", Access::Token, [this](Call& call) {
        auto& road = catalogue.Settings().reward.trophiesRoad.items;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& own = TrophyRoad(profile);
        // The order counts from 1 and points at the next tile to collect. On a road of three
        // tiles, 1 to 3 are valid, and 4 means that the last one has been taken.
        if (own.nextItemOrder < 1 || own.nextItemOrder > int(road.size()))
            throw AlreadyDone("Every reward of the trophy road was collected");
        auto& tile = road[size_t(own.nextItemOrder - 1)];
        // The test uses the trophy record, which a lost race does not lower, so a tile once
        // reached stays collectable.
        if (own.maxTrophies < tile.trophies) throw Forbidden("The next reward of the trophy road needs more trophies");
        RescueRewardTrophyRoadResponse reply;
        static_cast<RescueRewardResponse&>(reply) = Grant(profile, catalogue, std::vector<RewardItem>{tile}, dice);
        // This step is the only guard against collecting a tile twice, so it must be saved with
        // the reward. It comes before the copy below so that the client receives the new position.
        own.nextItemOrder += 1;
        reply.userReward = std::make_shared<UserDataRewardsTrophyRoad>(own);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/rewards/trophy-road/rank/rescue", Access::Token, [this](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& own = TrophyRoad(profile);
        // The flag is set when a finished trophy race raises the rank. It is a single flag, so two
        // ranks gained before collecting give one reward.
        if (!own.canRescue) throw AlreadyDone("No rank-up reward is waiting");
        RescueRewardTrophyRoadResponse reply;
        static_cast<RescueRewardResponse&>(reply) = Grant(profile, catalogue, catalogue.Rules().rankUpReward, dice);
        own.canRescue = false;
        reply.userReward = std::make_shared<UserDataRewardsTrophyRoad>(own);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/ratings", Access::Token, [](Call& call) {
        int rating = call.Int("rating");
        if (rating < 1 || rating > 5) throw BadRequest("A rating is 1 to 5 stars");
        // The comment is optional, but Text refuses a missing field, so its presence is tested
        // first.
        std::string comment = call.request.has_param("comment") ? call.Text("comment", 2000) : "";
        SQLite::Statement insert(call.db,
                                 "INSERT INTO ratings(account_id, rating, comment, rated_at) VALUES (?, ?, ?, ?)");
        insert.bind(1, call.account);
        insert.bind(2, rating);
        insert.bind(3, comment);
        insert.bind(4, call.now);
        insert.exec();
        auto profile = Accounts::LoadProfile(call.db, call.account);
        profile.rated = true;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(ServerSuccess{});
    });
}

} // namespace gf::server

#pragma once
// Granting configured rewards to a stored profile, and the reply items that tell the client what it got.
// The client applies the reply to its own copy with the same arithmetic (silver and gold added, cards to
// their kind), so both end at the same numbers.

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/RewardItem.h"
#include "core/data/records/UserData.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <vector>

namespace gf::server {

class Catalogue;
struct CatalogueChest;
class Dice;

/// Whether this server can grant a reward of that kind: silver, gold, cards, or loot boxes of a kind the
/// catalogue holds.
bool CanGrant(const RewardItem& reward, const Catalogue& catalogue);

/// Adds the rewards to the profile and returns the reply that reveals them, in order.
/// Loot boxes among them are rolled with `dice`.
RescueRewardResponse GrantItems(UserData& profile, const Catalogue& catalogue, const std::vector<RewardItem>& rewards,
                                Dice& dice);
template <class Item>
RescueRewardResponse Grant(UserData& profile, const Catalogue& catalogue, const std::vector<Item>& rewards,
                           Dice& dice) {
    std::vector<RewardItem> plain(rewards.begin(), rewards.end());
    return GrantItems(profile, catalogue, plain, dice);
}

/// Records that an account has taken a once-only claim; false when it already had.
bool ClaimOnce(SQLite::Database& db, const std::string& accountId, const std::string& claim, int64_t now);

/// Today's place on the daily-reward ladder: the day from 1, and whether its reward waits. A day is a UTC
/// day; the ladder goes on one step for each day claimed and starts again after its last.
UserDataRewardsDailyRewards DailyRewardState(SQLite::Database& db, const std::string& accountId, int64_t now,
                                             int ladderLength);

/// Opens loot boxes of one kind: rolls each box, adds its silver, gold, cards and part to the profile, and
/// returns the reply item that reveals them. Parts go to one of the player's cars: a part already owned
/// counts one duplicate more.
RescueRewardItemResponse OpenChests(UserData& profile, const Catalogue& catalogue, const CatalogueChest& chest,
                                    int count, std::vector<RescueRewardNewCarItemsResponse>& newParts, Dice& dice);

/// How many of today's TV rewards the player has collected (a UTC day).
int TvRewardsWatched(SQLite::Database& db, const std::string& accountId, int64_t now);

} // namespace gf::server

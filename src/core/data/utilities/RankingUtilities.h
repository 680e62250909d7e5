#pragma once
// Keeps the player's own row of a downloaded ranking where the profile, which may be newer, places it.

#include "core/data/records/RankingPlayerData.h"
#include "core/data/records/UserData.h"

#include <vector>

namespace gf {

using RankingList = std::vector<RankingPlayerData>;

class RankingUtilities {
public:
    /// `position` is 1-based; 0 means the player is not ranked.
    static RankingList ResolveRanking(const RankingList& list, const UserData& user, int position);
    /// The player's row inserted at `position`, or appended when that lies past the end.
    static RankingList AddUser(const RankingList& list, const UserData& user, int position);
    /// Hides the player's row at `index` without shortening the list.
    static RankingList RemoveUser(const RankingList& list, int index);
    /// Moves the player's row from `index` to `position`, with the profile's trophies.
    static RankingList ChangeUserPosition(const RankingList& list, const UserData& user, int position, int index);
    /// Score and position 0.
    static RankingPlayerData CresteRankingPlayerData(const UserData& user);

    /// The place a score would take, higher being better; 0 when it is 0 or falls below the whole list.
    static int FindPositionDesc(const RankingList* list, int score);
    /// The same with lower being better (race times).
    static int FindPositionAsc(const RankingList* list, int score);
};

} // namespace gf

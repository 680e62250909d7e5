#pragma once
// Client copies of the server's player level and rank rules, for bars and badges; the server stays the judge.

#include <array>

namespace gf {

class ServerLogicPlayerProgress {
public:
    /// The trophy total at which each player rank starts.
    static constexpr std::array<int, 13> RANKS = {0, 50, 100, 175, 250, 325, 425, 525, 625, 750, 875, 1000, 1200};

    /// From 1; 0 for negative experience.
    static int PlayerLevel(int experience);
    /// The experience at which the level after `level` starts.
    static int PlayerLevelMaxExp(int level);
    static int RaceExperience(int position) { return 28 - 3 * position; }
    /// 1 to 13 for trophies >= 0.
    static int PlayerRank(int trophies);
    /// The trophies at which the next rank starts; 0 past the last rank.
    static int PlayerRankMaxTrophies(int rank);
    static int ResolvePlayerRank(int rank) { return rank < 13 ? rank : 13; }
};

} // namespace gf

/*
 * Checks the competitive mode's matchmaking arithmetic against tables of inputs and expected
 * results: the lobby filter, the ratings that never search, the longest wait in a room and the
 * split of the grid between players and bots. None of it needs an app, a scene or a connection,
 * since the rules are static functions or read a mode object set up on the spot.
 */
#include "flow/modes/PhotonGameModeRaceCompetitive.h"
#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"

#include <gtest/gtest.h>

#include <set>

namespace gf {
namespace {

using Type = PhotonGameModeRaceCompetitive::CompetitiveType;

TEST(MatchmakingRules, LobbyFilterWidensBySingleFloatRoundingHalvesToEven) {
    struct Case {
        Type type;
        int elo, base;
        float k, m;
        const char* filter;
    };
    // The trophy rows fit a range from (elo - base * m) / (k * m) to elo * k * m + base * m. For
    // 1000, 100, 1.5 and 1.5 that is 850 / 2.25 = 377.8, rounded to 378, up to 2250 + 150 = 2400.
    // League rows widen by whole levels, and an m just over 1 already gives two.
    const Case cases[] = {
        // 12.5 rounds to 12, 13.5 to 14.
        {Type::Trophy, 25, 0, 2, 1, R"(C0 = "RC" AND C1 >= 12 AND C1 <= 50)"},
        {Type::Trophy, 27, 0, 2, 1, R"(C0 = "RC" AND C1 >= 14 AND C1 <= 54)"},
        {Type::Trophy, 1000, 100, 1.5f, 1, R"(C0 = "RC" AND C1 >= 600 AND C1 <= 1600)"},
        {Type::Trophy, 1000, 100, 1.5f, 1.5f, R"(C0 = "RC" AND C1 >= 378 AND C1 <= 2400)"},
        // The negative bound is clamped to 0.
        {Type::Trophy, 10, 100, 1.5f, 1, R"(C0 = "RC" AND C1 >= 0 AND C1 <= 115)"},
        {Type::League, 4, 0, 0, 1, R"(C0 = "LV" AND C1 >= 3 AND C1 <= 5)"},
        {Type::League, 4, 0, 0, 1.01f, R"(C0 = "LV" AND C1 >= 2 AND C1 <= 6)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotonGameModeRaceCompetitive::SqlRoomFilter(c.type, c.elo, c.base, c.k, c.m), c.filter)
            << "elo " << c.elo << " m " << c.m;
}

TEST(MatchmakingRules, LowestRatingsNeverSearch) {
    // One object is set up four times, so each call must fully replace the rating before it. The
    // values sit on either side of the limit: 3 and 4 trophies, leagues 1 and 2.
    PhotonGameModeRaceCompetitive mode;
    mode.SetupTrophy(3, 0, 1);
    EXPECT_FALSE(mode.CanStartSearching());
    mode.SetupTrophy(4, 0, 1);
    EXPECT_TRUE(mode.CanStartSearching());
    mode.SetupLeague(1);
    EXPECT_FALSE(mode.CanStartSearching());
    mode.SetupLeague(2);
    EXPECT_TRUE(mode.CanStartSearching());
}

TEST(MatchmakingRules, RoomWaitFollowsRatingAndPing) {
    SettingsDataMatchmakingRoom settings;
    settings.incomplete.maxElo = 1000;
    settings.incomplete.maxTime = {10, 30};
    settings.incomplete.ping.value = {100, 300};
    settings.incomplete.ping.multiplierLess = {0, 0.5f};
    struct Case {
        Type type;
        int elo, ping;
        float seconds;
    };
    // A rating of 500 out of 1000 lies halfway between 10 and 30 seconds, giving 20, and 2000 is
    // held at 30. A ping of 50 is below the range and takes nothing off; 200 takes off 200/300 of
    // 0.5, a third; 300 takes off half. League 4 gives 18, four tenths of the way.
    const Case cases[] = {
        {Type::Trophy, 500, 50, 20},
        {Type::Trophy, 2000, 50, 30},
        // The ping's share is taken over the top of its range, not its width.
        {Type::Trophy, 500, 200, 20 * (1 - 1.f / 3)},
        {Type::Trophy, 500, 300, 10},
        {Type::League, 4, 20, 18},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PhotonGameModeRaceCompetitive::RoomMaxTime(c.type, c.elo, settings, c.ping), c.seconds, 1e-4)
            << "elo " << c.elo << " ping " << c.ping;
    // A document without a top rating waits the longest rather than dividing by nothing.
    settings.incomplete.maxElo = 0;
    EXPECT_FLOAT_EQ(PhotonGameModeRaceCompetitive::RoomMaxTime(Type::Trophy, 50, settings, 0), 30);
}

TEST(MatchmakingRules, GridSharesFillEverySlotOnce) {
    struct Case {
        int players;
        std::vector<OnlineGridShare> shares;
    };
    // Each share lists mainSlot, firstBotSlot and bots. Players take the front slots in reverse
    // order and bots follow from the first slot after them, with any remainder going to the
    // earliest players: with four players, players 0 and 1 get one bot each.
    const Case cases[] = {
        {6, {{5, 6, 0}, {4, 6, 0}, {3, 6, 0}, {2, 6, 0}, {1, 6, 0}, {0, 6, 0}}},
        {2, {{1, 2, 2}, {0, 4, 2}}},
        {4, {{3, 4, 1}, {2, 5, 1}, {1, 6, 0}, {0, 6, 0}}},
        {3, {{2, 3, 1}, {1, 4, 1}, {0, 5, 1}}},
    };
    for (const auto& c : cases) {
        // A multiset keeps duplicates, so a slot handed out twice fails the comparison just as a
        // missing one does.
        std::multiset<int> slots;
        for (int i = 0; i < c.players; ++i) {
            auto share = PhotonGameModeRaceCompetitiveOnline::GridShare(i, 6, c.players);
            const auto& want = c.shares[std::size_t(i)];
            EXPECT_EQ(share.mainSlot, want.mainSlot) << c.players << " players, player " << i;
            EXPECT_EQ(share.bots, want.bots) << c.players << " players, player " << i;
            // Without bots the first bot slot has no meaning, so it is left out of the comparison.
            if (want.bots > 0) {
                EXPECT_EQ(share.firstBotSlot, want.firstBotSlot) << c.players << " players, player " << i;
            }
            slots.insert(share.mainSlot);
            for (int b = 0; b < share.bots; ++b) slots.insert(share.firstBotSlot + b);
        }
        EXPECT_EQ(slots, (std::multiset<int>{0, 1, 2, 3, 4, 5})) << c.players << " players";
    }
    // Every other player count splits the grid without overlap too.
    for (int p : {1, 5}) {
        // Only coverage is checked here: a lone player must account for all five bots, and five
        // players for one between them.
        std::multiset<int> all;
        for (int i = 0; i < p; ++i) {
            auto share = PhotonGameModeRaceCompetitiveOnline::GridShare(i, 6, p);
            all.insert(share.mainSlot);
            for (int b = 0; b < share.bots; ++b) all.insert(share.firstBotSlot + b);
        }
        EXPECT_EQ(all, (std::multiset<int>{0, 1, 2, 3, 4, 5})) << p << " players";
    }
}

} // namespace
} // namespace gf

// Seasons follow the server's clock: the league and the gear pass start afresh, and what the ended season
// earned waits for its claims, once each.

#include "core/data/formulas/ServerLogicChips.h"
#include "core/data/formulas/ServerLogicRaceBattlePass.h"
#include "core/data/utilities/DateUtilities.h"
#include "server/ServerTest.h"

#include <algorithm>

namespace gf::test {
namespace {

using Report = WebRequests::RaceReport;

class SeasonTest : public ServerTest {
protected:
    SettingsData Settings() {
        auto settings = Run(web->GetSettings());
        EXPECT_FALSE(settings.error);
        return settings.data ? *settings.data : SettingsData{};
    }

    int64_t SeasonEnd() {
        auto end = DateUtilities::ParseDate(Settings().season.finishedAt);
        EXPECT_TRUE(end);
        return end ? DateUtilities::ConvertToTimestamp(*end) : 0;
    }

    /// Races once in a mode and reports a finishing position; returns the reply.
    std::shared_ptr<RaceResultResponse> Race(const char* mode, int position, Report report = {70'000, 3, 50, 1, 0}) {
        auto started = Run(web->StartRace(mode));
        EXPECT_FALSE(started.error) << started.error->message;
        if (!started.data) return nullptr;
        now += 80'000;
        auto result = Run(web->FinishedRace(started.data->race->id, position, report));
        EXPECT_FALSE(result.error) << result.error->message;
        lastRace = started.data->race->id;
        return result.data;
    }

    int lastRace = 0;
};

TEST_F(SeasonTest, SeasonsRollOverByTheClockAndLeaveTheirRewardsWaitingOnce) {
    std::string id = SignUp();
    auto settings = Settings();
    ASSERT_EQ(settings.season.league.divisions.size(), 10u);
    ASSERT_EQ(settings.season.battlePass.rewards.free.size(), settings.season.battlePass.rewards.paid.size());
    ASSERT_FALSE(settings.missions.empty());
    int season = settings.season.season;
    auto fresh = Run(web->GetUser()).data;
    EXPECT_EQ(fresh->season.season, season);
    ASSERT_TRUE(fresh->season.league.divisions);
    EXPECT_EQ(fresh->season.league.divisions->scores.size(), 10u);

    // A season of league racing and chips, two pass levels claimed of the three reached.
    EditProfile(id, [](UserData& p) { p.trophies = 400; });
    for (int position : {1, 1, 2}) Race("league", position);
    EditProfile(id, [](UserData& p) { p.season.battlePass->chips = 130; });
    ASSERT_FALSE(Run(web->SeasonBattlePassReward("free")).error);
    ASSERT_FALSE(Run(web->SeasonBattlePassReward("free")).error);
    auto before = StoredProfile(id);
    int score = before.season.league.score;
    EXPECT_GT(score, 0);

    now = SeasonEnd() + 1000;
    EXPECT_EQ(Settings().season.season, season + 1);
    auto next = Run(web->GetUser()).data;
    ASSERT_TRUE(next);
    EXPECT_EQ(next->season.season, season + 1);
    EXPECT_FALSE(next->season.league.active);
    EXPECT_EQ(next->season.league.score, 0);
    ASSERT_TRUE(next->season.league.lastSeason);
    EXPECT_EQ(next->season.league.lastSeason->division, before.season.league.divisions->DivisionOf(score));
    EXPECT_EQ(next->season.league.divisions->scores.size(), 10u);
    ASSERT_TRUE(next->season.battlePass && next->season.battlePass->lastSeason);
    EXPECT_EQ(next->season.battlePass->lastSeason->chips, 130);
    EXPECT_EQ(next->season.battlePass->chips, 0);
    EXPECT_FALSE(next->season.battlePass->subscribed);

    // The league pays its division's currency and box; the pass its unclaimed level and silver per chip.
    auto league = Run(web->SeasonLeagueRewards());
    ASSERT_FALSE(league.error) << league.error->message;
    ASSERT_EQ(league.data->items.size(), 2u);
    EXPECT_EQ(league.data->items[1].type, "chest");
    auto pass = Run(web->SeasonBattlePassRewards());
    ASSERT_FALSE(pass.error) << pass.error->message;
    auto levels = ServerLogicRaceBattlePass::CalculateLevel(before.season.battlePass->levelSettings, 130);
    EXPECT_EQ(int(pass.data->items.size()), levels - 2 + 1);
    EXPECT_EQ(pass.data->items.back().silver, 130 * server->Offer().Rules().season.lastPassSilverPerChip);
    EXPECT_EQ(Run(web->SeasonLeagueRewards()).error->code, 409);
    EXPECT_EQ(Run(web->SeasonBattlePassRewards()).error->code, 409);
    auto claimed = StoredProfile(id);
    EXPECT_TRUE(claimed.season.league.lastSeason->rescuedReward);
    EXPECT_TRUE(claimed.season.battlePass->lastSeason->rescuedReward);

    // A season sat out keeps nothing new to claim; the next one starts afresh again.
    now = SeasonEnd() + 1000;
    auto later = Run(web->GetUser()).data;
    EXPECT_EQ(later->season.season, season + 2);
    EXPECT_EQ(Run(web->SeasonLeagueRewards()).error->code, 409);
}

TEST_F(SeasonTest, LeagueRacesOpenWithTrophiesAndMoveTheScoreThroughTheDivisions) {
    std::string id = SignUp();
    EXPECT_EQ(Run(web->StartRace("league")).error->code, 403);
    EditProfile(id, [](UserData& p) { p.trophies = 250; });
    auto& points = server->Offer().Rules().season.leagueScores;

    auto result = Race("league", 1);
    ASSERT_TRUE(result && result->user.league);
    EXPECT_EQ(result->user.league->season, Settings().season.season);
    EXPECT_EQ(result->user.league->raceScore, points[0]);
    EXPECT_EQ(result->user.league->score, points[0]);
    ASSERT_TRUE(result->user.league->divisions);
    EXPECT_EQ(result->user.league->divisions->scores.size(), 10u);
    EXPECT_EQ(result->user.trophies.current, 250); // trophies stay out of league races
    // A last place takes points, never below zero.
    for (int n = 0; n < 8; ++n) result = Race("league", 6);
    EXPECT_EQ(result->user.league->score, 0);
    auto stored = StoredProfile(id);
    EXPECT_TRUE(stored.season.league.active);
    EXPECT_EQ(stored.trophies, 250);

    // Giving up a league race costs nothing.
    auto started = Run(web->StartRace("league"));
    auto gaveUp = Run(web->DisconnectRace(started.data->race->id, true));
    ASSERT_FALSE(gaveUp.error) << gaveUp.error->message;
    EXPECT_EQ(StoredProfile(id).trophies, 250);
}

TEST_F(SeasonTest, RaceChipsFillTheBucketAndADoublingCountsOncePerRace) {
    std::string id = SignUp();
    auto& bucket = server->Offer().Settings().season.battlePass.bucket;
    int chips = 0;
    std::shared_ptr<RaceResultResponse> result;
    // Winning again and again fills the bucket; then a race pays no position chips until it drains.
    for (int n = 0; n * ServerLogicChips::RaceChipByPosition(1) <= bucket.maxChips; ++n) {
        result = Race("trophy", 1);
        chips += result->user.chips.position + result->user.chips.missions;
        now += 1000; // a bucket drains by the half hour; these races are quicker
    }
    EXPECT_TRUE(result->user.chips.exhausted);
    EXPECT_EQ(result->user.chips.position, 0);
    ASSERT_TRUE(result->user.battlePass && result->user.battlePass->bucket);
    EXPECT_EQ(result->user.battlePass->bucket->chips, bucket.maxChips);
    EXPECT_EQ(result->user.battlePass->chips, chips);
    // The day's missions paid their chips as they were met.
    EXPECT_GT(chips, bucket.maxChips);

    int race = lastRace;
    auto doubled = Run(web->DoubleChipsRace(race));
    ASSERT_FALSE(doubled.error) << doubled.error->message;
    EXPECT_EQ(doubled.data->chips, chips + server->Offer().Settings().chestsChip.chipsDouble);
    EXPECT_EQ(Run(web->DoubleChipsRace(race)).error->code, 409);
    EXPECT_EQ(StoredProfile(id).season.battlePass->chips, doubled.data->chips);

    // Two intervals later the bucket has room for a race again.
    now += int64_t(bucket.intervalMinutes) * 2 * 60'000;
    result = Race("trophy", 1);
    EXPECT_FALSE(result->user.chips.exhausted);
    EXPECT_EQ(result->user.chips.position, ServerLogicChips::RaceChipByPosition(1));
}

TEST_F(SeasonTest, AWonRaceCountsTowardsTheDaysMissionsAndADoneMissionStopsAtItsTarget) {
    std::string id = SignUp();
    // A race that counts only as a race shows which missions the day holds.
    auto first = Race("trophy", 2, {70'000, 0, 0, 0, 0});
    ASSERT_TRUE(first && first->user.missions);
    auto today = first->user.missions->current;
    ASSERT_FALSE(today.empty());
    auto catalogue = Settings().missions;
    auto Target = [&](int missionId) {
        for (auto& m : catalogue)
            if (m.id == missionId) return m;
        ADD_FAILURE() << "mission " << missionId << " is not in the settings";
        return SettingsDataMission{};
    };
    bool hasVictories = false;
    for (auto& entry : today) hasVictories |= Target(entry.id).objective == "victories";
    ASSERT_TRUE(hasVictories) << "the day's missions should hold a victory mission";

    // Every mission one short of its target, as a player meets it near the end of a day.
    EditProfile(id, [&](UserData& p) {
        for (auto& entry : p.missions->current) entry = {entry.id, Target(entry.id).value - 1, false};
    });
    int car = StoredProfile(id).selectedCar;
    auto won = Race("trophy", 1, {70'000, 40, 300, 9, 0});
    ASSERT_TRUE(won && won->user.missions);
    int chips = 0;
    for (auto& entry : won->user.missions->current) {
        auto mission = Target(entry.id);
        auto& rescued = won->user.missions->rescued;
        bool paid = std::find(rescued.begin(), rescued.end(), entry.id) != rescued.end();
        if (mission.carId > 0 && mission.carId != car) {
            EXPECT_EQ(entry.current, mission.value - 1) << mission.objective << " is another car's";
            EXPECT_FALSE(paid);
            continue;
        }
        // Forty flips against a target of a dozen still read as the target: the mission is done.
        EXPECT_EQ(entry.current, mission.value) << mission.objective;
        EXPECT_TRUE(entry.rescued) << mission.objective;
        EXPECT_TRUE(paid) << mission.objective;
        chips += mission.rewardChips;
    }
    EXPECT_EQ(won->user.chips.missions, chips);

    // Another win neither counts past the targets nor pays again.
    auto again = Race("trophy", 1, {70'000, 40, 300, 9, 0});
    ASSERT_TRUE(again && again->user.missions);
    for (auto& entry : again->user.missions->current) EXPECT_LE(entry.current, Target(entry.id).value);
    EXPECT_TRUE(again->user.missions->rescued.empty());
    EXPECT_EQ(again->user.chips.missions, 0);
    auto stored = StoredProfile(id);
    for (auto& entry : stored.missions->current) EXPECT_LE(entry.current, Target(entry.id).value);
}

TEST_F(SeasonTest, PassLevelsAreClaimedInOrderAndThePaidTrackOpensForGold) {
    std::string id = SignUp();
    auto& pass = server->Offer().Settings().season.battlePass;
    auto levelSettings = StoredProfile(id).season.battlePass->levelSettings;
    int chips = ServerLogicRaceBattlePass::CalculateNextLevelChips(levelSettings, 1); // level 2
    EditProfile(id, [&](UserData& p) { p.season.battlePass->chips = chips; });

    EXPECT_EQ(Run(web->SeasonBattlePassReward("paid")).error->code, 403);
    for (int n = 0; n < 2; ++n) ASSERT_FALSE(Run(web->SeasonBattlePassReward("free")).error);
    EXPECT_EQ(Run(web->SeasonBattlePassReward("free")).error->code, 409);
    EXPECT_EQ(StoredProfile(id).season.battlePass->rewards.free, 2);

    EXPECT_EQ(Run(web->BuySeasonBattlePass("gold", "normal")).error->code, 402); // a newcomer's purse is short
    EditProfile(id, [&](UserData& p) { p.goldCoin = pass.purchases.gold.plus + 10; });
    auto bought = Run(web->BuySeasonBattlePass("gold", "plus"));
    ASSERT_FALSE(bought.error) << bought.error->message;
    ASSERT_TRUE(bought.data->battlepass);
    EXPECT_TRUE(bought.data->battlepass->subscribed);
    EXPECT_EQ(bought.data->battlepass->chips, chips + pass.purchases.plus.chips);
    EXPECT_EQ(StoredProfile(id).goldCoin, 10);
    EXPECT_EQ(Run(web->BuySeasonBattlePass("gold", "plus")).error->code, 409);
    EXPECT_EQ(Run(web->BuySeasonBattlePass("silver", "normal")).error->code, 400);

    int level = ServerLogicRaceBattlePass::CalculateLevel(levelSettings, chips + pass.purchases.plus.chips);
    for (int n = 0; n < level; ++n) ASSERT_FALSE(Run(web->SeasonBattlePassReward("paid")).error) << n;
    EXPECT_EQ(Run(web->SeasonBattlePassReward("paid")).error->code, 409);
    EXPECT_EQ(StoredProfile(id).season.battlePass->rewards.paid, level);

    // Past the last level, the free track's extra reward comes once per level beyond it.
    int beyond = ServerLogicRaceBattlePass::CalculateNextLevelChips(levelSettings, int(pass.rewards.free.size()));
    EditProfile(id, [&](UserData& p) {
        p.season.battlePass->chips = beyond;
        p.season.battlePass->rewards.free = int(pass.rewards.free.size());
    });
    ASSERT_FALSE(Run(web->SeasonBattlePassReward("free")).error);
    EXPECT_EQ(StoredProfile(id).season.battlePass->rewards.extra, 1);
    EXPECT_EQ(Run(web->SeasonBattlePassReward("free")).error->code, 409);
}

} // namespace
} // namespace gf::test

/*
 * Runs races from start to report through the web client and checks what the server pays, stores
 * and refuses. Each test starts a race, moves the shared clock `now` so that the reported time can
 * have passed, and then reports, cancels or gives up. Expected gains and losses come from the
 * formulas the test includes rather than from fixed numbers, and the stored profile is read back
 * to confirm many of the replies.
 */
#include "core/data/formulas/ServerLogicCarProgress.h"
#include "core/data/formulas/ServerLogicChips.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "server/ServerTest.h"

namespace gf::test {
namespace {

using Report = WebRequests::RaceReport;

class RaceTest : public ServerTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros only work in functions returning void. A failed
    // start is recorded and yields 0.
    int Start() {
        auto started = Run(web->StartRace("trophy"));
        EXPECT_FALSE(started.error) << started.error->message;
        return started.data ? started.data->race->id : 0;
    }
};

TEST_F(RaceTest, AFinishedRaceCountsOnceWithTheSharedFormulas) {
    std::string id = SignUp();
    auto started = Run(web->StartRace("trophy"));
    ASSERT_FALSE(started.error) << started.error->message;
    EXPECT_EQ(started.data->race->scene, "DesertTown");
    EXPECT_EQ(started.data->race->track, "Highway9");
    EXPECT_TRUE(started.data->race->showWaitingForPlayers);
    EXPECT_EQ(started.data->userCar->id, StoredProfile(id).selectedCar);
    int raceId = started.data->race->id;

    // 70 seconds pass, enough for the 61.25 seconds reported next; a time longer than the wait
    // would be refused.
    now += 70'000;
    auto result = Run(web->FinishedRace(raceId, 1, Report{61'250, 6, 120, 2, 1}));
    ASSERT_FALSE(result.error) << result.error->message;
    int gain = ServerLogicCarProgress::RaceTrophies(1);
    // A win adds the same trophies to the player and to the car driven, both starting from zero.
    EXPECT_EQ(result.data->user.trophies.current, gain);
    EXPECT_EQ(result.data->car.trophies.current, gain);
    EXPECT_EQ(result.data->user.xp.total, ServerLogicPlayerProgress::RaceExperience(1));
    ASSERT_TRUE(result.data->user.ranking && result.data->user.ranking->raceTiming);
    // Best times are kept under the scene and track names joined by a hyphen.
    EXPECT_EQ((*result.data->user.ranking->raceTiming)[0].scene, "DesertTown-Highway9");
    EXPECT_EQ((*result.data->user.ranking->raceTiming)[0].time, 61'250);

    auto stored = StoredProfile(id);
    EXPECT_EQ(stored.trophies, gain);
    EXPECT_EQ(stored.statistics.races, 1);
    EXPECT_EQ(stored.statistics.victories, 1);
    EXPECT_EQ(stored.statistics.flips, 6);
    // The identical report sent again is refused, and the trophies below show it was not counted
    // twice.
    EXPECT_EQ(Run(web->FinishedRace(raceId, 1, Report{61'250, 6, 120, 2, 1})).error->code, 409);
    EXPECT_EQ(StoredProfile(id).trophies, gain);

    // A slower time later keeps the best; a last place costs trophies, never below zero.
    raceId = Start();
    now += 90'000;
    result = Run(web->FinishedRace(raceId, 6, Report{80'000, 0, 0, 0, 3}));
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.data->user.trophies.current, std::max(0, gain + ServerLogicCarProgress::RaceTrophies(6)));
    EXPECT_EQ((*result.data->user.ranking->raceTiming)[0].time, 61'250);
}

TEST_F(RaceTest, ImpossibleOrForeignReportsAreRefused) {
    std::string first = SignUp();
    int raceId = Start();
    // With 30 seconds gone, a report of 25'000 ms is plausible, so the cases below that use it are
    // refused for another reason.
    now += 30'000;
    // Shorter than any race, or longer than the time that has passed since the start.
    EXPECT_EQ(Run(web->FinishedRace(raceId, 1, Report{19'999, 0, 0, 0, 0})).error->code, 523);
    // 90 seconds reported after only 30 have passed.
    EXPECT_EQ(Run(web->FinishedRace(raceId, 1, Report{90'000, 0, 0, 0, 0})).error->code, 523);
    // Position 7 is out of range; the other tests report 6 as last place.
    EXPECT_EQ(Run(web->FinishedRace(raceId, 7, Report{25'000, 0, 0, 0, 0})).error->code, 400);
    EXPECT_EQ(Run(web->FinishedRace(raceId + 100, 1, Report{25'000, 0, 0, 0, 0})).error->code, 404);
    EXPECT_EQ(Run(web->StartRace("league")).error->code, 403);

    // Another player may join and report, but not cancel, and nobody reports a cancelled race.
    device->id = "phone-2";
    SignUp();
    EXPECT_EQ(Run(web->CancelRace(raceId)).error->code, 403);
    ASSERT_FALSE(Run(web->JoinRace(raceId)).error);
    EXPECT_EQ(Run(web->JoinRace(raceId)).error->code, 409);
    int own = Start();
    ASSERT_FALSE(Run(web->CancelRace(own)).error);
    now += 30'000;
    // The time would fit, so the 409 comes from the cancellation.
    EXPECT_EQ(Run(web->FinishedRace(own, 1, Report{25'000, 0, 0, 0, 0})).error->code, 409);
    // The race began 60 seconds ago but this player joined only 30 seconds ago: 50 seconds is
    // accepted because time is measured from the race's start.
    EXPECT_FALSE(Run(web->FinishedRace(raceId, 2, Report{50'000, 0, 0, 0, 0})).error);

    // A race is joined only while its room is forming.
    int late = Start();
    device->id = "phone-1";
    auto again = Run(web->AuthenticateTemporary(first));
    ASSERT_FALSE(again.error);
    // Later calls are made as the first player again, who did not start the race called `late`.
    storage->Data->auth = again.data;
    // Three minutes after the start, joining is refused.
    now += 3 * 60'000;
    EXPECT_EQ(Run(web->JoinRace(late)).error->code, 409);
}

TEST_F(RaceTest, GivingUpCostsTrophiesOnceAndALostConnectionNothing) {
    std::string id = SignUp();
    // A balance of 1000 leaves room for the loss; a new account's trophies would stop at zero and
    // hide it.
    EditProfile(id, [](UserData& p) {
        p.trophies = 1000;
        p.cars[0].trophies = 1000;
    });
    int raceId = Start();
    auto gaveUp = Run(web->DisconnectRace(raceId, true));
    ASSERT_FALSE(gaveUp.error) << gaveUp.error->message;
    // Giving up costs what sixth place would at 1000 trophies.
    int loss = ServerLogicChips::RaceRaceByPosition(6, 1000);
    // Without a real loss the comparisons below would prove nothing.
    ASSERT_LT(loss, 0);
    EXPECT_EQ(gaveUp.data->user.trophies.current, 1000 + loss);
    EXPECT_EQ(StoredProfile(id).trophies, 1000 + loss);
    // The race given up is not counted among the races run.
    EXPECT_EQ(StoredProfile(id).statistics.races, 0);
    now += 60'000;
    // 40 seconds fits in the 60 that passed, so only the earlier surrender refuses this report.
    EXPECT_EQ(Run(web->FinishedRace(raceId, 1, Report{40'000, 0, 0, 0, 0})).error->code, 409);
    EXPECT_EQ(Run(web->DisconnectRace(raceId, true)).error->code, 409);

    int lost = Start();
    // With false the call reports a lost connection, and the trophies stay as they were.
    ASSERT_FALSE(Run(web->DisconnectRace(lost, false)).error);
    EXPECT_EQ(StoredProfile(id).trophies, 1000 + loss);
}

TEST_F(RaceTest, TheTrophyRoadPaysInOrderAndARankUpOnce) {
    std::string id = SignUp();
    auto& road = server->Offer().Settings().reward.trophiesRoad.items;
    EditProfile(id, [&](UserData& p) {
        // Past the second tile, short of the third, and a win short of the next rank.
        p.trophies = ServerLogicPlayerProgress::RANKS[2] - 10;
        // The highest count and the rank are set to match the trophies, so the edit itself leaves
        // no rank-up reward waiting and the early claim below gets 409.
        p.rewards.trophyRoad->maxTrophies = p.trophies;
        p.rewards.trophyRoad->rank = ServerLogicPlayerProgress::PlayerRank(p.trophies);
    });
    auto first = Run(web->RecuseRewardTrophyRoad());
    ASSERT_FALSE(first.error) << first.error->message;
    EXPECT_EQ(first.data->items[0].type, road[0].type);
    // The reply already points to the next tile, and the tiles are numbered from 1.
    EXPECT_EQ(first.data->userReward->nextItemOrder, 2);
    auto second = Run(web->RecuseRewardTrophyRoad());
    ASSERT_FALSE(second.error) << second.error->message;
    EXPECT_EQ(second.data->items[0].type, "chest");
    EXPECT_EQ(Run(web->RecuseRewardTrophyRoad()).error->code, 403) << "the third tile needs more trophies";

    // Confirms that the catalogue still places the edited trophies between the second and third
    // tiles, on which the claims above depend.
    ASSERT_GE(ServerLogicPlayerProgress::RANKS[2] - 10, road[1].trophies);
    ASSERT_LT(ServerLogicPlayerProgress::RANKS[2] - 10, road[2].trophies);

    // A win that reaches the next rank leaves its reward waiting, paid once.
    EXPECT_EQ(Run(web->RecuseNewTrophyRoadRankUpReward()).error->code, 409);
    // The account is 10 trophies short of the rank, so this win has to bring at least that many.
    int raceId = Start();
    now += 60'000;
    auto result = Run(web->FinishedRace(raceId, 1, Report{40'000, 0, 0, 0, 0}));
    ASSERT_FALSE(result.error) << result.error->message;
    auto reached = result.data->TrophyRoad();
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->rank, ServerLogicPlayerProgress::PlayerRank(result.data->user.trophies.current));
    EXPECT_TRUE(reached->canRescue);
    auto rankUp = Run(web->RecuseNewTrophyRoadRankUpReward());
    ASSERT_FALSE(rankUp.error) << rankUp.error->message;
    // The claim's own reply shows the reward as taken, and the repeat below is refused.
    EXPECT_FALSE(rankUp.data->userReward->canRescue);
    EXPECT_EQ(Run(web->RecuseNewTrophyRoadRankUpReward()).error->code, 409);
}

} // namespace
} // namespace gf::test

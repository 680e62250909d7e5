// A trophy race reported to the real server, then committed by the menu: the profile and the competitive
// hub's bars end at the server's numbers, and only once the commit has run.

#include "core/data/DataController.h"
#include "menus/league/MenuPlayerLeague.h"
#include "menus/multiplayer/MenuMultiplayerGearPass.h"
#include "menus/multiplayer/MenuPlayerReward.h"
#include "menus/multiplayer/MenuRaceUpdate.h"
#include "menus/wallet/MenuMoney.h"
#include "server/ServerTest.h"

namespace gf::test {
namespace {

// Puts the client's store and a small competitive hub into one scene: the commit on the hub
// itself, and the trophy, league and pass counters on children of their own.
class CompetitiveCommitTest : public ServerTest {
protected:
    CompetitiveCommitTest() {
        store = &boot->CreateRoot("DataController").Add<DataController>();
        Node& hub = boot->CreateRoot("Competitive");
        commit = &hub.Add<MenuRaceUpdate>();
        trophies = &hub.CreateChild("Trophies").Add<MenuPlayerReward>();
        // Each counter gets its coin script by hand, before the first frame runs. The test reads
        // the displayed numbers from these scripts.
        trophies->coinsScript = &trophies->node().Add<MenuMoneyCoin>();
        league = &hub.CreateChild("League").Add<MenuPlayerLeague>();
        league->coinsScript = &league->node().Add<MenuMoneyCoin>();
        pass = &hub.CreateChild("Pass").Add<MenuMultiplayerGearPass>();
        pass->coinsScript = &pass->node().Add<MenuMoneyCoin>();
        Frames(1);
    }

    // Plain pointers to components added to the nodes; the fixture never deletes them.
    DataController* store = nullptr;
    MenuRaceUpdate* commit = nullptr;
    MenuPlayerReward* trophies = nullptr;
    MenuPlayerLeague* league = nullptr;
    MenuMultiplayerGearPass* pass = nullptr;
};

TEST_F(CompetitiveCommitTest, TheCommitEndsAtTheServersTrophiesAndChips) {
    std::string id = SignUp();
    Run(Done(store->LoadApiSettings()));
    ASSERT_TRUE(store->settings);
    ASSERT_FALSE(Run(store->GetUserData()));
    ASSERT_TRUE(store->user->season.battlePass);
    int before = store->user->trophies;
    // Trophies and league are shown with their values from before the race, so the commit has
    // something to count up from.
    trophies->UpdateTrophies(nullptr);
    league->SetData(&store->user->season.league);

    auto race = Run(web->StartRace("trophy"));
    ASSERT_FALSE(race.error) << race.error->message;
    // The clock moves further than the 70'000 reported below, so the race fits into the time since
    // its start.
    now += 75'000;
    auto result = Run(web->FinishedRace(race.data->race->id, 1, WebRequests::RaceReport{70'000, 5, 120, 2, 0}));
    ASSERT_FALSE(result.error) << result.error->message;
    store->UpdateRaceResult(CompetitiveType::Trophy, result.data.get());

    UserData server = StoredProfile(id);
    // If the race left the trophies unchanged, the checks before and after the commit could not be
    // told apart.
    ASSERT_NE(server.trophies, before) << "a win moves the trophies";
    ASSERT_TRUE(server.season.battlePass);
    EXPECT_EQ(store->user->trophies, before) << "the result waits for the menu";
    // The pending result already gives the new total while the profile still holds the old one.
    EXPECT_EQ(store->GetRaceTrophies(), server.trophies);

    Run(Done(commit->UpdateBeforeTime(0.2f)));
    EXPECT_FALSE(store->HasRaceData());
    EXPECT_EQ(store->user->trophies, server.trophies);
    EXPECT_EQ(store->user->season.battlePass->chips, server.season.battlePass->chips);
    EXPECT_EQ(store->user->season.league.score, server.season.league.score);
    EXPECT_TRUE(trophies->IsFinished() && league->IsFinished()) << "the commit waits for both counts";
    EXPECT_EQ(trophies->coinsScript->GetCurrentValue(), server.trophies);
    // The pass may still be counting when the commit returns, so frames run until it is done, 240
    // at most to keep a stuck counter from hanging the test.
    for (int i = 0; i < 240 && !pass->coinsScript->IsFinished(); ++i) Frames(1);
    EXPECT_EQ(pass->coinsScript->GetCurrentValue(), server.season.battlePass->chips);

    // The result is spent: a second commit leaves everything as it is.
    store->user->trophies = -1;
    // The -1 set above is a marker: applying the result again would overwrite it with a real
    // total.
    Run(Done(commit->UpdateBeforeTime(0)));
    EXPECT_EQ(store->user->trophies, -1);
}

} // namespace
} // namespace gf::test

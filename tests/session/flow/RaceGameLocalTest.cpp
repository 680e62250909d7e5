/*
 * Checks what RaceGameLocal answers about a race when it has only been read from XML and no race
 * runs. Each test reads a harness into the "Dunes" scene with Read and then queries it directly,
 * or lets a track manager pick a variant from it. The answers mix authored records, such as tags,
 * track and trophies, with fixed sample numbers, so most expectations are an authored value plus a
 * constant. Results are built anew at each call and share nothing with earlier ones.
 */
#include "session/flow/RaceGameLocal.h"
#include "race/track/RaceGameTrack.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

// The harness as a scene authors it, read but never started: its creation alone describes the race.
struct Harness : test::EngineTest {
    // Opened while the fixture is built, before Read needs a scene for its root node. The name
    // comes back as RaceInfo().scene.
    Scene& sc = OpenScene("Dunes");
    // Each call adds another "Race" root to the same scene, so tests that loop leave the earlier
    // harnesses in place and work with the latest one. Only the first parse error is printed.
    RaceGameLocal& Read(const std::string& xml) {
        RaceGameLocal* local = nullptr;
        auto errors = test::ReadBehaviour(sc.CreateRoot("Race"), xml, local);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return *local;
    }
};

TEST_F(Harness, ItDescribesTheSceneRaceAndItsBossFromTheAuthoredRecords) {
    auto& local = Read(R"(<RaceGameLocal gameMode="RaceStory" track="Dusk"><mainPlayer><user username="Vanguard"/>
        <car tag="Eleanor"/></mainPlayer><bots><item><car tag="Rattler"/></item>
        <item><car tag="Ironhide" isBoss="true"/></item></bots></RaceGameLocal>)");
    EXPECT_TRUE(local.isOnlyLocal) << "no realtime connection in a test";
    EXPECT_EQ(RaceGameLocal::local, &local);
    EXPECT_EQ(local.RaceInfo().id, 1);
    EXPECT_EQ(local.RaceInfo().scene, "Dunes");
    EXPECT_EQ(local.RaceInfo().track, "Dusk");
    EXPECT_FALSE(local.RaceInfo().showWaitingForPlayers) << "only a competitive race waits for players";
    EXPECT_TRUE(local.RaceStoryIsBossStage());
    // The boss is found by its isBoss flag and not by position: it is the second bot here.
    EXPECT_EQ(local.RaceStoryBoss(), "Ironhide");
    EXPECT_EQ(local.mainPlayer->user->username, "Vanguard");
    ASSERT_EQ(local.bots.size(), 2u);
    // Neither bot has a user in the XML, so each must be given a separate default instead of
    // sharing one.
    EXPECT_NE(local.bots[0]->user, local.bots[1]->user) << "each bot its own participant";
}

TEST_F(Harness, TheTrackManagerTurnsOnTheNamedVariantElseTheFirst) {
    for (const char* wanted : {"Dusk", "Nowhere"}) {
        // Read before the manager is set up: Setup receives no track name, so the wanted one has
        // to come from this harness.
        Read(std::string(R"(<RaceGameLocal track=")") + wanted + R"("/>)");
        Node& tracks = sc.CreateRoot("Tracks");
        auto& noon = tracks.CreateChild("Noon");
        auto& dusk = tracks.CreateChild("Dusk");
        // Both variants start switched off, so the active one at the end was turned on by Setup.
        // "Nowhere" matches neither and falls back to Noon, the first in the list.
        noon.SetActive(false);
        dusk.SetActive(false);
        auto& manager = tracks.Add<RaceGameTrackManager>();
        manager.tracks = {&noon.Add<RaceGameTrack>(), &dusk.Add<RaceGameTrack>()};
        RaceGameTrack* chosen = manager.Setup(6);
        bool named = std::string(wanted) == "Dusk";
        EXPECT_EQ(chosen, named ? dusk.Get<RaceGameTrack>() : noon.Get<RaceGameTrack>()) << wanted;
        EXPECT_EQ(dusk.ActiveSelf(), named) << wanted;
        EXPECT_EQ(noon.ActiveSelf(), !named) << wanted;
    }
}

TEST_F(Harness, TheSampleResultIsBuiltAtEachCallFromThePlayerAsItIsThen) {
    auto& local = Read(R"(<RaceGameLocal><mainPlayer><user trophies="140" experience="300"/>
        <car tag="Eleanor" trophies="60"/></mainPlayer></RaceGameLocal>)");
    auto first = local.RaceResultCompetitive();
    // Current is the value after the race and total is what the race brought: 140 + 10 = 150
    // trophies, 300 + 25 = 325 experience and 60 + 10 = 70 for the car.
    EXPECT_EQ(first.user.trophies.current, 150);
    EXPECT_EQ(first.user.trophies.total, 10);
    EXPECT_EQ(first.user.xp.current, 325);
    EXPECT_EQ(first.user.xp.total, 25);
    EXPECT_FALSE(first.user.xp.newLevel);
    EXPECT_EQ(first.car.trophies.current, 70);
    EXPECT_EQ(first.car.trophies.total, 10);
    ASSERT_TRUE(first.user.league && first.user.league->divisions);
    EXPECT_EQ(first.user.league->season, 1);
    EXPECT_EQ(first.user.league->raceScore, 10);
    // The score already includes the 10 points of the race, so a screen finds the earlier score as
    // 26 - 10 = 16.
    EXPECT_EQ(first.user.league->score, 26);
    EXPECT_EQ(first.user.league->divisions->scores, (std::vector<int>{0, 10, 20, 30}));
    EXPECT_FALSE(first.user.chips.exhausted);
    EXPECT_EQ(first.user.chips.position, 25);
    EXPECT_EQ(first.user.chips.missions, 100);
    ASSERT_TRUE(first.user.ranking);
    EXPECT_EQ(first.user.ranking->globalPosition, 52);
    ASSERT_TRUE(first.user.missions);
    ASSERT_EQ(first.user.missions->current.size(), 4u);
    EXPECT_EQ(first.user.missions->current[3].id, 4);
    EXPECT_EQ(first.user.missions->current[3].current, 10);
    EXPECT_FALSE(first.user.missions->current[3].rescued);
    EXPECT_EQ(first.user.missions->rescued, std::vector<int>{1});

    // The screens may edit what they were given; the next answer must not see it.
    first.user.missions->rescued.clear();
    first.user.league->divisions->scores.clear();
    local.mainPlayer->user->trophies = 0;
    local.mainPlayer->user->experience = 0;
    local.mainPlayer->car->trophies = 5;
    // The player's new values are picked up: 0 + 10, 0 + 25 and 5 + 10. The cleared lists are back
    // at full length.
    auto second = local.RaceResultCompetitive();
    EXPECT_EQ(second.user.trophies.current, 10);
    EXPECT_EQ(second.user.xp.current, 25);
    EXPECT_EQ(second.car.trophies.current, 15);
    EXPECT_EQ(second.user.missions->rescued, std::vector<int>{1});
    EXPECT_EQ(second.user.league->divisions->scores.size(), 4u);

    auto story = local.RaceResultStory();
    // Experience was set to 0 above, so the story race's 15 points are both the gain and the new
    // value.
    EXPECT_EQ(story.user.xp.current, 15);
    EXPECT_EQ(story.user.xp.total, 15);
    EXPECT_TRUE(story.firstTime);
    EXPECT_EQ(story.stars, 6);
    EXPECT_EQ(story.rewards.silver, 50);
    ASSERT_TRUE(story.stageData && story.gas);
    EXPECT_EQ(story.stageData->objectives, (std::vector<bool>{true, true}));
    EXPECT_EQ(story.gas->completeAt, "2021-11-27T22:02:39Z");

    auto missions = local.Missions();
    ASSERT_EQ(missions.size(), 5u);
    std::vector<std::string> objectives;
    for (auto& m : missions) {
        objectives.push_back(m.objective);
        EXPECT_EQ(m.type, "daily");
        EXPECT_EQ(m.rewardChips, 100);
    }
    // "kills" appears twice, so an objective's name does not identify a mission. The entry checked
    // next is the first of the two.
    EXPECT_EQ(objectives, (std::vector<std::string>{"flips", "kills", "victories", "races", "kills"}));
    EXPECT_EQ(missions[1].value, 20);
}

TEST_F(Harness, AStoryStageAnswersItsObjectivesUnlessABossRaces) {
    // The same single bot is read with and without the boss flag, so that flag alone accounts for
    // the difference in the answers.
    for (bool boss : {false, true}) {
        auto& local =
            Read(std::string(R"(<RaceGameLocal gameMode="RaceStory"><bots><item><car tag="Rattler" isBoss=")") +
                 (boss ? "true" : "false") + R"("/></item></bots></RaceGameLocal>)");
        auto objectives = local.RaceObjectives();
        auto stage = local.StoryUserData();
        EXPECT_TRUE(stage.completed) << boss;
        if (boss) {
            // A boss stage has no objectives, so both lists are empty, yet the stage still counts
            // as completed.
            EXPECT_TRUE(objectives.empty());
            EXPECT_TRUE(stage.objectives.empty());
            continue;
        }
        ASSERT_EQ(objectives.size(), 2u);
        EXPECT_EQ(objectives[0].objective.objective, StoryObjective::Task::Flips);
        EXPECT_EQ(objectives[0].objective.qtd, 1);
        EXPECT_TRUE(objectives[0].completed);
        EXPECT_EQ(objectives[1].objective.objective, StoryObjective::Task::Time);
        EXPECT_EQ(objectives[1].objective.qtd, 100);
        EXPECT_FALSE(objectives[1].completed);
        // The stage's flags are the reverse of the two completed flags above, so one list cannot
        // stand in for the other.
        EXPECT_EQ(stage.objectives, (std::vector<bool>{false, true}));
    }
}

} // namespace
} // namespace gf

#include "session/flow/RaceGameLocal.h"
#include "race/track/RaceGameTrack.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

// The harness as a scene authors it, read but never started: its creation alone describes the race.
struct Harness : test::EngineTest {
    Scene& sc = OpenScene("Dunes");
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
    EXPECT_EQ(local.RaceStoryBoss(), "Ironhide");
    EXPECT_EQ(local.mainPlayer->user->username, "Vanguard");
    ASSERT_EQ(local.bots.size(), 2u);
    EXPECT_NE(local.bots[0]->user, local.bots[1]->user) << "each bot its own participant";
}

TEST_F(Harness, TheTrackManagerTurnsOnTheNamedVariantElseTheFirst) {
    for (const char* wanted : {"Dusk", "Nowhere"}) {
        Read(std::string(R"(<RaceGameLocal track=")") + wanted + R"("/>)");
        Node& tracks = sc.CreateRoot("Tracks");
        auto& noon = tracks.CreateChild("Noon");
        auto& dusk = tracks.CreateChild("Dusk");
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

} // namespace
} // namespace gf

/*
 * Checks how a track file becomes roads and pieces in a scene, and how an endless strip of chunks
 * is laid around a node that moves. Both fixtures open the same small test content before building
 * anything, since tracks, templates and chunks are all asked for by name. The road tests compare
 * the parsed points with the nodes built from them, while the broken file is judged by its
 * messages alone. The strip tests move the followed node, run frames, and then measure how far the
 * hooks of the active chunks reach.
 */
#include "race/track/TrackFile.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/LineRenderer.h"
#include "race/track/RaceTrackBuilder.h"
#include "race/track/TerrainInfinite.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <filesystem>

namespace gf {
namespace {

const std::filesystem::path fixture = gf::test::SourceDir() / "tests/race/track/fixture";

// The physics system is a member here but is handed to the world of the base class, so setup and
// teardown order both matter.
struct TrackFiles_ : test::EngineTest {
    TrackFiles_() {
        EXPECT_TRUE(PhysicsSystem::LoadSettings(gf::test::SourceDir() / "content/physics.xml"));
        Content::Get().Open(fixture);
        TrackFiles::Reset();
        world->AddSubsystem(physics);
    }
    ~TrackFiles_() override {
        // Derived members are destroyed before those of the base, so the world has to go first;
        // otherwise it would outlive the physics system it was given.
        world.reset();
        Layers::Reset();
    }

    // Adds the builder to an inactive node so that its track name is set before activation.
    // Callers read Built() straight afterwards without running a frame, so the build has to be
    // over when SetActive(true) returns.
    Node& Build(const std::string& name) {
        Node& n = stage.CreateRoot("Track");
        n.SetActive(false);
        n.Add<RaceTrackBuilder>().track = name;
        n.SetActive(true);
        return n;
    }

    Scene& stage = OpenScene();
    PhysicsSystem physics;
};

TEST_F(TrackFiles_, ASmoothedRoadBendsThroughItsPointsWithoutBulgingPastThem) {
    const TrackFile* file = TrackFiles::Find("smooth");
    ASSERT_NE(file, nullptr);
    const auto& points = file->roads[0].points;
    EXPECT_GE(points.size(), 40u);
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].x, points[i - 1].x);
        EXPECT_GE(points[i].y, -1e-5f);
        EXPECT_LE(points[i].y, 5 + 1e-5f);
        // The bend lies between x 10 and 30. Smoothing must not leak into the level stretches on
        // either side, nor dip below 0 or rise above the crest's 5.
        if (points[i].x <= 10 || points[i].x >= 30) EXPECT_NEAR(points[i].y, 0, 1e-5f) << "a flat stays flat";
    }
    EXPECT_FLOAT_EQ(*file->SurfaceY(0, 20), 5);
    EXPECT_EQ(file->roads[1].points.size(), 2u) << "without smooth the points stand as written";
    // Past the end of a road there is no height at all, rather than the height of its last point.
    EXPECT_FALSE(file->SurfaceY(0, 45).has_value());
    EXPECT_FLOAT_EQ(*file->SurfaceY(1, 55), 3);
}

TEST_F(TrackFiles_, BuildsRoadsOnTheirLayersAndStandsPiecesOnThem) {
    Node& track = Build("smooth");
    const TrackFile* file = track.Get<RaceTrackBuilder>()->Built();
    ASSERT_NE(file, nullptr);
    Node* road = track.Find("Roads/Road0-0");
    ASSERT_NE(road, nullptr);
    // Every mesh of the look takes the profile in its own space: the lower one follows 2 units down.
    EXPECT_EQ(road->Get<TerrainMesh>()->points, file->roads[0].points);
    EXPECT_EQ(road->Find("Low")->Get<TerrainMesh>()->points, file->roads[0].points);
    auto& chain = *road->Get<ChainCollider>();
    // The collider lists the road's points in reverse: the profile runs left to right, the chain
    // right to left, which makes it hold from above.
    EXPECT_EQ(chain.points.front(), file->roads[0].points.back());
    EXPECT_EQ(chain.points.back(), file->roads[0].points.front());
    EXPECT_EQ(road->layer, Layers::NameToLayer("MainTerrain0"));
    EXPECT_EQ(road->tag, "Terrain");
    EXPECT_EQ(track.Find("Roads/Road1-1")->layer, Layers::NameToLayer("MainTerrain1"));

    Node* crest = track.Find("Pieces/OnCrest");
    ASSERT_NE(crest, nullptr);
    EXPECT_NEAR(crest->Position().y, 6, 1e-4f);
    EXPECT_NEAR(crest->Position().z, 3, 1e-5f) << "the template's depth is kept";
    EXPECT_EQ(crest->Find("Ground")->layer, Layers::NameToLayer("MainTerrain0"));
    Node* high = track.Find("Pieces/High");
    EXPECT_NEAR(high->Position().y, 3, 1e-5f);
    EXPECT_EQ(high->Find("Ground")->layer, Layers::NameToLayer("MainTerrain1"));
    Node* placed = track.Find("Pieces/Placed");
    EXPECT_EQ(Vec2(placed->Position()), Vec2(-4, 7));
    EXPECT_FLOAT_EQ(placed->localRotation, 30);
    // Both ends of the strip count: 0, 10, 20, 30 and 40. The other three are the named pieces
    // checked above.
    EXPECT_EQ(track.Find("Pieces")->Children().size(), 3u + 5u) << "a strip from 0 to 40 every 10 lays five";
}

TEST_F(TrackFiles_, ABrokenFileNamesEachProblemWithItsLine) {
    std::vector<std::string> errors;
    EXPECT_FALSE(TrackFile::Read("tracks/broken.xml", errors).has_value());
    auto has = [&](int line, const std::string& part) {
        for (auto& e : errors)
            if (e.find("tracks/broken.xml:" + std::to_string(line) + ":") == 0 && e.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has(2, "left to right"));
    EXPECT_TRUE(has(3, "terrain is 0 or 1"));
    EXPECT_TRUE(has(3, "no template no-such-look"));
    EXPECT_TRUE(has(3, "at least two points"));
    EXPECT_TRUE(has(4, "no road 0 under x"));
    EXPECT_TRUE(has(5, "no template nothing"));
    EXPECT_TRUE(has(5, "no attribute colour"));
    EXPECT_TRUE(has(6, "steps of 'every'"));
    EXPECT_TRUE(has(7, "not <Bridge>"));
    for (auto& e : errors) SCOPED_TRACE(e);
    EXPECT_EQ(errors.size(), 9u);

    // The content check reports the same, and a scene naming a missing track says so when it is built.
    auto all = Content::Get().CheckAll();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& e) { return e.find("tracks/broken.xml") == 0; }), 9);
    // Announced before the build, because the error is raised while the node is being activated.
    test::ExpectErrors(1);
    Node& missing = Build("highway-nowhere");
    EXPECT_EQ(missing.Get<RaceTrackBuilder>()->Built(), nullptr);
    EXPECT_EQ(missing.Find("Roads"), nullptr);
}

struct Endless : test::EngineTest {
    Endless() {
        Content::Get().Open(fixture);
        // A fixed seed makes the random chunks come out in the same order on each run.
        Random::Global().Seed(7);
    }
    // Configured while inactive, like the track builder, so that the followed node, prefabs,
    // weights and distances are in place when the component wakes.
    TerrainInfinite& Make(std::string main, std::vector<std::string> prefabs, std::vector<float> weights) {
        Node& n = stage.CreateRoot("Endless");
        n.SetActive(false);
        auto& endless = n.Add<TerrainInfinite>();
        endless.trackObject = &followed;
        endless.terrainMainPrefab = std::move(main);
        endless.terrainPrefabs = std::move(prefabs);
        endless.terrainPrefabWeights = std::move(weights);
        endless.generateDistanceLeft = endless.generateDistanceRight = 30;
        n.SetActive(true);
        return endless;
    }
    Scene& stage = OpenScene();
    // Declared after the scene because members are initialised in order and this one is created in
    // it.
    Node& followed = stage.CreateRoot("Car");
};

TEST_F(Endless, LaysTheMainChunkRightOfTheOriginAndRandomOnesAround) {
    auto& endless = Make("chunks/main", {"chunks/a"}, {1});
    Frames(1);
    ASSERT_TRUE(endless.MainChunkTerrain);
    // Its left hook (5 left of its origin) on the origin; the first random chunk ends at the origin.
    EXPECT_EQ(Vec2(endless.MainChunkTerrain->Position()), Vec2(5, 0));
    Frames(3);
    // Both start at the origin, so they end as the furthest reach of the strip to each side.
    float left = 0, right = 0;
    for (auto* chunk : endless.ActiveInstances()) {
        left = std::min(left, chunk->LeftHook().x);
        right = std::max(right, chunk->RightHook().x);
    }
    EXPECT_LE(left, -30);
    EXPECT_GE(right, 30);
    // Hooks meet: every chunk touches the origin or a neighbour, hook to hook.
    auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; };
    for (auto* chunk : endless.ActiveInstances()) {
        bool joined = near(chunk->LeftHook(), {0, 0, 0}) || near(chunk->RightHook(), {0, 0, 0});
        for (auto* other : endless.ActiveInstances())
            joined =
                joined || near(other->RightHook(), chunk->LeftHook()) || near(other->LeftHook(), chunk->RightHook());
        EXPECT_TRUE(joined) << chunk->node().Position().x;
    }
}

TEST_F(Endless, WithoutAMainChunkOnlyRandomOnesByWeight) {
    auto& endless = Make("", {"chunks/a", "chunks/b"}, {1, 3});
    Frames(2);
    EXPECT_FALSE(endless.MainChunkTerrain);
    for (auto* chunk : endless.ActiveInstances()) EXPECT_NE(chunk->node().name, "Main");
    int a = 0, b = 0;
    // The conditional picks which counter to raise. With weights 1 and 3, about 2000 of the 8000
    // draws are a and 6000 are b, a ratio near 3.
    for (int i = 0; i < 8000; ++i) (*endless.GetRandomPrefab() == "chunks/a" ? a : b)++;
    EXPECT_NEAR(float(b) / float(a), 3, 0.3f);
}

TEST_F(Endless, AChunkWithoutHooksJoinsAtItsOwnPosition) {
    auto& endless = Make("", {"chunks/hookless"}, {1});
    followed.localPosition = {0, 0, 0};
    // With no length the strip never reaches its 30 units, so only the limit per side stops the
    // laying: 2 sides by 2 chunks, at start and again in the update, make 8.
    Frames(1);
    // Hookless chunks have no length: each frame lays the two allowed a side, all at the origin.
    ASSERT_EQ(endless.ActiveInstances().size(), 8u) << "two a side at start, two more in the first update";
    for (auto* chunk : endless.ActiveInstances()) EXPECT_EQ(chunk->node().Position(), Vec3(0, 0, 0));
}

TEST_F(Endless, AJumpFillsTwoChunksASidePerFrameAndPoolsWhatIsLeftBehind) {
    auto& endless = Make("", {"chunks/a"}, {1});
    Frames(5);
    size_t before = endless.ActiveInstances().size();
    int made = endless.PooledCount("chunks/a");
    // The wanted stretch moves from -30..30 to 70..130, further than one frame's two chunks can
    // fill.
    followed.localPosition = {100, 0, 0};
    Frames(1);
    float right = 0;
    for (auto* chunk : endless.ActiveInstances()) right = std::max(right, chunk->RightHook().x);
    EXPECT_LT(right, 100 + 30) << "not filled in one frame";
    Frames(6);
    right = 0;
    for (auto* chunk : endless.ActiveInstances()) {
        right = std::max(right, chunk->RightHook().x);
        // A chunk may still straddle 70, so its right hook is tested: only those lying wholly
        // behind must be gone.
        EXPECT_GE(chunk->RightHook().x, 100 - 30);
    }
    EXPECT_GE(right, 100 + 30);
    EXPECT_LE(endless.ActiveInstances().size(), before + 2);
    // The chunks behind went back to the pool and came out again on the right.
    EXPECT_LE(endless.PooledCount("chunks/a"), made + 4);
}

} // namespace
} // namespace gf

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "race/track/RaceGameTrack.h"
#include "race/track/RaceTrackBuilder.h"
#include "race/track/TerrainTrigger.h"
#include "race/track/TrackFile.h"
#include "support/ShippedTrack.h"

#include <filesystem>
#include <map>

namespace gf {
namespace {

/// The shipped track variant, built into a scene with real physics.
struct ShippedTrack : test::ShippedTrackTest {
    ShippedTrack() { BuildTrack("DesertTown_Highway9"); }

    /// A crate of a car's size dropped from a height onto the road at x; returns where it settles.
    Rigidbody& Drop(const std::string& layer, Vec2 at, Vec2 velocity = {0, 0}) {
        Node& crate = stage.CreateRoot("Crate");
        crate.layer = Layers::NameToLayer(layer);
        crate.localPosition = {at.x, at.y, 0};
        auto& body = crate.Add<Rigidbody>();
        crate.Add<BoxCollider>().size = {5, 1.6f};
        body.SetVelocity(velocity);
        return body;
    }
};

TEST_F(ShippedTrack, BuildsEveryRoadIntoMeshesAndOneSidedChainsOnItsLayer) {
    const TrackFile* file = track->Get<RaceTrackBuilder>()->Built();
    ASSERT_NE(file, nullptr);
    auto chains = track->Find("Roads")->GetAllInChildren<ChainCollider>();
    ASSERT_EQ(chains.size(), file->roads.size());
    std::map<int, int> perLayer;
    for (auto* chain : chains) {
        ++perLayer[chain->node().layer];
        EXPECT_EQ(chain->node().tag, "Terrain");
        ASSERT_GE(chain->points.size(), 2u);
        // Ground listed right to left holds from above.
        EXPECT_GT(chain->points.front().x, chain->points.back().x) << chain->node().DebugPath();
        EXPECT_FALSE(chain->material.empty());
    }
    EXPECT_EQ(perLayer[Layers::NameToLayer("MainTerrain0")], 3);
    EXPECT_EQ(perLayer[Layers::NameToLayer("MainTerrain1")], 1);
    for (auto* mesh : track->Find("Roads")->GetAllInChildren<TerrainMesh>()) EXPECT_GE(mesh->points.size(), 2u);
    // The grid, the finish and the roll-call marks are where the race looks for them.
    auto* variant = track->Get<RaceGameTrack>();
    ASSERT_TRUE(variant->spotStart && variant->spotEnd && variant->waitingStart && variant->waitingEnd);
    EXPECT_GE(variant->cinematicTarget.size(), 3u);
    EXPECT_GT(variant->spotEnd->Position().x - variant->spotStart->Position().x, 1500);
    EXPECT_LT(variant->spotEnd->Position().x - variant->spotStart->Position().x, 4500);
}

TEST_F(ShippedTrack, RacePointsAreTriggersOnTheirLayerWithTheirKinds) {
    int racePoint = Layers::NameToLayer("RacePoint");
    std::map<RaceTriggers, int> kinds;
    for (auto* trigger : track->GetAllInChildren<TerrainTrigger>()) {
        ++kinds[trigger->Type()];
        EXPECT_EQ(trigger->node().layer, racePoint) << trigger->node().DebugPath();
        auto* box = trigger->node().Get<Collider>();
        ASSERT_NE(box, nullptr) << trigger->node().DebugPath();
        EXPECT_TRUE(box->isTrigger);
    }
    EXPECT_EQ(kinds[RaceTriggers::Finished], 1);
    EXPECT_EQ(kinds[RaceTriggers::Weapon], 1);
    EXPECT_EQ(kinds[RaceTriggers::AlmostThere], 1);
    EXPECT_EQ(kinds[RaceTriggers::Terrain], 2);
    EXPECT_GE(kinds[RaceTriggers::Respaw], 8);
    // The finish line stands on the end spot, where the race moves a car to finish it.
    auto* variant = track->Get<RaceGameTrack>();
    EXPECT_NE(variant->spotEnd->GetInChildren<TerrainTriggerFinished>(), nullptr);
    // The road switches open both roads, then give the high road back.
    std::vector<std::vector<bool>> switches;
    for (auto* t : track->GetAllInChildren<TerrainTriggerTerrain>()) switches.push_back(t->GetValues());
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0], (std::vector<bool>{true, true}));
    EXPECT_EQ(switches[1], (std::vector<bool>{true, false}));
}

TEST_F(ShippedTrack, TheRoadHoldsAFallingCarEverywhereFromTheGridToTheRunOff) {
    // A car dropped fast from above every 25 units ends on the road, never under it.
    const TrackFile* file = track->Get<RaceTrackBuilder>()->Built();
    std::vector<std::pair<float, Rigidbody*>> crates;
    for (float x = -100; x <= 3770; x += 25) {
        float road = file->SurfaceY(0, x).value();
        crates.push_back({road, &Drop("Car0", {x, road + 12}, {0, -40})});
    }
    RunFor(3);
    for (auto [road, body] : crates) {
        float x = body->node().Position().x;
        float under = file->SurfaceY(0, x).value_or(-100);
        EXPECT_GT(body->node().Position().y, under - 0.2f) << "fell through near x " << x;
    }
}

TEST_F(ShippedTrack, AtBothEndsAWallHoldsEvenACarFlyingHigh) {
    // Cars thrown about at the start can fly backwards far above the grid.
    auto& back = Drop("Car0", {-110, 80}, {-60, 10});
    auto& front = Drop("Car1", {3770, 80}, {60, 10});
    RunFor(4);
    EXPECT_GT(back.node().Position().x, -132);
    EXPECT_GT(back.node().Position().y, -1);
    EXPECT_LT(front.node().Position().x, 3800);
    EXPECT_GT(front.node().Position().y, -6);
}

TEST_F(ShippedTrack, OnTheTwoRoadStretchACarRidesTheRoadsItBelongsTo) {
    // Car0 belongs to both roads (as after the switch at 1152); Car1 to the main road only.
    Layers::SetCollision(Layers::NameToLayer("Car1"), Layers::NameToLayer("MainTerrain1"), false);
    const TrackFile* file = track->Get<RaceTrackBuilder>()->Built();
    float high = file->SurfaceY(1, 1330).value(), low = file->SurfaceY(0, 1330).value();
    ASSERT_GT(high - low, 8);
    auto& both = Drop("Car0", {1330, high + 6});
    auto& main = Drop("Car1", {1330, high + 6});
    // A car on the underpass that rises through the deck from below comes to rest on top of it.
    auto& rising = Drop("Car0", {1390, low + 1.5f}, {0, 22});
    RunFor(4);
    EXPECT_NEAR(both.node().Position().y, high + 0.8f, 0.6f);
    EXPECT_NEAR(main.node().Position().y, low + 0.8f, 0.6f);
    EXPECT_GT(rising.node().Position().y, file->SurfaceY(1, rising.node().Position().x).value());
}

} // namespace
} // namespace gf
